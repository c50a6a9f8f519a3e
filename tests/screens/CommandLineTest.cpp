// The game's command line, tried on the built program itself. --help and --version, and a
// mistyped option, must answer without a display: the program is started with none at all, so
// that a window system asked for would end it with a failure of its own.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"
#include "start/CommandLine.h"

namespace zentorra::testing {
namespace {

// Runs the built game as a child process and compares its exit status and both output streams with
// what each test expects. RunGame prepares the environment, waits for the program to end and
// returns an Outcome, which the table-driven tests then compare with their rows. The stage option
// tests take another path: they call screens::ReadCommandLine inside the test process and look at
// the options it returns. The last test checks the application's identity, also in this process,
// against the packaging folder and the project version.
struct Outcome {
    // Stays -1 when the program had to be killed, could not be started or crashed. The tests
    // expect 0 or 2, so -1 can never pass for an expected status.
    int status = -1;
    QString out;
    QString err;
};

// Runs the game under the given locale variables (NAME=value); every other one is removed, so
// that the developer's own locale never leaks in.
Outcome RunGame(const QStringList& arguments,
                const QStringList& locale = {QStringLiteral("LANG=C")}) {
    // Declared before the process and so destroyed after it: the folder outlives the child that
    // works in it.
    const QTemporaryDir folder;  // no data files: a game that started would stop at once
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These go before the caller's settings are added. An inherited LC_ALL, for one, would
    // override the LANG that a test sets and change the language of the answer.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Splits at the first equals sign: "LANG=ja_JP.UTF-8" gives the name LANG and the value
    // ja_JP.UTF-8. The second call takes everything from field 1 to the end, so a value with an
    // equals sign of its own stays whole.
    for (const QString& setting : locale) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Replaces any inherited value. With a platform such as offscreen left in the environment, a
    // window system could start without a display and the tests would not notice; xcb needs an X
    // server and fails without one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder.path());
    // The arguments go to the program as a list, with no shell between, so a blank inside one, as
    // in "--stage-screen= ", arrives unchanged.
    game.start(QStringLiteral(ZENTORRA_GAME), arguments);
    Outcome run;
    // False after 20 seconds without an end, and also when the program could not be started at
    // all.
    if (!game.waitForFinished(20000)) {
        game.kill();
        // The killed process is waited for, so that the QProcess is not destroyed while its child
        // still runs.
        game.waitForFinished();
        // Records the failure without leaving the function; the fatal assertions of GoogleTest
        // cannot be used here because the function returns a value.
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    // The exit code means nothing after a crash, so -1 takes its place.
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = QString::fromLocal8Bit(game.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(game.readAllStandardError());
    return run;
}

struct LineCase {
    const char* name;
    QStringList arguments;
    int status;
    // Expected in standard output for status 0, in standard error otherwise; the other stream
    // stays empty.
    std::vector<std::string> says;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, AnswersWithoutAWindow) {
    const LineCase& line = GetParam();
    // No locale is given, so RunGame's LANG=C applies and the expected texts are the English ones.
    const Outcome run = RunGame(line.arguments);
    // The error stream is shown on a mismatch, since it usually tells why a run expected to give 0
    // did not.
    EXPECT_EQ(run.status, line.status) << run.err.toStdString();
    // The streams are chosen by the status the row expects, not by the one received. If --help
    // ended with 2, its texts would still be looked for in standard output, and the message in
    // standard error would fail the check for silence.
    const QString& said = line.status == 0 ? run.out : run.err;
    const QString& silent = line.status == 0 ? run.err : run.out;
    // Each text must occur somewhere; their order and whatever stands between them are not
    // checked.
    for (const std::string& text : line.says) {
        EXPECT_THAT(said.toStdString(), ::testing::HasSubstr(text));
    }
    // A null and an empty QString compare equal, so this holds whenever nothing was written.
    EXPECT_EQ(silent, QString());
}

// Shared by the long and the short help option, which must therefore show the same texts. The
// blank that ends "--one-screen " makes the option's name end there: a longer name beginning the
// same way would not match.
const std::vector<std::string> HelpTexts = {
    "Usage: zentorra [OPTION]...\n",
    "-h, --help",
    "-v, --version",
    "icdata.csv",
    "F1",
    "--one-screen ",
    "--stage-screen <SCREEN> ",
    "With two or more screens, the quiz master's console opens on the primary screen",
    "Exit status:\n  0  the board was closed\n  1  the game could not start"};

// The rows also fix which answer wins. Help beats version even when typed second, but a wrong
// argument beats both: "--colour --help" gives status 2. The value after -platform belongs to that
// option and is no stray argument, and "-1" after --stage-screen is its value, not another option.
// Each --stage-screen value is checked, so 0 is refused although a good 2 follows. An option
// refused for its unwanted value is named without it: "-colour=red" is reported as "-colour".
INSTANTIATE_TEST_SUITE_P(
    Game, CommandLine,
    ::testing::Values(
        LineCase{"Help", {QStringLiteral("--help")}, 0, HelpTexts},
        LineCase{"ShortHelp", {QStringLiteral("-h")}, 0, HelpTexts},
        LineCase{"Version",
                 {QStringLiteral("--version")},
                 0,
                 {"Zentorra " ZENTORRA_PROJECT_VERSION "\n"}},
        LineCase{"HelpBeforeVersion",
                 {QStringLiteral("--version"), QStringLiteral("--help")},
                 0,
                 {"Usage: zentorra"}},
        LineCase{
            "QtsOwnOptionIsLeftToQt",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
            0,
            {"Zentorra " ZENTORRA_PROJECT_VERSION}},
        LineCase{"UnknownOption",
                 {QStringLiteral("--no-such-option")},
                 2,
                 {"zentorra: unknown option \"--no-such-option\"\n", "zentorra --help"}},
        LineCase{"UnknownOptionBeforeHelp",
                 {QStringLiteral("--colour"), QStringLiteral("--help")},
                 2,
                 {"\"--colour\""}},
        LineCase{"StrayArgument",
                 {QStringLiteral("icdata.csv")},
                 2,
                 {"zentorra: unexpected argument \"icdata.csv\"\n"}},
        LineCase{"QtOptionWithoutItsValue",
                 {QStringLiteral("-style")},
                 2,
                 {"option \"-style\" needs a value"}},
        LineCase{"FlagWithAValue",
                 {QStringLiteral("--no-sound=yes")},
                 2,
                 {"zentorra: option \"--no-sound\" takes no value\n"}},
        LineCase{"UnknownOptionWithAValue",
                 {QStringLiteral("-colour=red")},
                 2,
                 {"zentorra: unknown option \"-colour\"\n"}},
        LineCase{"StageScreenWithoutItsValue",
                 {QStringLiteral("--stage-screen")},
                 2,
                 {"zentorra: option \"--stage-screen\" needs a value\n", "zentorra --help"}},
        LineCase{"StageScreenEmpty",
                 {QStringLiteral("--stage-screen=")},
                 2,
                 {"zentorra: --stage-screen needs a screen: its number from 1, its "
                  "name, or auto\n",
                  "Try \"zentorra --help\" for more information.\n"}},
        LineCase{"StageScreenBlank",
                 {QStringLiteral("--stage-screen= ")},
                 2,
                 {"--stage-screen needs a screen"}},
        LineCase{"StageScreenZero",
                 {QStringLiteral("--stage-screen=0")},
                 2,
                 {"zentorra: no screen \"0\" for --stage-screen: the screens are "
                  "counted from 1\n",
                  "zentorra --help"}},
        LineCase{
            "StageScreenZeros", {QStringLiteral("--stage-screen=000")}, 2, {"no screen \"000\""}},
        // Typed with the input method on, a number is not taken for a screen's name.
        LineCase{"StageScreenFullWidth",
                 {QStringLiteral("--stage-screen=２")},
                 2,
                 {"zentorra: --stage-screen \"２\" is written in full-width digits: write it in "
                  "half-width digits, \"2\"\n"}},
        LineCase{"StageScreenPartlyFullWidth",
                 {QStringLiteral("--stage-screen=1２")},
                 2,
                 {"half-width digits, \"12\""}},
        LineCase{"StageScreenNegative",
                 {QStringLiteral("--stage-screen"), QStringLiteral("-1")},
                 2,
                 {"no screen \"-1\""}},
        LineCase{"StageScreenWrongBeforeAGoodOne",
                 {QStringLiteral("--stage-screen=0"), QStringLiteral("--stage-screen=2")},
                 2,
                 {"no screen \"0\""}},
        LineCase{"StageScreenWrongBeforeHelp",
                 {QStringLiteral("--stage-screen=-2"), QStringLiteral("--help")},
                 2,
                 {"no screen \"-2\""}},
        LineCase{"OneScreenAndStageScreen",
                 {QStringLiteral("--one-screen"), QStringLiteral("--stage-screen=2")},
                 2,
                 {"zentorra: --one-screen and --stage-screen cannot be given "
                  "together\n",
                  "zentorra --help"}},
        LineCase{"StageScreenAutoAndOneScreen",
                 {QStringLiteral("--stage-screen=auto"), QStringLiteral("--one-screen"),
                  QStringLiteral("--version")},
                 2,
                 {"cannot be given together"}},
        LineCase{"StageScreenBeforeVersion",
                 {QStringLiteral("--stage-screen=HDMI-1"), QStringLiteral("--one-screen-please"),
                  QStringLiteral("--version")},
                 2,
                 {"\"--one-screen-please\""}}),
    CaseName<LineCase>);

struct LanguageCase {
    const char* name;
    // Settings in the form RunGame takes; they replace its default LANG=C rather than add to it.
    QStringList locale;
    bool japanese;
};

class Languages : public ::testing::TestWithParam<LanguageCase> {};

// The game answers in Japanese in a Japanese locale and in English in any other; LC_ALL wins
// over LANG. Its errors quote as the language does and keep the option as typed.
TEST_P(Languages, ChooseTheLanguageOfTheHelpAndTheErrors) {
    const bool ja = GetParam().japanese;
    const Outcome help = RunGame({QStringLiteral("--help")}, GetParam().locale);
    EXPECT_EQ(help.status, 0);
    // The line break is part of the comparison, so the first line must be exactly this one.
    EXPECT_TRUE(help.out.startsWith(ja ? QStringLiteral("使い方: zentorra [オプション]...\n")
                                       : QStringLiteral("Usage: zentorra [OPTION]...\n")))
        << help.out.toStdString();
    EXPECT_THAT(help.out.toStdString(),
                ::testing::HasSubstr(ja ? "  --stage-screen <画面>  会場用のステージを開く画面"
                                        : "  --stage-screen <SCREEN>  open the audience's stage"));
    EXPECT_THAT(help.out.toStdString(),
                ::testing::HasSubstr(ja ? "終了ステータス:\n  0  ボードを閉じた\n"
                                        : "Exit status:\n  0  the board was closed\n"));
    const Outcome wrong = RunGame({QStringLiteral("-colour")}, GetParam().locale);
    EXPECT_EQ(wrong.status, 2);
    // The whole of standard error is compared, so an additional warning or a missing second line
    // fails, which a search for substrings would let pass.
    EXPECT_EQ(wrong.err, ja ? QStringLiteral("zentorra: 「-colour」というオプションはありません。\n"
                                             "詳しくは「zentorra --help」を見てください。\n")
                            : QStringLiteral("zentorra: unknown option \"-colour\"\n"
                                             "Try \"zentorra --help\" for more information.\n"));
    // The same text is expected in both languages: the version line is not translated.
    EXPECT_EQ(RunGame({QStringLiteral("-v")}, GetParam().locale).out,
              QStringLiteral("Zentorra " ZENTORRA_PROJECT_VERSION "\n"));
}

// In the two rows that set both variables, LANG names the opposite language, so a program that
// looked at LANG alone would fail them.
INSTANTIATE_TEST_SUITE_P(
    Environment, Languages,
    ::testing::Values(
        LanguageCase{"LangJapanese", {QStringLiteral("LANG=ja_JP.UTF-8")}, true},
        LanguageCase{"LcAllJapaneseOverEnglishLang",
                     {QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_ALL=ja_JP.UTF-8")},
                     true},
        LanguageCase{"LangEnglish", {QStringLiteral("LANG=en_US.UTF-8")}, false},
        LanguageCase{"LcAllEnglishOverJapaneseLang",
                     {QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("LC_ALL=en_GB.UTF-8")},
                     false},
        LanguageCase{"PosixLocale", {QStringLiteral("LANG=C")}, false}),
    CaseName<LanguageCase>);

// The stage's options as the game receives them: every value that names a screen is taken as
// typed, less the blanks around it, and only the last of several counts.
struct StageLineCase {
    const char* name;
    QStringList arguments;
    bool oneScreen;
    // Empty when no screen is given. It must not be null, because it is compared with a
    // std::string.
    const char* stageScreen;
    bool noSound = false;
};

class StageOptions : public ::testing::TestWithParam<StageLineCase> {};

TEST_P(StageOptions, AreReadIntoTheGamesOptions) {
    const StageLineCase& row = GetParam();
    // The first element stands where argv[0] would, so the rows list only what follows the
    // program's name.
    const screens::CommandLine line = screens::ReadCommandLine(
        QStringList{QStringLiteral("/usr/games/zentorra")} + row.arguments);
    // A status here means that the line was answered or refused instead of accepted; the test then
    // stops before comparing options.
    ASSERT_FALSE(line.exitStatus.has_value()) << line.output.toStdString();
    EXPECT_EQ(line.options.oneScreen, row.oneScreen);
    // Compared as text, which shows that numbers are not converted on the way: "02" keeps its
    // zero, and 99999999999999999999, too large for 64 bits, comes through whole.
    EXPECT_EQ(line.options.stageScreen.toStdString(), row.stageScreen);
    EXPECT_EQ(line.options.noSound, row.noSound) << "the other options are read as before";
}

// One dash works like two, and repeating an option is no error. With "1" and then "HDMI-1" the
// result is "HDMI-1", and "  DP-2 " becomes "DP-2". A value such as "2x", which only begins with a
// digit, is accepted as it stands.
INSTANTIATE_TEST_SUITE_P(
    Game, StageOptions,
    ::testing::Values(
        StageLineCase{"Neither", {}, false, ""},
        StageLineCase{"OneScreen", {QStringLiteral("--one-screen")}, true, ""},
        StageLineCase{"OneScreenWithOneDash", {QStringLiteral("-one-screen")}, true, ""},
        StageLineCase{"Number", {QStringLiteral("--stage-screen=2")}, false, "2"},
        StageLineCase{"NumberAsNextArgument",
                      {QStringLiteral("--stage-screen"), QStringLiteral("3")},
                      false,
                      "3"},
        StageLineCase{"NumberWithALeadingZero", {QStringLiteral("--stage-screen=02")}, false, "02"},
        StageLineCase{"LargeNumber",
                      {QStringLiteral("--stage-screen=99999999999999999999")},
                      false,
                      "99999999999999999999"},
        StageLineCase{"Auto", {QStringLiteral("--stage-screen=auto")}, false, "auto"},
        StageLineCase{"Name", {QStringLiteral("--stage-screen=HDMI-1")}, false, "HDMI-1"},
        StageLineCase{"NameStartingWithADigit", {QStringLiteral("--stage-screen=2x")}, false, "2x"},
        StageLineCase{
            "NameWithBlanksAround", {QStringLiteral("--stage-screen=  DP-2 ")}, false, "DP-2"},
        StageLineCase{"LastOfSeveral",
                      {QStringLiteral("--stage-screen=1"), QStringLiteral("--stage-screen=HDMI-1")},
                      false,
                      "HDMI-1"},
        StageLineCase{"BesideNoSound",
                      {QStringLiteral("--stage-screen=2"), QStringLiteral("--no-sound")},
                      false,
                      "2",
                      true},
        StageLineCase{"OneScreenTwice",
                      {QStringLiteral("--one-screen"), QStringLiteral("--one-screen")},
                      true,
                      ""}),
    CaseName<StageLineCase>);

// The version printed is the project's own, exactly: a man page is made from this line.
TEST(CommandLineVersion, IsOneLineWithTheProjectsVersion) {
    // Compared whole, where the Version row above only looks for the text within the output: a
    // second line would fail here.
    EXPECT_EQ(RunGame({QStringLiteral("-v")}).out,
              QStringLiteral("Zentorra " ZENTORRA_PROJECT_VERSION "\n"));
}

// Docks and task bars find the window's menu entry, and its icon, by the entry's id.
TEST(ApplicationIdentity, NamesTheInstalledDesktopEntryAndTheProjectsVersion) {
    // Must come before the checks, which read the static application properties set by this call.
    screens::SetApplicationIdentity();
    // The property holds the entry's id without its suffix, so the suffix is added to get the file
    // name looked up in the packaging folder.
    const QString entry = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    EXPECT_TRUE(QDir(QStringLiteral(ZENTORRA_PACKAGING_DIR)).exists(entry)) << entry.toStdString();
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(ZENTORRA_PROJECT_VERSION));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zentorra"));
}

}  // namespace
}  // namespace zentorra::testing
