// The phones' frames: what is taken, and that anything else is refused whole.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "phones/PhoneProtocol.h"

namespace zentorra::phones {
namespace {

// The three frames also vary in form: the sync has its keys in another order, and the press has
// spaces around the object.
TEST(PhoneProtocol, TakesEachKindWithItsFields) {
    const auto join = ParsePhoneFrame(uR"({"t":"join","team":3,"phone":"abcDEF12_-xy"})"_qs);
    // The kind is asserted first, because std::get throws when the variant holds another one.
    ASSERT_TRUE(join && std::holds_alternative<JoinMessage>(*join));
    EXPECT_EQ(std::get<JoinMessage>(*join).team, 3);
    EXPECT_EQ(std::get<JoinMessage>(*join).phone, u"abcDEF12_-xy"_qs);

    const auto sync = ParsePhoneFrame(uR"({"c":1234.5678,"s":987654321012,"t":"sync"})"_qs);
    ASSERT_TRUE(sync && std::holds_alternative<SyncReply>(*sync));
    // This value needs more than 32 bits, so a narrower field on the way would change it.
    EXPECT_EQ(std::get<SyncReply>(*sync).serverMs, 987654321012);
    EXPECT_DOUBLE_EQ(std::get<SyncReply>(*sync).phoneMs, 1234.5678);

    // Zero is the lowest time taken; the refused frames below include -1.
    const auto press = ParsePhoneFrame(uR"( {"t":"press","c":0} )"_qs);
    ASSERT_TRUE(press && std::holds_alternative<PressMessage>(*press));
    EXPECT_DOUBLE_EQ(std::get<PressMessage>(*press).phoneMs, 0.0);
}

// Each parameter is UTF-16 text read up to its terminating zero.
class RefusedFrame : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(RefusedFrame, IsNoMessage) {
    EXPECT_FALSE(ParsePhoneFrame(QString::fromUtf16(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(
    PhoneProtocol, RefusedFrame,
    ::testing::Values(
        // Not one JSON object.
        u"", u"null", u"[]", u"\"join\"", uR"({"t":"press","c":1)",
        uR"({"t":"press","c":1} {"t":"press","c":2})",
        // Kinds it does not know, or none.
        uR"({"t":"state","c":1})", uR"({"t":"JOIN","team":0,"phone":"abcdefgh"})", uR"({"c":1})",
        uR"({"t":7,"c":1})",
        // Fields missing, extra or of the wrong type.
        uR"({"t":"join","team":0})", uR"({"t":"join","team":0,"phone":"abcdefgh","x":1})",
        uR"({"t":"join","team":"0","phone":"abcdefgh"})",
        uR"({"t":"join","team":0,"phone":12345678})", uR"({"t":"press","c":"1"})",
        uR"({"t":"press","c":null})", uR"({"t":"sync","s":"5","c":1})", uR"({"t":"press"})",
        uR"({"t":"press","c":1,"team":2})",
        // A team out of range or no whole number.
        uR"({"t":"join","team":4,"phone":"abcdefgh"})",
        uR"({"t":"join","team":-1,"phone":"abcdefgh"})",
        uR"({"t":"join","team":1.5,"phone":"abcdefgh"})",
        uR"({"t":"join","team":1e300,"phone":"abcdefgh"})",
        // A phone id too short, too long, or of other characters.
        uR"({"t":"join","team":0,"phone":"abc"})",
        uR"({"t":"join","team":0,"phone":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
        uR"({"t":"join","team":0,"phone":"abcd efgh"})",
        uR"({"t":"join","team":0,"phone":"abcdéfgh"})",
        // Times that are not finite, negative, or beyond any page's lifetime.
        uR"({"t":"press","c":1e999})", uR"({"t":"press","c":-1})", uR"({"t":"press","c":1e11})",
        uR"({"t":"sync","s":1.5,"c":1})", uR"({"t":"sync","s":1e300,"c":1})",
        uR"({"t":"sync","s":1,"c":-0.5})"));

TEST(PhoneProtocol, RefusesAFrameOverTheSizeEvenIfWellFormed) {
    // Spaces after the object are valid JSON, so padding changes the size of the frame and nothing
    // else.
    const QString padding(MaxFrameBytes, u' ');
    const QString within = uR"({"t":"press","c":1})"_qs;
    // The frame is plain ASCII, so its length in characters is its length in bytes: this one is
    // exactly MaxFrameBytes long, and the next is one byte longer.
    EXPECT_TRUE(ParsePhoneFrame(within + padding.left(MaxFrameBytes - within.size())));
    EXPECT_FALSE(ParsePhoneFrame(within + padding.left(MaxFrameBytes - within.size() + 1)));
    // Counted in bytes as sent: 200 three-byte characters are 600 bytes.
    const QString wide = uR"({"t":"join","team":0,"phone":"abcdefgh")"_qs + QString(200, u'あ');
    EXPECT_FALSE(ParsePhoneFrame(wide));
}

// Text that does not parse gives an empty object, whose missing values read as 0 or an empty
// string, so the comparisons below fail instead of crashing.
QJsonObject Json(const QString& frame) {
    return QJsonDocument::fromJson(frame.toUtf8()).object();
}

// The frames are parsed back instead of compared as text, so the order of keys and the spacing are
// free to change.
TEST(PhoneProtocol, BuildsTheGamesFrames) {
    EXPECT_EQ(Json(SyncFrame(1234567890123)).value(u"s"_qs).toInteger(), 1234567890123);
    EXPECT_EQ(Json(JoinedFrame(2)).value(u"team"_qs).toInt(), 2);
    EXPECT_EQ(Json(RemovedFrame()).value(u"t"_qs).toString(), u"removed"_qs);

    // The second name holds quotation marks: put into the frame unescaped, they would end the
    // string early and the frame would not parse.
    const QJsonObject teams = Json(TeamsFrame({u"赤組"_qs, u"\"B\""_qs, u"C"_qs, u"D"_qs}));
    EXPECT_EQ(teams.value(u"names"_qs).toArray().at(0).toString(), u"赤組"_qs);
    EXPECT_EQ(teams.value(u"names"_qs).toArray().at(1).toString(), u"\"B\""_qs);

    const QJsonObject late = Json(StateFrame({PhoneState::Late, 1, 66}));
    EXPECT_EQ(late.value(u"state"_qs).toString(), u"late"_qs);
    EXPECT_EQ(late.value(u"first"_qs).toInt(), 1);
    EXPECT_EQ(late.value(u"lateMs"_qs).toInt(), 66);
    // With no first team the key must be there and hold null. A missing key reads as undefined,
    // for which isNull is false, so leaving it out fails here as well.
    EXPECT_TRUE(Json(StateFrame({PhoneState::Open, NoTeam, 0})).value(u"first"_qs).isNull());
}

}  // namespace
}  // namespace zentorra::phones
