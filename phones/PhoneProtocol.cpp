/*
 * Turns text frames from a phone into typed messages and builds the frames sent back.
 * ParsePhoneFrame bounds the size, parses the JSON and picks one parser by the kind; that parser
 * checks the set of keys first, then types, then ranges, and gives nothing at the first mismatch.
 * The builders go the other way, each handing an object to Compact. Nothing is kept between calls,
 * so they may come in any order.
 */
#include "phones/PhoneProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace zentorra::phones {

namespace {

// performance.now() counts from the page's load: a page open for longer than this is no phone.
constexpr double MaxPhoneMs = 1e10;
// The game's clock as a JSON number stays exact below 2^53.
constexpr double MaxServerMs = 9007199254740992.0;
constexpr int MinPhoneIdLength = 8;
constexpr int MaxPhoneIdLength = 64;

// Equal counts plus every listed key present leave no room for an extra one, as long as keys names
// none twice.
bool HasExactly(const QJsonObject& object, const QStringList& keys) {
    if (object.size() != keys.size()) {
        return false;
    }
    for (const QString& key : keys) {
        if (!object.contains(key)) {
            return false;
        }
    }
    return true;
}

std::optional<double> PhoneTime(const QJsonValue& value) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double ms = value.toDouble();
    // NaN fails every comparison, so the range tests alone would let it through. The upper bound
    // is about 115 days.
    if (!std::isfinite(ms) || ms < 0 || ms > MaxPhoneMs) {
        return std::nullopt;
    }
    return ms;
}

bool IsPhoneId(const QString& id) {
    if (id.size() < MinPhoneIdLength || id.size() > MaxPhoneIdLength) {
        return false;
    }
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<PhoneMessage> ParseJoin(const QJsonObject& object) {
    if (!HasExactly(object, {u"t"_qs, u"team"_qs, u"phone"_qs})) {
        return std::nullopt;
    }
    const QJsonValue team = object.value(u"team"_qs);
    const QJsonValue phone = object.value(u"phone"_qs);
    if (!team.isDouble() || !phone.isString()) {
        return std::nullopt;
    }
    const double number = team.toDouble();
    // Negated so that NaN is refused too. 2.0 passes as team 2, 1.5 differs from its floor and
    // fails; what is left fits the cast to int16_t.
    if (!(number >= 0 && number < TeamCount) || number != std::floor(number)) {
        return std::nullopt;
    }
    if (!IsPhoneId(phone.toString())) {
        return std::nullopt;
    }
    return JoinMessage{static_cast<int16_t>(number), phone.toString()};
}

std::optional<PhoneMessage> ParseSync(const QJsonObject& object) {
    if (!HasExactly(object, {u"t"_qs, u"s"_qs, u"c"_qs})) {
        return std::nullopt;
    }
    const QJsonValue server = object.value(u"s"_qs);
    const std::optional<double> phone = PhoneTime(object.value(u"c"_qs));
    if (!server.isDouble() || !phone) {
        return std::nullopt;
    }
    const double ms = server.toDouble();
    // Negative whole numbers pass; the bound on the magnitude keeps the cast to qint64 defined and
    // exact.
    if (!(std::fabs(ms) <= MaxServerMs) || ms != std::floor(ms)) {
        return std::nullopt;
    }
    return SyncReply{static_cast<qint64>(ms), *phone};
}

std::optional<PhoneMessage> ParsePress(const QJsonObject& object) {
    if (!HasExactly(object, {u"t"_qs, u"c"_qs})) {
        return std::nullopt;
    }
    const std::optional<double> phone = PhoneTime(object.value(u"c"_qs));
    if (!phone) {
        return std::nullopt;
    }
    return PressMessage{*phone};
}

// QJsonObject keeps its keys sorted, so fields leave in that order, not as the builders list them.
QString Compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString StateName(PhoneState state) {
    switch (state) {
        case PhoneState::Closed:
            return u"closed"_qs;
        case PhoneState::Open:
            return u"open"_qs;
        case PhoneState::Resting:
            return u"resting"_qs;
        case PhoneState::OtherFirst:
            return u"otherFirst"_qs;
        case PhoneState::First:
            return u"first"_qs;
        case PhoneState::Late:
            return u"late"_qs;
        case PhoneState::Checking:
            return u"checking"_qs;
    }
    // Reached only by a value outside the enumeration.
    return u"closed"_qs;
}

}  // namespace

std::optional<PhoneMessage> ParsePhoneFrame(const QString& frame) {
    // UTF-8 never takes fewer bytes than the text has UTF-16 units, so the first test refuses a
    // huge frame before converting it. The second counts real bytes: 200 kana are 200 units but
    // 600 bytes.
    if (frame.size() > MaxFrameBytes || frame.toUtf8().size() > MaxFrameBytes) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(frame.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue kind = object.value(u"t"_qs);
    // A missing or non-string kind equals none of these words and falls through to the refusal at
    // the end.
    if (kind == u"join"_qs) {
        return ParseJoin(object);
    }
    if (kind == u"sync"_qs) {
        return ParseSync(object);
    }
    if (kind == u"press"_qs) {
        return ParsePress(object);
    }
    return std::nullopt;
}

QString JoinedFrame(int16_t team) {
    return Compact({{u"t"_qs, u"joined"_qs}, {u"team"_qs, team}});
}

QString SyncFrame(qint64 serverMs) {
    return Compact({{u"t"_qs, u"sync"_qs}, {u"s"_qs, serverMs}});
}

// A name's position in the list is its team's number, so the order must be kept.
QString TeamsFrame(const std::array<QString, TeamCount>& names) {
    QJsonArray list;
    for (const QString& name : names) {
        list.append(name);
    }
    return Compact({{u"t"_qs, u"teams"_qs}, {u"names"_qs, list}});
}

QString StateFrame(const TeamOnPhone& team) {
    // A firstTeam out of range is sent as null rather than left out, so a state frame has the same
    // four fields in every state.
    const bool hasFirst = team.firstTeam >= 0 && team.firstTeam < TeamCount;
    return Compact({{u"t"_qs, u"state"_qs},
                    {u"state"_qs, StateName(team.state)},
                    {u"first"_qs, hasFirst ? QJsonValue(team.firstTeam) : QJsonValue()},
                    {u"lateMs"_qs, team.lateByMs}});
}

QString RemovedFrame() {
    return Compact({{u"t"_qs, u"removed"_qs}});
}

}  // namespace zentorra::phones
