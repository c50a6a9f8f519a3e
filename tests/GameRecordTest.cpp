// The record file on its own: its CSV, its reader on good and bad files, and its writer.
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif

#include "TestCourse.h"
#include "record/GameRecord.h"

namespace zentorra::testing {
namespace {

using ::testing::HasSubstr;

const TeamNames Letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                           QStringLiteral("D")};
// Names as a quiz master may give them: a comma, quotes, blanks, Japanese, the signs of a sum
// (not first, where a spreadsheet would take them for a formula).
const TeamNames Awkward = {QStringLiteral("赤組, 東"), QStringLiteral("\"白\"組"),
                           QStringLiteral(" 青 "), QStringLiteral("1+1=2")};

RecordedStep SomeStep(RecordEvent event, int16_t team, const QString& details) {
    RecordedStep step;
    step.time = QDateTime(QDate(2026, 12, 20), QTime(14, 3, 7));
    step.question = 12;
    step.event = event;
    step.team = team;
    step.details = details;
    step.teams[0] = {17, 2, DiceStatus::SpeedLimit, 3, 2, NotFinished, false};
    step.teams[1] = {120, 0, DiceStatus::None, 1, 1, 1, false};
    step.teams[2] = {5, 0, DiceStatus::Turtle, 0, 4, NotFinished, true};
    step.teams[3] = {40, 3, DiceStatus::GoCard, 32767, 3, NotFinished, false};
    return step;
}

struct QuoteCase {
    const char* name;
    QString text;
    QString quoted;
};

class CsvQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(CsvQuoting, QuotesWhatNeedsItAndSplitsItBack) {
    const QuoteCase& row = GetParam();
    EXPECT_EQ(QuoteCsvField(row.text), row.quoted);
    const QString line = QStringLiteral("x,") + QuoteCsvField(row.text) + QStringLiteral(",y");
    EXPECT_EQ(SplitCsvLine(line),
              QStringList({QStringLiteral("x"), row.text, QStringLiteral("y")}));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvQuoting,
    ::testing::Values(QuoteCase{"Plain", QStringLiteral("赤組"), QStringLiteral("赤組")},
                      QuoteCase{"Empty", QString(), QString()},
                      QuoteCase{"Comma", QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
                      QuoteCase{"Quote", QStringLiteral("say \"hi\""),
                                QStringLiteral("\"say \"\"hi\"\"\"")},
                      QuoteCase{"Blanks", QStringLiteral(" x "), QStringLiteral("\" x \"")},
                      QuoteCase{"LineEnd", QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\"")}),
    CaseName<QuoteCase>);

TEST(CsvLine, RefusesBrokenQuoting) {
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,\"b")), std::nullopt);
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,\"b\"c")), std::nullopt);
    EXPECT_EQ(SplitCsvLine(QStringLiteral("a,b\"c")), std::nullopt);
    EXPECT_EQ(SplitCsvLine(QStringLiteral(",")), QStringList({QString(), QString()}));
}

TEST(RecordLines, HeaderNamesTheColumnsInJapanese) {
    EXPECT_EQ(QString::fromUtf8(RecordHeaderLine(Letters)),
              QStringLiteral("時刻,問題,出来事,チーム,内容,"
                             "A 位置,A 休み,A 状態,A 金貨,A 順位,A ゴール順,"
                             "B 位置,B 休み,B 状態,B 金貨,B 順位,B ゴール順,"
                             "C 位置,C 休み,C 状態,C 金貨,C 順位,C ゴール順,"
                             "D 位置,D 休み,D 状態,D 金貨,D 順位,D ゴール順\r\n"));
}

TEST(RecordLines, AStepIsOneLineOfWordsAndNumbers) {
    EXPECT_EQ(QString::fromUtf8(RecordStepLine(
                  SomeStep(RecordEvent::CorrectAnswer, 1, QStringLiteral("サイコロ 7, 2行\n目")),
                  Letters)),
              QStringLiteral("2026-12-20 14:03:07,12,正解,B,\"サイコロ 7, 2行 目\","
                             "17,2,60km/h制限,3,2,,"
                             "120,0,,1,1,1,"
                             "5,0,カメのろい（次のセットから）,0,4,,"
                             "40,3,ゴーカード,32767,3,\r\n"));
}

