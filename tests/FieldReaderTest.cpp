/*
 * Checks the path of a data file from bytes to values: DecodeDataText turns bytes into text or
 * refuses them, FieldReader splits text into fields, and ReadInteger and ReadDecimal turn a
 * field's text into a number. Each stage is tested alone, mostly through tables of named cases. An
 * empty optional has two meanings here: from Next it is the end of the text, from the decoder and
 * the number readers it is a refusal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"

#include "files/FieldReader.h"
#include "files/TextDecoding.h"

namespace zentorra {
namespace {

using testing::CaseName;

using ::testing::ElementsAreArray;

// Drains a reader by calling Next until it returns nothing, keeping only the text of each field.
// An empty field is still a Field, so it does not end the loop.
std::vector<std::string> AllFields(const QString& text) {
    std::vector<std::string> fields;
    FieldReader reader(text);
    while (std::optional<Field> field = reader.Next()) {
        fields.push_back(field->text.toStdString());
    }
    return fields;
}

struct ReaderCase {
    // Labels the case in the test's name; googletest wants such names unique within a suite and
    // made of letters, digits and underscores only.
    const char* name;
    // Read as UTF-8 up to the first NUL, so a case here cannot hold a NUL character.
    const char* text;
    std::vector<std::string> fields;
};

class FieldReaderTable : public ::testing::TestWithParam<ReaderCase> {};

// Commas and every kind of line end close a field; quotes protect commas and line ends.
TEST_P(FieldReaderTable, ReadsTheFieldsOfTheText) {
    EXPECT_THAT(AllFields(QString::fromUtf8(GetParam().text)), ElementsAreArray(GetParam().fields));
}

// A comma promises another field, a line end does not: "a," gives "a" and an empty field, while
// "a,b\r\n" gives just two. In "a,\r\nb" the line end closes the empty field after the comma, but
// a line end on a blank line closes nothing. Blanks are dropped outside quotes and kept inside
// them. An unclosed quote is no error: it takes the rest of the text, commas included.
INSTANTIATE_TEST_SUITE_P(
    FieldSyntax, FieldReaderTable,
    ::testing::Values(
        ReaderCase{"CommasSeparate", "a,b,c", {"a", "b", "c"}},
        ReaderCase{"CrLfEndsAField", "a,b\r\nc,d\r\n", {"a", "b", "c", "d"}},
        ReaderCase{"LfEndsAField", "a,b\nc,d\n", {"a", "b", "c", "d"}},
        ReaderCase{"LoneCrEndsAField", "a,b\rc,d\r", {"a", "b", "c", "d"}},
        ReaderCase{"FieldsAreCountedNotLines", "a\r\nb,c,d\r\ne", {"a", "b", "c", "d", "e"}},
        ReaderCase{"QuotedCommaStaysInTheText", "\"東京,新宿\",x", {"東京,新宿", "x"}},
        ReaderCase{"QuotesAreNotPartOfTheValue", "\"abc\"\r\n12", {"abc", "12"}},
        ReaderCase{"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
        ReaderCase{"QuotedLineEndStaysInTheText", "\"a\r\nb\",c", {"a\r\nb", "c"}},
        ReaderCase{"EmptyFieldBetweenCommas", "a,,b", {"a", "", "b"}},
        ReaderCase{"EmptyFieldBeforeLineEnd", "a,\r\nb", {"a", "", "b"}},
        ReaderCase{"EmptyFieldAtTheEnd", "a,", {"a", ""}},
        ReaderCase{"BlankLinesAreSkipped", "a\r\n\r\n\n\rb", {"a", "b"}},
        ReaderCase{"SpacesAroundAFieldAreDropped", " 12 ,\t3 ", {"12", "3"}},
        ReaderCase{"SpacesInsideQuotesStay", " \" x \" ,y", {" x ", "y"}},
        ReaderCase{"UnclosedQuoteRunsToTheEnd", "\"abc,def", {"abc,def"}},
        ReaderCase{"EmptyText", "", {}}),
    CaseName<ReaderCase>);

TEST(FieldReader, GivesTheLineOnWhichEachFieldBegins) {
    FieldReader reader(u"a\r\n\"b\r\nc\",d\ne");
    std::vector<int> lines;
    while (std::optional<Field> field = reader.Next()) {
        lines.push_back(field->line);
    }
    EXPECT_THAT(lines, ElementsAreArray({1, 2, 3, 4}));
}

// What a field held as it stood in the file, for a reader that must see its quotes and blanks.
TEST(FieldReader, KeepsEachFieldAsItStands) {
    // The raw form keeps blanks and quotes that the text form drops, but not the comma or line end
    // that closed the field. The blank line yields no field, and the last comma yields an empty
    // one.
    FieldReader reader(u" 12 ,\"24\"\r\n\r\n+3,");
    std::vector<std::string> raw;
    while (std::optional<Field> field = reader.Next()) {
        raw.push_back(field->raw.toStdString());
    }
    EXPECT_THAT(raw, ElementsAreArray({" 12 ", "\"24\"", "+3", ""}));
}

struct NumberCase {
    const char* name;
    // A QString rather than a C string, because two cases contain a NUL character, which would cut
    // a C string short and make "3" plus NUL look like a plain 3.
    QString text;
    // Empty where the text is no integer, which includes every text with a point, even "5.", and
    // digits too large for an int.
    std::optional<int> integer;
    std::optional<double> decimal;
};

class NumberFields : public ::testing::TestWithParam<NumberCase> {};

// A number is an optional minus sign and digits, a decimal with at most one point among them;
// anything else is no number at all.
TEST_P(NumberFields, ReadOnlyAMinusSignDigitsAndAPoint) {
    EXPECT_EQ(ReadInteger(GetParam().text), GetParam().integer);
    // Negative zero equals zero in this comparison, so the MinusZero case does not check the sign
    // of the result.
    EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().decimal);
}

// Blanks and quotes are refused here because the field reader has already taken them off a field's
// text. 99999999999 exceeds the largest 32-bit int, 2147483647, so it is refused as an integer but
// read as a decimal. Digits count only in their ASCII form; full-width ones are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFields,
    ::testing::Values(
        NumberCase{"Digits", QStringLiteral("24"), 24, 24.0},
        NumberCase{"Negative", QStringLiteral("-5"), -5, -5.0},
        NumberCase{"MinusZero", QStringLiteral("-0"), 0, -0.0},
        NumberCase{"LeadingZeros", QStringLiteral("007"), 7, 7.0},
        NumberCase{"Decimal", QStringLiteral("12.5"), std::nullopt, 12.5},
        NumberCase{"PointFirst", QStringLiteral(".5"), std::nullopt, 0.5},
        NumberCase{"PointLast", QStringLiteral("5."), std::nullopt, 5.0},
        NumberCase{"Empty", QString(), std::nullopt, std::nullopt},
        NumberCase{"MinusAlone", QStringLiteral("-"), std::nullopt, std::nullopt},
        NumberCase{"PointAlone", QStringLiteral("."), std::nullopt, std::nullopt},
        NumberCase{"PlusSign", QStringLiteral("+24"), std::nullopt, std::nullopt},
        NumberCase{"Quoted", QStringLiteral("\"24\""), std::nullopt, std::nullopt},
        NumberCase{"TrailingText", QStringLiteral("24abc"), std::nullopt, std::nullopt},
        NumberCase{"Blanks", QStringLiteral(" 24"), std::nullopt, std::nullopt},
        NumberCase{"NulInside", QStringLiteral("2") + QChar(0) + QStringLiteral("4"), std::nullopt,
                   std::nullopt},
        NumberCase{"NulAtTheEnd", QStringLiteral("3") + QChar(0), std::nullopt, std::nullopt},
        NumberCase{"TwoMinusSigns", QStringLiteral("--5"), std::nullopt, std::nullopt},
        NumberCase{"TwoPoints", QStringLiteral("1.2.3"), std::nullopt, std::nullopt},
        NumberCase{"Exponent", QStringLiteral("1e2"), std::nullopt, std::nullopt},
        NumberCase{"Hexadecimal", QStringLiteral("0x10"), std::nullopt, std::nullopt},
        NumberCase{"FullWidthDigits", QStringLiteral("２４"), std::nullopt, std::nullopt},
        NumberCase{"Infinity", QStringLiteral("inf"), std::nullopt, std::nullopt},
        NumberCase{"BeyondAnInt", QStringLiteral("99999999999"), std::nullopt, 99999999999.0}),
    CaseName<NumberCase>);

struct DecodingCase {
    const char* name;
    QByteArray bytes;
    // Empty when the bytes must be refused as a whole; no partly decoded text is expected.
    std::optional<QString> text;
};

class DecodingTable : public ::testing::TestWithParam<DecodingCase> {};

// Code page 932 unless the file is UTF-8; a file that is neither is refused.
TEST_P(DecodingTable, DecodesOrRefusesTheBytes) {
    EXPECT_EQ(DecodeDataText(GetParam().bytes), GetParam().text);
}

// A byte order mark settles the encoding: the bytes 82 A0 are あ in code page 932, yet after the
// mark they are refused as bad UTF-8 instead of being tried as code page 932. Without a mark,
// valid UTF-8 is still recognised. A lead byte such as 82 needs a fitting second byte, so it is
// refused both at the end of the data and before a space.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodingTable,
    ::testing::Values(DecodingCase{"Ascii", QByteArray("STOP,1"), QStringLiteral("STOP,1")},
                      // あ, the wave dash that Windows maps to U+FF5E, and the circled digit one.
                      DecodingCase{"CodePage932", QByteArray("\x82\xA0\x81\x60\x87\x40"),
                                   QString::fromUtf8("あ\uFF5E\u2460")},
                      DecodingCase{"CodePage932Kanji", QByteArray("\x8D\x82\x88\xE4\x8C\xCB"),
                                   QString::fromUtf8("高井戸")},
                      DecodingCase{"Utf8WithByteOrderMark", QByteArray("\xEF\xBB\xBF\xE9\xAB\x98"),
                                   QString::fromUtf8("高")},
                      DecodingCase{"Utf8WithoutByteOrderMark", QByteArray("\xE9\xAB\x98,1"),
                                   QString::fromUtf8("高,1")},
                      DecodingCase{"CodePage932CutOffAtTheEnd", QByteArray("abc\x82"),
                                   std::nullopt},
                      DecodingCase{"CodePage932BrokenPair", QByteArray("\x82\x20"), std::nullopt},
                      DecodingCase{"NeitherEncoding", QByteArray("\xFF\xFF"), std::nullopt},
                      DecodingCase{"ByteOrderMarkThenInvalidUtf8",
                                   QByteArray("\xEF\xBB\xBF\x82\xA0"), std::nullopt}),
    CaseName<DecodingCase>);

}  // namespace
}  // namespace zentorra
