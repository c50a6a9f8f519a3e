#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"

#include "FieldReader.h"
#include "TextDecoding.h"

namespace zentorra {
namespace {

using testing::CaseName;

using ::testing::ElementsAreArray;

std::vector<std::string> AllFields(const QString& text) {
    std::vector<std::string> fields;
    FieldReader reader(text);
    while (std::optional<Field> field = reader.Next()) {
        fields.push_back(field->text.toStdString());
    }
    return fields;
}

struct ReaderCase {
    const char* name;
    const char* text;
    std::vector<std::string> fields;
};

class FieldReaderTable : public ::testing::TestWithParam<ReaderCase> {};

// Commas and every kind of line end close a field; quotes protect commas and line ends.
TEST_P(FieldReaderTable, ReadsTheFieldsOfTheText) {
    EXPECT_THAT(AllFields(QString::fromUtf8(GetParam().text)), ElementsAreArray(GetParam().fields));
}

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

struct DecodingCase {
    const char* name;
    QByteArray bytes;
    std::optional<QString> text;
};

class DecodingTable : public ::testing::TestWithParam<DecodingCase> {};

// Code page 932 unless the file is UTF-8; a file that is neither is refused.
TEST_P(DecodingTable, DecodesOrRefusesTheBytes) {
    EXPECT_EQ(DecodeDataText(GetParam().bytes), GetParam().text);
}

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