// A record written for the awkward names, as the writer lays it out on disk.
class RecordFileTest : public ::testing::Test {
  protected:
    QString Path(const QString& name = QStringLiteral("zentorra-2026-12-20-1403.csv")) const {
        return QDir(dir_.path()).filePath(name);
    }
    QByteArray Bytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Write(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file of a game of three steps; the last a Close line when closed.
    QByteArray ThreeSteps(bool closed) {
        RecordFile record(Path(), Awkward);
        EXPECT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
        EXPECT_EQ(record.Append(SomeStep(RecordEvent::BuzzIn, 2, {})), QString());
        EXPECT_EQ(record.Append(SomeStep(closed ? RecordEvent::Close : RecordEvent::Cancel, 2,
                                         QStringLiteral("\"引用\", 1"))),
                  QString());
        return Bytes();
    }

    QTemporaryDir dir_;
};

TEST_F(RecordFileTest, WritesABomAndReadsBackEveryStep) {
    const QByteArray bytes = ThreeSteps(true);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\xE6\x99\x82\xE5\x88\xBB,"));  // BOM, "時刻,"
    EXPECT_EQ(bytes.count("\r\n"), 4);
    RecordedGame game;
    ASSERT_EQ(ReadRecord(Path(), game), QString());
    EXPECT_EQ(game.teamNames, Awkward);
    ASSERT_EQ(game.steps.size(), 3U);
    EXPECT_EQ(game.steps[1], SomeStep(RecordEvent::BuzzIn, 2, {}));
    EXPECT_EQ(game.steps[2], SomeStep(RecordEvent::Close, 2, QStringLiteral("\"引用\", 1")));
    EXPECT_TRUE(game.closed);
    EXPECT_FALSE(game.tornLastLine);
}

TEST_F(RecordFileTest, AGameStillRunningHasNoCloseLine) {
    ThreeSteps(false);
    RecordedGame game;
    ASSERT_EQ(ReadRecord(Path(), game), QString());
    EXPECT_FALSE(game.closed);
    EXPECT_EQ(UnclosedRecord(QDir(dir_.path())), Path());
}

// A power cut while the last line was written leaves a part of it: without its line end, or cut
// off before its last fields. It is skipped, and continuing the record cuts it off first.
TEST_F(RecordFileTest, TornLastLineIsSkippedAndCutOffWhenTheRecordGoesOn) {
    const QByteArray whole = ThreeSteps(false);
    const qsizetype lastLine = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    for (const qsizetype cut : {lastLine + 1, lastLine + 40, whole.size() - 1, whole.size() - 2}) {
        SCOPED_TRACE(cut);
        Write(whole.left(cut));
        ReadRecordResult read = ReadRecordFile(Path());
        ASSERT_EQ(read.error, QString());
        EXPECT_TRUE(read.game.tornLastLine);
        EXPECT_EQ(read.game.steps.size(), 2U);
        EXPECT_EQ(read.wholeLines, whole.left(lastLine));

        RecordFile again(Path(), Awkward, read.wholeLines);
        ASSERT_EQ(again.Append(SomeStep(RecordEvent::Restore, NoTeam, {})), QString());
        RecordedGame game;
        ASSERT_EQ(ReadRecord(Path(), game), QString());
        EXPECT_FALSE(game.tornLastLine);
        ASSERT_EQ(game.steps.size(), 3U);
        EXPECT_EQ(game.steps[2].event, RecordEvent::Restore);
    }
}

struct DamageCase {
    const char* name;
    // What replaces the second step's line.
    QByteArray line;
    const char* said;
};

class DamagedRecord : public RecordFileTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged line amid the file is no power cut: the file is refused, naming the line.
TEST_P(DamagedRecord, IsRefusedNamingTheFileAndLine) {
    QList<QByteArray> lines = ThreeSteps(true).split('\n');
    lines[2] = GetParam().line;
    Write(lines.join('\n'));
    RecordedGame game;
    game.steps.resize(7);
    const QString error = ReadRecord(Path(), game);
    EXPECT_THAT(error.toStdString(), HasSubstr("zentorra-2026-12-20-1403.csv"));
    EXPECT_THAT(error.toStdString(), HasSubstr("3行目"));
    EXPECT_THAT(error.toStdString(), HasSubstr(GetParam().said));
    EXPECT_EQ(game.steps.size(), 7U) << "a refused file leaves the game as it was";
}

// The same damage on the last line, which has its line end, is no write cut short either: the
// writer ends every line it writes, so only a part after the last line end can be torn.
TEST_P(DamagedRecord, IsRefusedOnTheLastLineWithItsLineEnd) {
    QList<QByteArray> lines = ThreeSteps(true).split('\n');
    ASSERT_EQ(lines.size(), 5) << "a header, three steps and nothing after the last line end";
    lines[3] = GetParam().line;
    Write(lines.join('\n'));
    ReadRecordResult read = ReadRecordFile(Path());
    EXPECT_THAT(read.error.toStdString(), HasSubstr("4行目"));
    EXPECT_THAT(read.error.toStdString(), HasSubstr(GetParam().said));
    EXPECT_FALSE(read.game.tornLastLine);
}

QByteArray StepWithField(int field, const QByteArray& value) {
    QList<QByteArray> fields =
        RecordStepLine(SomeStep(RecordEvent::BuzzIn, 2, {}), Awkward).chopped(2).split(',');
    fields[field] = value;
    return fields.join(',') + '\r';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedRecord,
    ::testing::Values(DamageCase{"TooFewFields", "2026-12-20 14:03:07,12,早押し\r", "項目"},
                      DamageCase{"TooManyFields", StepWithField(4, "a,b"), "項目"},
                      DamageCase{"BadTime", StepWithField(0, "yesterday"), "時刻"},
                      DamageCase{"UnknownEvent", StepWithField(2, "爆発"), "出来事"},
                      DamageCase{"UnknownTeam", StepWithField(3, "E"), "チーム"},
                      DamageCase{"PositionOffTheCourse", StepWithField(5, "121"), "範囲"},
                      DamageCase{"UnknownStatus", StepWithField(7, "速い"), "状態"},
                      DamageCase{"BrokenUtf8", "\xE6\x99,12\r", "項目"},
                      DamageCase{"OpenQuote", StepWithField(4, "\"never closed"), "項目"}),
    CaseName<DamageCase>);

// A damaged field of a line as long as a line may be is quoted by its start only: the message
// goes to a message box and to standard error, where a whole field of a megabyte is no help.
TEST_F(RecordFileTest, ADamagedLongFieldIsQuotedByItsStart) {
    for (const int field : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(field);
        QList<QByteArray> lines = ThreeSteps(true).split('\n');
        lines[2] = StepWithField(field, QByteArray(MaxRecordLineBytes / 2, '9') + "x");
        Write(lines.join('\n'));
        RecordedGame game;
        const QString error = ReadRecord(Path(), game);
        EXPECT_THAT(error.toStdString(), HasSubstr("3行目"));
        EXPECT_THAT(error.toStdString(), HasSubstr("「9999999999"));
        EXPECT_THAT(error.toStdString(), HasSubstr("…」"));
        EXPECT_LT(error.size(), 300);
    }
}

TEST_F(RecordFileTest, MissingFileAndFilesThatAreNoRecordAreSaidSo) {
    RecordedGame game;
    EXPECT_THAT(ReadRecord(Path(), game).toStdString(), HasSubstr("見つかりません"));
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("icdata,1,2\r\n"), RecordHeaderLine(Letters).left(30),
          QByteArray("\xEF\xBB\xBF") + RecordHeaderLine(Letters).replace("A 休み", "X 休み")}) {
        Write(bytes);
        EXPECT_THAT(ReadRecord(Path(), game).toStdString(), HasSubstr("ゲームの記録ではありません"))
            << bytes.toStdString();
    }
}

