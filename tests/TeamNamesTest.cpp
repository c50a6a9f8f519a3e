// The optional file of team names, in the encodings of the data files, and its faults.
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"
#include "record/TeamNames.h"

namespace zentorra::testing {
namespace {

using ::testing::HasSubstr;

using Names = std::array<QString, TeamCount>;
// The names each parameterised test starts from. A good file has to replace them, and a refused
// one has to leave them alone, so both outcomes show in a comparison.
const Names Letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                       QStringLiteral("D")};

struct GoodCase {
    const char* name;
    QByteArray bytes;
    Names expected;
};

const Names Japanese = {QStringLiteral("赤組"), QStringLiteral("白組"), QStringLiteral("青組"),
                        QStringLiteral("黄組")};

class GoodTeamNames : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodTeamNames, AreRead) {
    Names names = Letters;
    // ParseTeamNames reports success as an empty string and hands the names back through its
    // second argument.
    EXPECT_EQ(ParseTeamNames(GetParam().bytes, names), QString());
    EXPECT_EQ(names, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GoodTeamNames,
    ::testing::Values(
        GoodCase{"ShiftJisCrLf", InCodePage932(QStringLiteral("赤組\r\n白組\r\n青組\r\n黄組\r\n")),
                 Japanese},
        GoodCase{"Utf8WithBom", "\xEF\xBB\xBF" + QStringLiteral("赤組\n白組\n青組\n黄組").toUtf8(),
                 Japanese},
        GoodCase{"Utf8TrailingBlankLines", QStringLiteral("赤組\n白組\n青組\n黄組\n\n \n").toUtf8(),
                 Japanese},
        // A spreadsheet quotes a name with a comma or quotes in a one-column CSV.
        GoodCase{"QuotedBySpreadsheet",
                 QByteArray("\"Red, East\"\r\n\"Say \"\"Hi\"\"\"\r\n  Blue  \r\nYellow\r\n"),
                 {QStringLiteral("Red, East"), QStringLiteral("Say \"Hi\""), QStringLiteral("Blue"),
                  QStringLiteral("Yellow")}},
        // Characters beyond the first plane, and emoji made of several code points joined: a
        // family, a flag, a heart with its emoji form.
        GoodCase{"BeyondTheFirstPlane",
                 QStringLiteral("𠮷野家\n🚌号\n👨‍👩‍👧‍👦\n🇯🇵❤️\n")
                     .toUtf8(),
                 {QStringLiteral("𠮷野家"), QStringLiteral("🚌号"),
                  QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("🇯🇵❤️")}},
        // Twenty characters as a reader counts them, though each takes two UTF-16 units or more.
        GoodCase{"TwentyEmoji",
                 (QStringLiteral("a\nb\nc\n") + QStringLiteral("🚌").repeated(19) +
                  QStringLiteral("👨‍👩‍👧‍👦"))
                     .toUtf8(),
                 {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                  QStringLiteral("🚌").repeated(19) + QStringLiteral("👨‍👩‍👧‍👦")}}),
    CaseName<GoodCase>);

// A file to refuse, with a piece of the message it must cause: the line at fault where there is
// one, otherwise the reason.
struct BadCase {
    const char* name;
    QByteArray bytes;
    const char* said;
};

class BadTeamNames : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTeamNames, AreRefusedNamingTheFileAndLine) {
    Names names = Letters;
    const QString error = ParseTeamNames(GetParam().bytes, names);
    EXPECT_THAT(error.toStdString(), HasSubstr("teams.csv"));
    EXPECT_THAT(error.toStdString(), HasSubstr(GetParam().said));
    EXPECT_EQ(names, Letters) << "a bad file leaves the names as they were";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadTeamNames,
    ::testing::Values(
        BadCase{"ThreeNames", "Red\r\nWhite\r\nBlue\r\n", "3つしかありません"},
        BadCase{"EmptyFile", "", "「teams.csv」にはチーム名がありません。"},
        BadCase{"FiveNames", "a\nb\nc\nd\ne\n", "5行目"},
        BadCase{"EmptyNameBetween", "a\n\nc\nd\n", "2行目: チーム名が空です"},
        BadCase{"OverLong", "a\nb\nc\n" + QByteArray(21, 'x') + "\n", "4行目"},
        BadCase{"TwentyOneEmoji", "a\nb\n" + QStringLiteral("🚌").repeated(21).toUtf8() + "\nd\n",
                "3行目: チーム名「🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌🚌…」が長すぎます"},
        // A mark that turns the text round, and one for a private font's glyph.
        BadCase{"WritingDirectionOverride", QStringLiteral("a\nb\u202Ec\nc\nd\n").toUtf8(),
                "2行目: チーム名「b\uFFFDc」に表示できない文字があります"},
        BadCase{"PrivateUse", QStringLiteral("a\nb\nc\n\uE000\n").toUtf8(), "4行目"},
        BadCase{"Repeated", "a\nb\na\nd\n", "3行目"},
        BadCase{"ControlCharacter", "a\nb\x01\nc\nd\n", "2行目"},
        BadCase{"OpenQuote", "a\n\"b\nc\nd\n", "2行目"},
        BadCase{"AFormulaForASpreadsheet", "a\nb\n=HYPERLINK(\"x\")\nd\n",
                "3行目: チーム名の先頭に = + - @ は使えません。「=HYPERLINK(\"x\")」は"
                "表計算ソフトで式と見なされます。"},
        BadCase{"Undecodable", "a\nb\n\x81\nd\n", "文字コード"},
        // A second column, as of the team's letter before its name: it must not
        // end up inside the name (a record headed "A,赤組 位置").
        BadCase{"LetterAndName", QStringLiteral("A,赤組\nB,白組\nC,青組\nD,黄組\n").toUtf8(),
                "1行目: 項目が2つあります。1行にチーム名を1つだけ書いてください"},
        BadCase{"NoteAfterOneName", "a\nb,note,more\nc\nd\n", "2行目: 項目が3つ"},
        BadCase{"EmptySecondColumn", "a\nb\nc,\nd\n", "3行目: 項目が2つ"},
        BadCase{"QuotedNameAndASecondColumn", "a\n\"b, East\",x\nc\nd\n", "2行目: 項目が2つ"}),
    CaseName<BadCase>);

// A name of a million characters is quoted by its start alone, not echoed whole into the
// message box and the error output.
TEST(TeamNamesMessages, QuoteAShortStartOfAVeryLongName) {
    Names names = Letters;
    const QByteArray line(1'000'000, 'x');
    const QString error = ParseTeamNames("a\nb\n" + line + "\nd\n", names);
    EXPECT_THAT(
        error.toStdString(),
        HasSubstr("3行目: チーム名「" + std::string(MaxTeamNameLength, 'x') + "…」が長すぎます"));
    EXPECT_LT(error.size(), 200);
    EXPECT_EQ(names, Letters);
}

TEST(TeamNamesFile, MissingMeansTheLetters) {
    QTemporaryDir dir;
    Names names = Letters;
    EXPECT_EQ(ReadTeamNames(QDir(dir.path()), names), QString());
    EXPECT_EQ(names, Letters);
    // The same folder now gets the file, so the first result came from its absence and not from a
    // wrong path.
    WriteFile(QDir(dir.path()), TeamNamesFileName, "a\nb\nc\nd\n");
    EXPECT_EQ(ReadTeamNames(QDir(dir.path()), names), QString());
    EXPECT_EQ(names[3], QStringLiteral("d"));
}

}  // namespace
}  // namespace zentorra::testing
