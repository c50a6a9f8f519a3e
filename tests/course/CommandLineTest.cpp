// The course tool run as its users run it: a separate process, in their locale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include "TestCourse.h"
#include "ToolRun.h"
#include "files/DataFiles.h"
#include "files/TextDecoding.h"

namespace zentorra::course {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

TEST(CommandLine, HelpListsTheCommandsOptionsAndExitStatuses) {
    const ToolRun run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, AllOf(StartsWith("Usage: zentorra-course COMMAND"), HasSubstr("check"),
                               HasSubstr("--games N"), HasSubstr("--version"),
                               HasSubstr("Exit status:\n  0  "), HasSubstr("\n  1  "),
                               HasSubstr("\n  2  an unknown command or option")));
    EXPECT_THAT(run.err, IsEmpty());
}

// Every command the help lists is in both guides, with its words: a command the quiz master's
// guide does not name is one a quiz master never finds.
TEST(CommandLine, TheGuidesNameEveryCommand) {
    const ToolRun run = RunTool({"--help"});
    ASSERT_EQ(run.status, 0);
    const QString help = QString::fromStdString(run.out);
    const qsizetype from = help.indexOf(QStringLiteral("Commands:\n"));
    const qsizetype to = help.indexOf(QStringLiteral("\n\n"), from);
    ASSERT_GE(from, 0);
    QStringList commands;
    const QRegularExpression line(QStringLiteral(R"(^  ([a-z]+) )"),
                                  QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& found : line.globalMatch(help.mid(from, to - from))) {
        commands << found.captured(1);
    }
    EXPECT_EQ(commands, QStringList({QStringLiteral("check"), QStringLiteral("simulate"),
                                     QStringLiteral("report"), QStringLiteral("next")}));
    for (const char* guide : {"README.ja.md", "README.md"}) {
        QFile file(QDir(QStringLiteral(ZENTORRA_SOURCE_DIR)).filePath(QString::fromLatin1(guide)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << guide;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& command : commands) {
            EXPECT_TRUE(text.contains(QStringLiteral("zentorra-course ") + command + u' '))
                << guide << " never shows zentorra-course " << command.toStdString();
        }
    }
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
    for (const char* option : {"--version", "-v"}) {
        const ToolRun run = RunTool({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out, "zentorra-course " ZENTORRA_VERSION_TEXT "\n") << option;
    }
}

struct UsageCase {
    const char* name;
    Strings arguments;
    const char* message;
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// The standard error without Qt Gui's note that a session has no runtime folder (a root shell,
// as on a build machine), which the report command, started with Qt Gui, may give first.
std::string WithoutRuntimeFolderNote(const std::string& err) {
    QString text = QString::fromStdString(err);
    text.remove(QRegularExpression(QStringLiteral("^QStandardPaths: XDG_RUNTIME_DIR[^\n]*\n")));
    return text.toStdString();
}

// A usage error names what is wrong after the tool's name, in one or two lines and not the
// whole help, with status 2.
TEST_P(UsageErrors, SayWhatIsWrongWithStatus2) {
    const ToolRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(WithoutRuntimeFolderNote(run.err),
                StartsWith(std::string("zentorra-course: ") + GetParam().message));
    EXPECT_THAT(run.err, HasSubstr("\nTry \"zentorra-course --help\" for more information.\n"));
    EXPECT_THAT(run.err, Not(HasSubstr("Options of simulate")));
    EXPECT_THAT(run.out, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    ::testing::Values(
        UsageCase{"MisspeltCommand",
                  {"chek", "DATA"},
                  "unknown command \"chek\" (the commands are check, simulate, report and "
                  "next)\n"},
        UsageCase{"NoCommand", {}, "a command is missing"},
        UsageCase{
            "UnknownLongOption", {"check", "DATA", "--bogus"}, "unknown option \"--bogus\"\n"},
        UsageCase{"UnknownShortOption", {"-x", "check"}, "unknown option \"-x\"\n"},
        UsageCase{"TwoFolders", {"check", "DATA", "DATA"}, "one folder at most"},
        UsageCase{"SimulateOptionGivenToCheck",
                  {"check", "DATA", "--csv", "out.csv"},
                  "--csv is an option of simulate, not of check"},
        UsageCase{"OptionWithoutItsValue",
                  {"simulate", "DATA", "--games"},
                  "option \"--games\" needs a value\n"},
        UsageCase{"FlagWithAValue", {"--help=all"}, "option \"--help\" takes no value\n"},
        UsageCase{"GamesNaN",
                  {"simulate", "DATA", "--games", "nan"},
                  "--games takes an integer from 1 to 10000000, not \"nan\""},
        UsageCase{"GamesFraction",
                  {"simulate", "DATA", "--games", "1.5"},
                  "--games takes an integer from 1 to 10000000, not \"1.5\""},
        UsageCase{"QuestionsNaN",
                  {"simulate", "DATA", "--questions=nan"},
                  "--questions takes an integer from 1 to 32766, not \"nan\""},
        UsageCase{"SeedFraction",
                  {"simulate", "DATA", "--seed", "2.5"},
                  "--seed takes an integer from 0 to 4294967295"},
        UsageCase{"AnswerRateNaN",
                  {"simulate", "DATA", "--answer-rate", "nan"},
                  "--answer-rate takes a number from 0 to 1"},
        UsageCase{"BuzzRateInfinite",
                  {"simulate", "DATA", "--buzz-rate", "inf"},
                  "--buzz-rate takes a number from 0 to 1"},
        // An empty name given as "" would otherwise stand for the current folder or no file.
        UsageCase{"EmptyFolderToCheck", {"check", ""}, "the folder is empty"},
        UsageCase{"EmptyFolderToSimulate", {"simulate", "", "--games", "1"}, "the folder is empty"},
        UsageCase{"EmptyRecord", {"report", ""}, "report needs the record of a game"},
        UsageCase{"NextWithoutRecord", {"next"}, "next needs the record of a game: next RECORD\n"},
        UsageCase{"NextOfEmptyRecord", {"next", ""}, "next needs the record of a game"},
        UsageCase{"NextOfTwoRecords", {"next", "a.csv", "b.csv"}, "one record at most"},
        UsageCase{"ReportOptionGivenToNext",
                  {"next", "a.csv", "--out", "x"},
                  "--out is an option of report, not of next"},
        UsageCase{"SimulateOptionGivenToNext",
                  {"next", "a.csv", "--games", "2"},
                  "--games is an option of simulate, not of next"},
        UsageCase{
            "EmptyCsv", {"simulate", "DATA", "--csv", ""}, "--csv needs the name of a file\n"},
        UsageCase{"EmptyOut", {"report", "record.csv", "--out="}, "--out needs a folder\n"}),
    testing::CaseName<UsageCase>);

#ifdef ZENTORRA_GAME
// What a program wrote on the standard error, with its own name taken out.
std::string WithoutProgram(const std::string& text, const std::string& program) {
    QString said = QString::fromStdString(text);
    said.replace(QString::fromStdString(program + ": "), QStringLiteral("PROGRAM: "));
    said.replace(QString::fromStdString(program + " --help"), QStringLiteral("PROGRAM --help"));
    return said.toStdString();
}

// The game and the tool say a wrong option in the same words and quoting, in either language.
TEST(CommandLine, WrongOptionsAreSaidAsTheGameSaysThem) {
    const Strings locales[] = {{"LANG=C"}, {"LANG=ja_JP.UTF-8"}};
    const Strings lines[] = {{"--bogus"}, {"-x"}, {"--help=all"}, {"--version=2"}};
    for (const Strings& locale : locales) {
        for (const Strings& words : lines) {
            SCOPED_TRACE(std::string(locale[0]) + " " + words[0]);
            const ToolRun tool = RunTool(words, locale);
            const ToolRun game = RunProgram(ZENTORRA_GAME, words, locale);
            EXPECT_EQ(tool.status, 2);
            EXPECT_EQ(game.status, 2);
            EXPECT_EQ(WithoutProgram(tool.err, "zentorra-course"),
                      WithoutProgram(game.err, "zentorra"));
        }
    }
}
#endif

TEST(CommandLine, WholeNumbersInAnyNotationAreCounts) {
    const ToolRun run = RunTool({"simulate", "DATA", "--games=2e1", "--questions", "30.0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("20 games of up to 30 questions"));
}

TEST(CommandLine, ACourseThatDoesNotLoadExitsWith1AndTheGamesJapaneseError) {
    QTemporaryDir empty;
    const ToolRun run = RunTool({"check", empty.path().toUtf8().constData()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("zentorra-course: 「icdata.csv」が見つかりません。"));
}

// In Japanese every warning is a sentence ending with "。", as the errors are: a course with a
// goal half-way and a label too long, and cards of which one is never drawn and one lies beyond
// 100.
TEST(CommandLine, JapaneseWarningsEndAsSentences) {
    QTemporaryDir folder;
    const QDir data(QStringLiteral(ZENTORRA_DATA_DIR));
    // Read as the game reads them, and written back as UTF-8, which it reads too.
    QString course =
        DecodeDataText(testing::ReadFile(data, QStringLiteral("icdata.csv"))).value_or(QString());
    QString cards =
        DecodeDataText(testing::ReadFile(data, QStringLiteral("carddata.csv"))).value_or(QString());
    course.replace(QStringLiteral("小牧東IC,小牧東,3"), QStringLiteral("小牧東IC,あああああ,5"));
    cards.replace(QStringLiteral(",58\r\n"), QStringLiteral(",57\r\n"))
        .replace(QStringLiteral(",99\r\n"), QStringLiteral(",150\r\n"));
    testing::WriteFile(QDir(folder.path()), QStringLiteral("icdata.csv"), course.toUtf8());
    testing::WriteFile(QDir(folder.path()), QStringLiteral("carddata.csv"), cards.toUtf8());
    const ToolRun run =
        RunTool({"check", folder.path().toUtf8().constData()}, {"LANG=ja_JP.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList lines = QString::fromStdString(run.out).split(u'\n');
    int warnings = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("  - "))) {
            ++warnings;
            EXPECT_TRUE(line.endsWith(u'。')) << line.toStdString();
        }
    }
    EXPECT_GE(warnings, 3) << run.out;
}

// A folder that is not there, or a file given as the folder, is named as such: not as a folder
// that lacks its course file.
TEST(CommandLine, AFolderThatIsNoFolderIsSaidToBeSo) {
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("icdata.csv"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    for (const QString& path : {work.filePath(QStringLiteral("missing")), file}) {
        const QByteArray native = QDir::toNativeSeparators(path).toUtf8();
        const ToolRun check = RunTool({"check", native.constData()}, {"LANG=ja_JP.UTF-8"});
        EXPECT_EQ(check.status, 1) << check.err;
        EXPECT_THAT(check.err, HasSubstr("zentorra-course: 「" + native.toStdString() +
                                         "」はフォルダーではありません。"));
        const ToolRun english = RunTool({"simulate", native.constData()});
        EXPECT_EQ(english.status, 1) << english.err;
        EXPECT_THAT(english.err,
                    HasSubstr("zentorra-course: \"" + native.toStdString() + "\" is not a folder"));
    }
}

// An unwritable spreadsheet path ends the tool before a single game is played: nothing is
// reported, even for the largest run, whose games would take minutes.
TEST(CommandLine, AnUnwritableCsvPathIsRefusedBeforeTheRun) {
    const ToolRun run = RunTool(
        {"simulate", "DATA", "--games", "10000000", "--csv", "/nonexistent-folder/games.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr("zentorra-course: cannot write \"/nonexistent-folder/games.csv\": "));
    EXPECT_THAT(run.out, IsEmpty());
}

// The spreadsheet never replaces the course or the cards it was made from, by whatever path.
TEST(CommandLine, ACsvPathOnADataFileIsRefusedAndTheFileKept) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QByteArray course =
        testing::ReadFile(QDir(QStringLiteral(ZENTORRA_DATA_DIR)), CourseFileName);
    testing::WriteFile(folder, CourseFileName, course);
    testing::WriteFile(folder, CardFileName,
                       testing::ReadFile(QDir(QStringLiteral(ZENTORRA_DATA_DIR)), CardFileName));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("sub"))));
    const std::string folderText = dir.path().toStdString();
    const std::string roundabout =
        folder.filePath(QStringLiteral("sub/../icdata.csv")).toStdString();
    const ToolRun run =
        RunTool({"simulate", folderText.c_str(), "--games", "3", "--csv", roundabout.c_str()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("would overwrite the course or the cards"));
    EXPECT_EQ(testing::ReadFile(folder, CourseFileName), course);
}

// A spreadsheet that cannot be written to the end is a failure, not a success.
TEST(CommandLine, ACsvThatCannotBeWrittenToTheEndFails) {
    const ToolRun run = RunTool({"simulate", "DATA", "--games", "50", "--csv", "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot write \"/dev/full\""));
}

struct OutputCase {
    const char* name;
    Strings arguments;
    Strings locale;
    const char* message;
};

class UnwritableOutput : public ::testing::TestWithParam<OutputCase> {};

// A report, summary or help that cannot be written to the end (a full disk) is a failure.
TEST_P(UnwritableOutput, FailsWithStatus1) {
    const ToolRun run = RunTool(GetParam().arguments, GetParam().locale, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnwritableOutput,
    ::testing::Values(OutputCase{"Check",
                                 {"check", "DATA"},
                                 {"LANG=C"},
                                 "cannot write to the standard output: No space left on device"},
                      OutputCase{"Simulate",
                                 {"simulate", "DATA", "--games", "3"},
                                 {"LANG=C"},
                                 "zentorra-course: cannot write to the standard output"},
                      OutputCase{"HelpInJapanese",
                                 {"--help"},
                                 {"LANG=ja_JP.UTF-8"},
                                 "zentorra-course: 標準出力に書き込めません"}),
    testing::CaseName<OutputCase>);

struct LocaleCase {
    const char* name;
    Strings locale;
    bool japanese;
};

class Locales : public ::testing::TestWithParam<LocaleCase> {};

// The tool speaks Japanese in a Japanese locale and English in any other; LC_ALL wins over LANG.
TEST_P(Locales, ChooseTheLanguageOfEveryMessage) {
#ifdef Q_OS_WIN
    if (GetParam().locale.size() > 1) {
        GTEST_SKIP() << "Windows has no LC_ALL: the language is the user's Windows language, "
                        "which Wine takes from LANG";
    }
#endif
    const bool ja = GetParam().japanese;
    const ToolRun check = RunTool({"check", "DATA"}, GetParam().locale);
    EXPECT_EQ(check.status, 0);
    EXPECT_THAT(check.out, HasSubstr(ja ? "コースとカードは、ゲームと同じ読み方で"
                                        : "The course and cards load as the game reads them."));
    EXPECT_THAT(check.out, HasSubstr(ja ? "最後のインターチェンジ: 119 高井戸IC"
                                        : "Last interchange: 119 高井戸IC"));
    const ToolRun help = RunTool({"--help"}, GetParam().locale);
    EXPECT_THAT(help.out, HasSubstr(ja ? "終了ステータス:" : "Exit status:"));
    const ToolRun wrong = RunTool({"chek"}, GetParam().locale);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_THAT(wrong.err, HasSubstr(ja ? "zentorra-course: 「chek」というコマンドはありません"
                                        : "zentorra-course: unknown command \"chek\""));
    // The words the tool shares with the game come from a translation of their own.
    const ToolRun option = RunTool({"check", "DATA", "--bogus"}, GetParam().locale);
    EXPECT_EQ(option.status, 2);
    EXPECT_THAT(option.err,
                HasSubstr(ja ? "zentorra-course: 「--bogus」というオプションはありません。\n"
                               "詳しくは「zentorra-course --help」を見てください。\n"
                             : "zentorra-course: unknown option \"--bogus\"\n"
                               "Try \"zentorra-course --help\" for more information.\n"));
    const ToolRun simulate = RunTool({"simulate", "DATA", "--games", "3"}, GetParam().locale);
    EXPECT_THAT(simulate.out, HasSubstr(ja ? "1着のチーム" : "first team"));
    EXPECT_THAT(simulate.out, HasSubstr(ja ? "カードを引いた回数" : "Cards drawn"));
    // The columns of the spread are explained under them.
    EXPECT_THAT(simulate.out,
                HasSubstr(ja ? "  平均〜90 % は、チームがゴールしたゲームだけで数えた値です。\n"
                               "  10 % の列の問題までに、そのうち10回に1回、90 % の列の問題までに"
                               "10回に9回、ゴールしています。\n"
                             : "  Mean to 90 % count only the games in which the team reached "
                               "the goal:\n  one in ten of them had by the question under 10 %, "
                               "nine in ten by the one under 90 %.\n"));
}

INSTANTIATE_TEST_SUITE_P(Environment, Locales,
                         ::testing::Values(LocaleCase{"LangJapanese", {"LANG=ja_JP.UTF-8"}, true},
                                           LocaleCase{"LcAllJapaneseOverEnglishLang",
                                                      {"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"},
                                                      true},
                                           LocaleCase{"LangEnglish", {"LANG=en_US.UTF-8"}, false},
                                           LocaleCase{"LcAllEnglishOverJapaneseLang",
                                                      {"LANG=ja_JP.UTF-8", "LC_ALL=en_GB.UTF-8"},
                                                      false},
                                           LocaleCase{"PosixLocale", {"LANG=C"}, false}),
                         testing::CaseName<LocaleCase>);

// Where a text ends on a terminal, in half-width columns: Latin characters take one, Japanese
// ones two.
int Columns(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        columns += c.unicode() < 0x0100 ? 1 : 2;
    }
    return columns;
}

// A heading of the simulation's report, and the number under it in the first row below it.
struct ColumnCase {
    const char* heading;  // how the heading's line begins
    const char* cell;     // the heading of the column
    int number;           // which decimal number of the row stands under it, from 1
    int after;            // columns after the number that the heading also spans (" %")
};

struct ReportLocaleCase {
    const char* name;
    Strings locale;
    std::vector<ColumnCase> columns;
};

class ReportColumns : public ::testing::TestWithParam<ReportLocaleCase> {};

// In either language each heading of a column of numbers ends where its numbers end, also where
// the translated heading is wider than the numbers.
TEST_P(ReportColumns, EndWhereTheirNumbersEnd) {
    const ToolRun run =
        RunTool({"simulate", "DATA", "--games", "3", "--questions", "100"}, GetParam().locale);
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList lines = QString::fromStdString(run.out).split(QLatin1Char('\n'));
    const QRegularExpression decimal(QStringLiteral("\\d+\\.\\d+"));
    for (const ColumnCase& column : GetParam().columns) {
        SCOPED_TRACE(column.cell);
        const QString heading = QString::fromUtf8(column.heading);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& text) {
            return text.startsWith(heading);
        });
        ASSERT_TRUE(line != lines.end() && line + 1 != lines.end());
        const QString cell = QString::fromUtf8(column.cell);
        const qsizetype at = line->indexOf(cell);
        ASSERT_GE(at, 0) << line->toStdString();
        QRegularExpressionMatchIterator numbers = decimal.globalMatch(*(line + 1));
        QRegularExpressionMatch match;
        for (int n = 0; n < column.number; ++n) {
            ASSERT_TRUE(numbers.hasNext()) << (line + 1)->toStdString();
            match = numbers.next();
        }
        EXPECT_EQ(Columns(line->left(at + cell.size())),
                  Columns((line + 1)->left(match.capturedEnd())) + column.after)
            << line->toStdString() << "\n"
            << (line + 1)->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReportColumns,
    ::testing::Values(ReportLocaleCase{"English",
                                       {"LANG=C"},
                                       {{"  Question at the goal", "mean", 1, 0},
                                        {"  Question at the goal", "90 %", 4, 0},
                                        {"  Question at the goal", "not by Q100", 5, 2},
                                        {"  Cards drawn", "per game", 1, 0},
                                        {"  Cards drawn", "share", 2, 0},
                                        {"  Special stops landed on", "per game", 1, 0},
                                        {"  Questions per game", "sat out", 1, 0}}},
                      ReportLocaleCase{"Japanese",
                                       {"LANG=ja_JP.UTF-8"},
                                       {{"  何問目でゴールしたか", "平均", 1, 0},
                                        {"  何問目でゴールしたか", "中央値", 2, 0},
                                        {"  何問目でゴールしたか", "90 %", 4, 0},
                                        {"  何問目でゴールしたか", "100問までにゴールせず", 5, 2},
                                        {"  カードを引いた回数", "1ゲーム平均", 1, 0},
                                        {"  カードを引いた回数", "割合", 2, 0},
                                        {"  特別なマスに止まった回数", "1ゲーム平均", 1, 0},
                                        {"  1ゲームあたりの問題数", "休み", 1, 0}}}),
    testing::CaseName<ReportLocaleCase>);

// The spreadsheet of a run: a byte order mark, the cards' titles in their columns, and an empty
// cell, not 0, for a goal that nobody reached.
TEST(CommandLine, CsvHasAByteOrderMarkTitledCardsAndEmptyCellsForNoFinish) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("games.csv")).toStdString();
    const ToolRun run =
        RunTool({"simulate", "DATA", "--games", "3", "--questions", "5", "--csv", path.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QByteArray bytes = testing::ReadFile(QDir(dir.path()), QStringLiteral("games.csv"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no UTF-8 byte order mark";
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_THAT(lines[0].toStdString(), AllOf(StartsWith("game,first_finish,last_finish,"),
                                              HasSubstr(",card_0 金貨ゲット,card_1 3回休み,"),
                                              HasSubstr(",card_15 大入れ替え")));
    // No team reaches the goal in five questions.
    for (int game = 1; game <= 3; ++game) {
        EXPECT_THAT(lines[game].toStdString(), StartsWith(std::to_string(game) + ",,,0,5,"));
    }
}

}  // namespace
}  // namespace zentorra::course

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