struct HeaderNamesCase {
    const char* name;
    TeamNames names;
    const char* said;
};

class RefusedHeaderNames : public RecordFileTest,
                           public ::testing::WithParamInterface<HeaderNamesCase> {};

// The names of a record's header follow the rules of teams.csv: four names alike would give
// every line to the first team, and the report would show a formula's text to a spreadsheet. The
// message says what is wrong with the name, not how to write teams.csv.
TEST_P(RefusedHeaderNames, AreADamagedFirstLine) {
    Write("\xEF\xBB\xBF" + RecordHeaderLine(GetParam().names) +
          RecordStepLine(SomeStep(RecordEvent::Start, NoTeam, {}), GetParam().names));
    RecordedGame game;
    const QString error = ReadRecord(Path(), game);
    EXPECT_THAT(error.toStdString(), HasSubstr("1行目"));
    EXPECT_THAT(error.toStdString(), HasSubstr(GetParam().said));
    // One sentence, without the advice for editing teams.csv: the game wrote this header.
    EXPECT_EQ(error.count(u'。'), 1) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("ください"))) << error.toStdString();
    EXPECT_TRUE(game.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedHeaderNames,
    ::testing::Values(HeaderNamesCase{"FourAlike",
                                      {QStringLiteral("A"), QStringLiteral("A"),
                                       QStringLiteral("A"), QStringLiteral("A")},
                                      "チーム名「A」がほかのチームと同じです"},
                      HeaderNamesCase{"AFormula",
                                      {QStringLiteral("A"), QStringLiteral("@SUM(1)"),
                                       QStringLiteral("C"), QStringLiteral("D")},
                                      "見出しのチーム名の先頭に = + - @ は使えません"},
                      HeaderNamesCase{"OverLong",
                                      {QStringLiteral("A"), QStringLiteral("B"), QString(21, u'x'),
                                       QStringLiteral("D")},
                                      "長すぎます"}),
    CaseName<HeaderNamesCase>);

