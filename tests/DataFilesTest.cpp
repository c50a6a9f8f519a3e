#include <QStringDecoder>

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"
#include "files/DataFiles.h"
#include "files/FieldReader.h"

namespace zentorra {
namespace {

using testing::CaseName;

using ::testing::AllOf;
using testing::CardFileText;
using testing::CourseFileString;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SetCourse;
using testing::SetEvenCards;

QByteArray Cp932(const char* utf8) {
    return testing::InCodePage932(QString::fromUtf8(utf8));
}

// Course text with the given record put in place of stop `stop`.
QByteArray CourseWithRecord(int stop, const char* record) {
    GameState state;
    SetCourse(state, {});
    QByteArray text;
    for (int n = 0; n < StopCount; ++n) {
        text += n == stop ? Cp932(record)
                          : QStringLiteral("S%1,%1,%2\r\n")
                                .arg(n)
                                .arg(static_cast<int>(state.stopKind[n]))
                                .toLatin1();
    }
    return text;
}

QByteArray CardsWithRecord(int card, const char* record) {
    QByteArray text;
    for (int n = 0; n < CardCount; ++n) {
        text +=
            n == card ? Cp932(record) : QStringLiteral("C%1,%2\r\n").arg(n).arg(n * 6).toLatin1();
    }
    return text;
}

// The text with its one "#" made a NUL byte.
QByteArray WithNul(QByteArray text) {
    return text.replace('#', QByteArray(1, '\0'));
}

// Cards "C0".. with thresholds 0, 1, 2...
QByteArray CardsOf(int count) {
    QByteArray text;
    for (int n = 0; n < count; ++n) {
        text += QStringLiteral("C%1,%2\r\n").arg(n).arg(n).toLatin1();
    }
    return text;
}

TEST(ShippedData, LoadsAndHoldsWhatTheRulesNeed) {
    QByteArray course;
    QByteArray cards;
    const QDir data(QStringLiteral(ZENTORRA_DATA_DIR));
    ASSERT_EQ(OpenDataFile(data, CourseFileName, course), QString());
    ASSERT_EQ(OpenDataFile(data, CardFileName, cards), QString());
    GameState state;
    ASSERT_EQ(ReadCourse(course, state), QString());
    ASSERT_EQ(ReadCards(cards, state), QString());

    EXPECT_EQ(state.stopKind[GoalStop], StopKind::Goal);
    EXPECT_EQ(state.stopKind[SnackStopFirst], StopKind::ServiceArea);
    EXPECT_EQ(state.stopKind[SnackStopSecond], StopKind::ServiceArea);
    int lastFinalIC = -1;
    for (int stop = 0; stop < GoalStop; ++stop) {
        EXPECT_LE(state.stopLabel[stop].size(), 3) << "label of stop " << stop;
        EXPECT_NE(state.stopKind[stop], StopKind::Goal) << "only stop 120 is the goal";
        if (state.stopKind[stop] == StopKind::FinalIC) {
            lastFinalIC = stop;
        }
    }
    ASSERT_GE(lastFinalIC, 0);
    EXPECT_EQ(state.stopName[lastFinalIC], QStringLiteral("高井戸IC"));
    for (int card = 1; card < CardCount; ++card) {
        EXPECT_GT(state.cardThreshold[card], state.cardThreshold[card - 1]) << "card " << card;
    }
}

// A spreadsheet on a Japanese Windows machine saves CSV in code page 932 with CR LF.
TEST(ShippedData, IsCodePage932WithCrLf) {
    for (const QString& name : {CourseFileName, CardFileName}) {
        QByteArray bytes;
        ASSERT_EQ(OpenDataFile(QDir(QStringLiteral(ZENTORRA_DATA_DIR)), name, bytes), QString());
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);  // decoding happens on conversion
        EXPECT_TRUE(utf8.hasError()) << name.toStdString() << " should not be UTF-8";
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << name.toStdString();
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r')) << name.toStdString();
    }
}

TEST(CourseFile, ReadsNamesLabelsAndKinds) {
    GameState state;
    ASSERT_EQ(ReadCourse(CourseWithRecord(7, "\"土岐,JCT\",土岐J,1\r\n"), state), QString());
    EXPECT_EQ(state.stopName[7], QStringLiteral("土岐,JCT"));
    EXPECT_EQ(state.stopLabel[7], QStringLiteral("土岐J"));
    EXPECT_EQ(state.stopKind[7], StopKind::Junction);
    EXPECT_EQ(state.stopName[120], QStringLiteral("S120"));
}

TEST(CourseFile, ReadsUtf8AsSpreadsheetsWriteIt) {
    GameState state;
    SetCourse(state, {{3, StopKind::CardPoint}});
    state.stopName[3] = QStringLiteral("談合坂SA");
    for (const QByteArray& bom : {QByteArray("\xEF\xBB\xBF"), QByteArray()}) {
        GameState read;
        ASSERT_EQ(ReadCourse(bom + CourseFileString(state).toUtf8(), read), QString());
        EXPECT_EQ(read.stopName[3], QStringLiteral("談合坂SA"));
    }
}

TEST(CourseFile, IgnoresRecordsAfterTheLastStop) {
    GameState state;
    const QByteArray text = CourseWithRecord(-1, "") + "extra,x,9\r\nmore,y,zz\r\n";
    EXPECT_EQ(ReadCourse(text, state), QString());
}

TEST(CardFile, ReadsTitlesAndThresholds) {
    GameState state;
    ASSERT_EQ(ReadCards(CardsWithRecord(3, "金貨,12.5\r\n"), state), QString());
    EXPECT_EQ(state.cardTitle[3], QStringLiteral("金貨"));
    EXPECT_FLOAT_EQ(state.cardThreshold[3], 12.5F);
    EXPECT_FLOAT_EQ(state.cardThreshold[15], 90.0F);
}

struct ThresholdCase {
    const char* name;
    const char* field;
    float value;
};

class ThresholdAsItStands : public ::testing::TestWithParam<ThresholdCase> {};

// Whatever number a threshold holds is taken as it stands, inside 0..100 or not; the course
// checker warns about one outside.
TEST_P(ThresholdAsItStands, IsTakenWhateverItsValue) {
    GameState state;
    const QByteArray record = QByteArray("C5,") + GetParam().field + "\r\n";
    ASSERT_EQ(ReadCards(CardsWithRecord(5, record.constData()), state), QString());
    EXPECT_FLOAT_EQ(state.cardThreshold[5], GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ThresholdAsItStands,
    ::testing::Values(ThresholdCase{"AboveHundred", "101", 101.0F},
                      ThresholdCase{"FarAboveHundred", "150", 150.0F},
                      ThresholdCase{"Negative", "-5", -5.0F},
                      ThresholdCase{"NegativeDecimal", "-0.25", -0.25F},
                      ThresholdCase{"LeadingZeros", "007", 7.0F},
                      ThresholdCase{"NoDigitBeforeThePoint", ".5", 0.5F},
                      // Blanks around a field and quotes, as spreadsheets may write them.
                      ThresholdCase{"BlanksAround", " 12.5 ", 12.5F},
                      ThresholdCase{"Quoted", "\"12.5\"", 12.5F}),
    CaseName<ThresholdCase>);

// A header row above sixteen cards makes the title of the header card 0, whose threshold is never
// consulted, and pushes the last card past the records the game reads: the game starts (the
// course checker points the header row out).
TEST(CardFile, HeaderRowOverSixteenCardsStartsNormally) {
    GameState state;
    ASSERT_EQ(ReadCards(Cp932("タイトル,しきい値\r\n") + CardsOf(16), state), QString());
    EXPECT_EQ(state.cardTitle[0], QStringLiteral("タイトル"));
    EXPECT_TRUE(std::isnan(state.cardThreshold[0]));
    EXPECT_EQ(state.cardTitle[15], QStringLiteral("C14"));
    EXPECT_FLOAT_EQ(state.cardThreshold[15], 14.0F);
}

TEST(CourseFile, ReadsAQuotedKindAsSpreadsheetsMayWriteIt) {
    GameState state;
    ASSERT_EQ(ReadCourse(CourseWithRecord(7, "\"J7\",\"J\",\"1\"\r\n"), state), QString());
    EXPECT_EQ(state.stopKind[7], StopKind::Junction);
}

TEST(CardFile, AcceptsAnyNumberAsTheFirstThresholdAndFallingThresholds) {
    GameState state;
    QByteArray text = CardsWithRecord(0, "C0,999\r\n");
    text.replace("C5,30", "C5,2");
    EXPECT_EQ(ReadCards(text, state), QString());
    EXPECT_FLOAT_EQ(state.cardThreshold[5], 2.0F);
}

struct FirstThresholdCase {
    const char* name;
    const char* record;
    bool number;
};

class FirstThreshold : public ::testing::TestWithParam<FirstThresholdCase> {};

// Card 0's share starts at 0 whatever its threshold field holds, so any text loads there; one
// that is not a number reads as NaN for the course checker to point out.
TEST_P(FirstThreshold, AcceptsAnyText) {
    GameState state;
    ASSERT_EQ(ReadCards(CardsWithRecord(0, GetParam().record), state), QString());
    EXPECT_EQ(state.cardTitle[0], QStringLiteral("金貨"));
    EXPECT_EQ(std::isnan(state.cardThreshold[0]), !GetParam().number);
    EXPECT_EQ(state.cardTitle[1], QStringLiteral("C1"));
    EXPECT_FLOAT_EQ(state.cardThreshold[1], 6.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstThreshold,
    ::testing::Values(FirstThresholdCase{"Japanese", "金貨,なし\r\n", false},
                      FirstThresholdCase{"Empty", "金貨,\r\n", false},
                      FirstThresholdCase{"QuotedWithAComma", "金貨,\"1,5\"\r\n", false},
                      FirstThresholdCase{"Infinite", "金貨,inf\r\n", false},
                      FirstThresholdCase{"Negative", "金貨,-5\r\n", true},
                      FirstThresholdCase{"AboveHundred", "金貨,999\r\n", true}),
    CaseName<FirstThresholdCase>);

struct FaultCase {
    const char* name;
    bool courseFile;
    QByteArray bytes;
    std::vector<std::string> messageParts;
    // What the message must not say, such as "unreadable" for a number out of range.
    const char* notSaid = nullptr;
};

class DataFileFaults : public ::testing::TestWithParam<FaultCase> {};

// Every fault names the file and says what is wrong, with the record and field where there is one.
TEST_P(DataFileFaults, StopsWithAClearMessage) {
    GameState state;
    const FaultCase& fault = GetParam();
    const QString message =
        fault.courseFile ? ReadCourse(fault.bytes, state) : ReadCards(fault.bytes, state);
    ASSERT_FALSE(message.isEmpty());
    for (const std::string& part : fault.messageParts) {
        EXPECT_THAT(message.toStdString(), HasSubstr(part));
    }
    if (fault.notSaid != nullptr) {
        EXPECT_THAT(message.toStdString(), Not(HasSubstr(fault.notSaid)));
    }
}

QByteArray ShortCourse() {
    QByteArray text = CourseWithRecord(-1, "");
    return text.left(text.indexOf("S120,"));
}

// The course file with every line ending in ",note", or with tabs in place of the commas.
QByteArray CourseWithNotesColumn() {
    QByteArray text = CourseWithRecord(-1, "");
    text.replace("\r\n", ",note\r\n");
    return text;
}

QByteArray CourseTabSeparated() {
    QByteArray text = CourseWithRecord(-1, "");
    text.replace(',', '\t');
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFileFaults,
    ::testing::Values(
        FaultCase{"CourseTooShort",
                  true,
                  ShortCourse(),
                  {"「icdata.csv」", "マスが120件しか", "121件必要"}},
        FaultCase{"CourseCutInsideARecord",
                  true,
                  ShortCourse() + "S120,goal",
                  {"icdata.csv", "120件しか"}},
        FaultCase{"CardsTooShort",
                  false,
                  CardsOf(15),
                  {"「carddata.csv」", "カードが15件しか", "16件必要"}},
        FaultCase{"KindNotANumber",
                  true,
                  CourseWithRecord(4, "S4,4,x\r\n"),
                  {"「icdata.csv」5行目（マス4）の種類「x」は数値として読めません。",
                   "0〜5の整数を半角数字で"}},
        // A kind that reads as a number but is none of the kinds is out of range, not unreadable.
        FaultCase{"KindOutOfRange",
                  true,
                  CourseWithRecord(4, "S4,4,7\r\n"),
                  {"「icdata.csv」5行目（マス4）の種類「7」は使えません。", "0〜5の整数"},
                  "読めません"},
        FaultCase{"KindNegative",
                  true,
                  CourseWithRecord(9, "S9,9,-1\r\n"),
                  {"マス9", "「-1」は使えません"},
                  "読めません"},
        FaultCase{"KindTooLargeForAnyNumber",
                  true,
                  CourseWithRecord(4, "S4,4,99999999999\r\n"),
                  {"「99999999999」は使えません"},
                  "読めません"},
        // Full-width digits, as a spreadsheet's Japanese input writes them, are refused with
        // the half-width form to write instead.
        FaultCase{
            "KindInFullWidthDigits",
            true,
            CourseWithRecord(4, "S4,4,３\r\n"),
            {"5行目（マス4）の種類「３」は全角の数字です。", "半角数字で「3」と書いてください。"},
            "読めません"},
        // A field as long as the file may hold is quoted by its start, the form to write too.
        FaultCase{"KindInThousandsOfFullWidthDigits",
                  true,
                  CourseWithRecord(4, (QStringLiteral("S4,4,") + QString(5000, u'０') +
                                       QStringLiteral("３\r\n"))
                                          .toUtf8()
                                          .constData()),
                  {"は全角の数字です。半角数字で「" + std::string(MaxQuotedUnits, '0') +
                   "…」と書いてください。"}},
        FaultCase{"KindInFullWidthDigitsOutOfRange",
                  true,
                  CourseWithRecord(4, "S4,4,１２\r\n"),
                  {"「１２」は使えません"}},
        FaultCase{"ThresholdInFullWidthDigits",
                  false,
                  CardsWithRecord(3, "C3,１２．５\r\n"),
                  {"「carddata.csv」4行目（カード3）のしきい値「１２．５」は全角の数字です。",
                   "半角数字で「12.5」と"}},
        FaultCase{"LastStopIsNotTheGoal",
                  true,
                  CourseWithRecord(120, "S120,G,0\r\n"),
                  {"「icdata.csv」の最後のマス（マス120）の種類が0です。"}},
        FaultCase{"ThresholdNotANumber",
                  false,
                  CardsWithRecord(2, "C2,abc\r\n"),
                  {"「carddata.csv」3行目（カード2）のしきい値「abc」は数値として読めません。",
                   "しきい値は半角の数字（例: 12.5）で書いてください。"}},
        // A number field holds an optional minus sign and digits (and a threshold one decimal
        // point), nothing else: no NUL byte, no plus sign, no stray text.
        FaultCase{"KindWithANulByte",
                  true,
                  WithNul(CourseWithRecord(4, "S4,4,3#\r\n")),
                  {"icdata.csv", "5行目", "マス4", "種類「"}},
        FaultCase{"KindWithAPlusSign",
                  true,
                  CourseWithRecord(4, "S4,4,+3\r\n"),
                  {"icdata.csv", "5行目", "種類「", "「+3」"}},
        FaultCase{"KindWithTrailingText",
                  true,
                  CourseWithRecord(4, "S4,4,3abc\r\n"),
                  {"5行目", "種類「", "「3abc」"}},
        FaultCase{"KindAsADecimal", true, CourseWithRecord(4, "S4,4,3.0\r\n"), {"「3.0」"}},
        FaultCase{"KindInHex", true, CourseWithRecord(4, "S4,4,0x3\r\n"), {"「0x3」"}},
        FaultCase{"KindOfTwoNumbers", true, CourseWithRecord(4, "S4,4,3 4\r\n"), {"「3 4」"}},
        FaultCase{"ThresholdWithAPlusSign",
                  false,
                  CardsWithRecord(5, "C5,+30\r\n"),
                  {"carddata.csv", "6行目", "カード5", "しきい値「", "「+30」"}},
        FaultCase{"ThresholdWithAnExponent", false, CardsWithRecord(5, "C5,3e1\r\n"), {"「3e1」"}},
        FaultCase{
            "ThresholdWithAPercentSign", false, CardsWithRecord(5, "C5,30%\r\n"), {"「30%」"}},
        FaultCase{
            "ThresholdWithTwoPoints", false, CardsWithRecord(5, "C5,3.0.1\r\n"), {"「3.0.1」"}},
        FaultCase{"ThresholdWithANulByte",
                  false,
                  WithNul(CardsWithRecord(5, "C5,30#\r\n")),
                  {"6行目", "カード5"}},
        FaultCase{"CourseNeitherEncoding",
                  true,
                  QByteArray("\xFF\xFE,x,1"),
                  {"icdata.csv", "文字コード"}},
        FaultCase{
            "CardsCutOffCharacter", false, CardsOf(16) + "\x82", {"carddata.csv", "文字コード"}},
        // A record off its line puts every later record out of step: the line at fault is
        // named, not the later line where a field first fails to read.
        FaultCase{"TrailingCommaOnLine51",
                  true,
                  CourseWithRecord(50, "S50,50,0,\r\n"),
                  {"「icdata.csv」51行目の項目が4つあります。1行に3つだけ書いてください。"
                   "項目はマス名、略称、種類の順です。"}},
        FaultCase{"FieldMissingOnLine7",
                  true,
                  CourseWithRecord(6, "S6,0\r\n"),
                  {"「icdata.csv」7行目の項目が2つしかありません。1行に3つ必要です。"}},
        FaultCase{"DecimalCommaOnLine9",
                  false,
                  CardsWithRecord(8, "C8,57,5\r\n"),
                  {"「carddata.csv」9行目の項目が3つあります。1行に2つだけ書いてください。"
                   "項目はカードの名前、しきい値の順です。"}},
        FaultCase{"NotesColumnOnEveryLine",
                  true,
                  CourseWithNotesColumn(),
                  {"「icdata.csv」1行目の項目が4つあります。", "備考"}},
        FaultCase{"TabSeparated",
                  true,
                  CourseTabSeparated(),
                  {"「icdata.csv」1行目の項目が1つしかありません。", "タブ区切り"}},
        FaultCase{"HeaderRow",
                  true,
                  Cp932("マス名,略称,種類\r\n") + CourseWithRecord(-1, ""),
                  {"「icdata.csv」1行目", "「種類」", "見出し"}}),
    CaseName<FaultCase>);

TEST(DataFiles, MissingFileIsNamed) {
    QByteArray bytes;
    const QString message =
        OpenDataFile(QDir(QStringLiteral("/nonexistent-folder")), CardFileName, bytes);
    EXPECT_THAT(message.toStdString(), AllOf(HasSubstr("「carddata.csv」が見つかりません。"),
                                             HasSubstr("nonexistent-folder」に置いてください。")));
}

}  // namespace
}  // namespace zentorra