TEST_F(RecordFileTest, FileNamesFollowTheStartTimeAndCountGamesOfOneMinute) {
    const QDateTime start(QDate(2026, 12, 20), QTime(9, 5, 59));
    const QDir folder(dir_.path());
    EXPECT_EQ(NewRecordPath(folder, start), Path(QStringLiteral("zentorra-2026-12-20-0905.csv")));
    Write({});
    QFile::copy(Path(), Path(QStringLiteral("zentorra-2026-12-20-0905.csv")));
    EXPECT_EQ(NewRecordPath(folder, start), Path(QStringLiteral("zentorra-2026-12-20-0905-2.csv")));
}

// The newest record by its name's time and number, and only while it has no Close line.
TEST_F(RecordFileTest, TheGameToContinueIsTheNewestOneWithoutClose) {
    const QDir folder(dir_.path());
    const auto write = [this](const QString& name, bool closed) {
        RecordFile record(Path(name), Letters);
        ASSERT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
        if (closed) {
            ASSERT_EQ(record.Append(SomeStep(RecordEvent::Close, NoTeam, {})), QString());
        }
    };
    EXPECT_EQ(UnclosedRecord(folder), std::nullopt);
    write(QStringLiteral("zentorra-2026-12-20-1403.csv"), false);
    write(QStringLiteral("zentorra-2026-12-20-0959-3.csv"), false);
    EXPECT_EQ(UnclosedRecord(folder), Path(QStringLiteral("zentorra-2026-12-20-1403.csv")));
    write(QStringLiteral("zentorra-2026-12-20-1403-2.csv"), false);
    EXPECT_EQ(UnclosedRecord(folder), Path(QStringLiteral("zentorra-2026-12-20-1403-2.csv")));
    write(QStringLiteral("zentorra-2026-12-20-1403-10.csv"), true);
    EXPECT_EQ(UnclosedRecord(folder), std::nullopt) << "the newest game was closed";
}

#ifndef Q_OS_WIN
// A disk that fills up in the middle of a line: the process may write files up to a size only.
class DiskFullAt {
  public:
    explicit DiskFullAt(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAt() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    DiskFullAt(const DiskFullAt&) = delete;
    DiskFullAt& operator=(const DiskFullAt&) = delete;

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

// A write that fails leaves no part of its line, and the line is written with the next one.
TEST_F(RecordFileTest, AFailedWriteLeavesNoPartOfALineAndLosesNoStep) {
    RecordFile record(Path(), Letters);
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
    const QByteArray before = Bytes();
    {
        DiskFullAt full(static_cast<rlim_t>(before.size()) + 40);
        EXPECT_NE(record.Append(SomeStep(RecordEvent::BuzzIn, 1, {})), QString());
    }
    EXPECT_EQ(Bytes(), before) << "a part of the line was left";
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Cancel, 1, {})), QString());
    RecordedGame game;
    ASSERT_EQ(ReadRecord(Path(), game), QString());
    ASSERT_EQ(game.steps.size(), 3U);
    EXPECT_EQ(game.steps[1].event, RecordEvent::BuzzIn);
    EXPECT_EQ(game.steps[2].event, RecordEvent::Cancel);
}
#endif

// A record removed or emptied while the game runs is written again whole, with its header.
TEST_F(RecordFileTest, AVanishedOrEmptiedFileIsWrittenAgainWhole) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "emptied");
        RecordFile record(Path(), Letters);
        ASSERT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
        ASSERT_TRUE(removed ? QFile::remove(Path()) : QFile::resize(Path(), 0));
        ASSERT_EQ(record.Append(SomeStep(RecordEvent::Thru, NoTeam, {})), QString());
        EXPECT_EQ(record.Path(), Path());
        RecordedGame game;
        ASSERT_EQ(ReadRecord(Path(), game), QString());
        ASSERT_EQ(game.steps.size(), 2U);
        EXPECT_EQ(game.steps[0].event, RecordEvent::Start);
        EXPECT_EQ(game.steps[1].event, RecordEvent::Thru);
        ASSERT_TRUE(QFile::remove(Path()));
    }
}

// A carriage return inside a line (an editor's stray one) reads as the blank the writer would
// make of it: the steps read are written again as the same line.
TEST_F(RecordFileTest, AStrayCarriageReturnInALineReadsAsABlank) {
    QByteArray line =
        RecordStepLine(SomeStep(RecordEvent::Card, 0, QStringLiteral("カード, 1")), Letters);
    line.replace("カード, 1", "カード,\r1");
    Write("\xEF\xBB\xBF" + RecordHeaderLine(Letters) + line);
    RecordedGame game;
    ASSERT_EQ(ReadRecord(Path(), game), QString());
    ASSERT_EQ(game.steps.size(), 1U);
    EXPECT_EQ(game.steps[0].details, QStringLiteral("カード, 1"));
    EXPECT_EQ(RecordStepLine(game.steps[0], Letters), line.replace("\r1", " 1"));
}

// Text in code page 932, encoded by Windows itself there (Qt for Windows has no converter for it).
QByteArray InCodePage932(const QString& text) {
#ifdef Q_OS_WIN
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(932, 0, wide, length, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(932, 0, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
#else
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
#endif
}

// The record as Excel on Japanese Windows saves it back: code page 932 without a byte order
// mark, its times as it shows them, quotes only where a comma needs them, and perhaps no line
// end after the last line.
QByteArray SavedBySpreadsheet(const QByteArray& record, bool lastLineEnd) {
    QString text = QString::fromUtf8(record.mid(3));
    text.replace(QStringLiteral("2026-12-20 14:03:07"), QStringLiteral("2026/12/20 14:03"));
    text.replace(QStringLiteral("\"\" 青 \""), QStringLiteral(" 青 "));
    if (!lastLineEnd) {
        text.chop(2);
    }
    return InCodePage932(text);
}

// Each change another program makes to the file: a spreadsheet saving it again, a line added, a
// value changed in place.
struct ChangeCase {
    const char* name;
    std::function<QByteArray(const QByteArray&)> change;
};

class ChangedRecord : public RecordFileTest, public ::testing::WithParamInterface<ChangeCase> {};

// The changed file is left as it is; the record goes on, whole, in the next file of its minute.
TEST_P(ChangedRecord, IsLeftAsItIsAndTheRecordGoesOnWholeInANewFile) {
    RecordFile record(Path(), Awkward);
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::BuzzIn, 2, {})), QString());
    const QByteArray changed = GetParam().change(Bytes());
    Write(changed);
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Cancel, 2, {})), QString());
    EXPECT_EQ(Bytes(), changed) << "the other program's file was written to";
    const QString next = Path(QStringLiteral("zentorra-2026-12-20-1403-2.csv"));
    EXPECT_EQ(record.Path(), next);
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Thru, NoTeam, {})), QString());
    RecordedGame game;
    ASSERT_EQ(ReadRecord(next, game), QString());
    ASSERT_EQ(game.steps.size(), 4U);
    EXPECT_EQ(game.steps[0], SomeStep(RecordEvent::Start, NoTeam, {}));
    EXPECT_EQ(game.steps[3].event, RecordEvent::Thru);
    EXPECT_EQ(UnclosedRecord(QDir(dir_.path())), next);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedRecord,
    ::testing::Values(
        ChangeCase{"SavedBySpreadsheet",
                   [](const QByteArray& bytes) { return SavedBySpreadsheet(bytes, true); }},
        ChangeCase{"LineAdded",
                   [](const QByteArray& bytes) {
                       return bytes + bytes.mid(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2);
                   }},
        ChangeCase{"ValueChangedInPlace",
                   [](const QByteArray& bytes) {
                       QByteArray changed = bytes;
                       changed[changed.size() - 10] = '9';
                       return changed;
                   }}),
    CaseName<ChangeCase>);

struct PlantedLinkCase {
    const char* name;
    // Whether the link's target is an empty file; else there is nothing where it points.
    bool targetExists;
};

class PlantedLink : public RecordFileTest, public ::testing::WithParamInterface<PlantedLinkCase> {};

// The record was deleted during play and a link put under its name, pointing out of the folder.
// The step is not written through it, the target is neither created nor written, and the line
// is kept: once the link has gone, the whole record is written again in its own folder.
TEST_P(PlantedLink, IsNeverWrittenThroughAndTheLineIsKept) {
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("outside.csv"));
    if (GetParam().targetExists) {
        WriteFile(QDir(elsewhere.path()), QStringLiteral("outside.csv"), {});
    }
    RecordFile record(Path(), Awkward);
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Start, NoTeam, {})), QString());
    ASSERT_TRUE(QFile::remove(Path()));
    if (!MakeSymbolicLink(target, Path())) {
        GTEST_SKIP() << "this user may not make symbolic links";
    }
    EXPECT_THAT(record.Append(SomeStep(RecordEvent::BuzzIn, 2, {})).toStdString(),
                HasSubstr("リンク"));
    EXPECT_EQ(QFileInfo::exists(target), GetParam().targetExists);
    EXPECT_EQ(QFileInfo(target).size(), 0) << "the record was written through the link";
    EXPECT_TRUE(IsSymbolicLink(Path())) << "the link is left for the quiz master to see";
    EXPECT_EQ(record.Path(), Path());

    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_EQ(record.Append(SomeStep(RecordEvent::Cancel, 2, {})), QString());
    EXPECT_FALSE(IsSymbolicLink(Path()));
    RecordedGame game;
    ASSERT_EQ(ReadRecord(Path(), game), QString());
    ASSERT_EQ(game.steps.size(), 3U);
    EXPECT_EQ(game.steps[1], SomeStep(RecordEvent::BuzzIn, 2, {}));
}

INSTANTIATE_TEST_SUITE_P(Targets, PlantedLink,
                         ::testing::Values(PlantedLinkCase{"ToAnEmptyFile", true},
                                           PlantedLinkCase{"ToNothing", false}),
                         CaseName<PlantedLinkCase>);

// What the spreadsheet saved reads as the same steps, to the minute, with or without a line end
// after its last line: the report can still be made from it.
TEST_F(RecordFileTest, ARecordSavedAgainBySpreadsheetReads) {
    const QByteArray own = ThreeSteps(true);
    for (const bool lastLineEnd : {true, false}) {
        SCOPED_TRACE(lastLineEnd);
        Write(SavedBySpreadsheet(own, lastLineEnd));
        ReadRecordResult read = ReadRecordFile(Path());
        ASSERT_EQ(read.error, QString());
        EXPECT_EQ(read.game.teamNames, Awkward);
        ASSERT_EQ(read.game.steps.size(), 3U);
        EXPECT_FALSE(read.game.tornLastLine);
        EXPECT_TRUE(read.game.closed);
        RecordedStep expected = SomeStep(RecordEvent::BuzzIn, 2, {});
        expected.time = expected.time.addSecs(-7);
        EXPECT_EQ(read.game.steps[1], expected);
        EXPECT_TRUE(read.wholeLines.isEmpty())
            << "a file saved by another program is not continued";
    }
}

// What the report reads line by line from the file must be what the game reads from the file's
// bytes, for every kind of file: the same steps, the same fault, the same torn line.
struct StreamCase {
    const char* name;
    // The file's bytes, from those of a closed record of three steps.
    std::function<QByteArray(const QByteArray&)> file;
};

class StreamedRecord : public RecordFileTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamedRecord, ReadsAsTheWholeFileReads) {
    Write(GetParam().file(ThreeSteps(true)));
    const ReadRecordResult whole = ReadRecordFile(Path());
    std::vector<RecordedStep> steps;
    const RecordStream streamed =
        StreamRecordFile(Path(), [&steps](RecordedStep&& step) { steps.push_back(step); });
    EXPECT_EQ(streamed.error.toStdString(), whole.error.toStdString());
    EXPECT_EQ(streamed.tornLastLine, whole.game.tornLastLine);
    // A fault found late leaves the steps before it handed on; what is read then is not used.
    if (whole.error.isEmpty()) {
        EXPECT_EQ(steps, whole.game.steps);
        EXPECT_EQ(streamed.teamNames, whole.game.teamNames);
        EXPECT_EQ(streamed.closed, whole.game.closed);
    }
}

QByteArray WithoutLastLineEnd(const QByteArray& bytes) {
    return bytes.chopped(2);
}

// A record of many lines, so that lines straddle the pieces the file is read in.
QByteArray ManyLines(const QByteArray& own) {
    QByteArray bytes = own;
    for (int line = 0; line < 3000; ++line) {
        RecordedStep step = SomeStep(RecordEvent::BuzzIn, static_cast<int16_t>(line % 4),
                                     QString(line % 37, u'字'));
        bytes += RecordStepLine(step, Awkward);
    }
    return bytes;
}

// A line longer than a record may have, in the midst of the file or as its unended tail.
QByteArray OverlongLine(const QByteArray& own, bool lineEnd) {
    const QByteArray line = RecordStepLine(
        SomeStep(RecordEvent::BuzzIn, 2, QString(MaxRecordLineBytes / 3 + 10, u'長')), Awkward);
    return lineEnd ? own + line + own.mid(own.indexOf('\n') + 1) : own + line.chopped(2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StreamedRecord,
    ::testing::Values(
        StreamCase{"AsWritten", [](const QByteArray& own) { return own; }},
        StreamCase{"TornLastLine",
                   [](const QByteArray& own) { return own + "2026-12-20 14:18:00,13,"; }},
        StreamCase{"LastLineWithoutItsEnd", WithoutLastLineEnd},
        StreamCase{"DamagedLastLine",
                   [](const QByteArray& own) { return own + "2026-12-20 14:18:00,13,\r\n"; }},
        StreamCase{"BlankLines", [](const QByteArray& own) { return own + "\r\n \r\n"; }},
        StreamCase{"SpreadsheetCodePage932",
                   [](const QByteArray& own) { return SavedBySpreadsheet(own, false); }},
        StreamCase{"SpreadsheetUtf8",
                   [](const QByteArray& own) {
                       return WithoutLastLineEnd(own.mid(3)).replace("14:03:07", "14:03");
                   }},
        StreamCase{
            "BrokenCodePage932",
            [](const QByteArray& own) { return SavedBySpreadsheet(own, true) + "\x81\r\n"; }},
        StreamCase{"HeaderOnly",
                   [](const QByteArray& own) { return own.left(own.indexOf('\n') + 1); }},
        StreamCase{"HeaderWithoutItsEnd",
                   [](const QByteArray& own) { return own.left(own.indexOf('\n') - 1); }},
        StreamCase{"Empty", [](const QByteArray&) { return QByteArray(); }},
        StreamCase{"NoRecord", [](const QByteArray&) { return QByteArray("icdata,1,2\r\n"); }},
        StreamCase{"ManyLines", ManyLines},
        StreamCase{"OverlongLine", [](const QByteArray& own) { return OverlongLine(own, true); }},
        StreamCase{"OverlongTail", [](const QByteArray& own) { return OverlongLine(own, false); }}),
    CaseName<StreamCase>);

// A line longer than a record may have is damaged, never a torn line or a field read whole, so
// that a file of one enormous field costs no more than its bound to read.
TEST_F(RecordFileTest, ALineLongerThanTheBoundIsADamagedLine) {
    for (const bool lineEnd : {true, false}) {
        SCOPED_TRACE(lineEnd);
        Write(OverlongLine(ThreeSteps(true), lineEnd));
        const ReadRecordResult read = ReadRecordFile(Path());
        EXPECT_THAT(read.error.toStdString(), HasSubstr("5行目"));
        EXPECT_THAT(read.error.toStdString(), HasSubstr("1048576バイト"));
        EXPECT_FALSE(read.game.tornLastLine);
    }
}

}  // namespace
}  // namespace zentorra::testing
