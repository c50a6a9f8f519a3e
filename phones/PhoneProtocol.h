#pragma once

// The messages between the game and the buzzer page on a phone: JSON text frames, one object
// each, with its kind in "t".
//
// Phone to game:
//   {"t":"join","team":0..3,"phone":"<8-64 of A-Z a-z 0-9 _ ->"}   join a team (again, to change)
//   {"t":"sync","s":<the game's ms, echoed>,"c":<performance.now()>}  answer to a sync
//   {"t":"press","c":<performance.now() when the button went down>}
// Game to phone:
//   {"t":"joined","team":n}  {"t":"sync","s":ms}  {"t":"teams","names":[4 strings]}
//   {"t":"state","state":"open"|...,"first":n|null,"lateMs":ms}  {"t":"removed"}
//
// Anything else from a phone is refused whole: other kinds, missing, extra or mistyped fields,
// a team out of range, numbers that are not finite or out of range, and frames over
// MaxFrameBytes.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "state/GameState.h"

namespace zentorra::phones {

// The longest frame a phone may send; its longest real frame (a join) is under 100 bytes.
inline constexpr int MaxFrameBytes = 512;

// What a team's phones show.
enum class PhoneState { Closed, Open, Resting, OtherFirst, First, Late, Checking };
struct TeamOnPhone {
    PhoneState state = PhoneState::Closed;
    int16_t firstTeam = NoTeam;  // the team that was first, for OtherFirst and Late
    qint64 lateByMs = 0;         // for Late
};

struct JoinMessage {
    int16_t team;
    QString phone;
};
struct SyncReply {
    qint64 serverMs;  // the game's time the sync carried, echoed
    double phoneMs;   // the phone's monotonic clock when it answered
};
struct PressMessage {
    double phoneMs;  // the phone's monotonic clock when the button went down
};
using PhoneMessage = std::variant<JoinMessage, SyncReply, PressMessage>;

// The message of one text frame from a phone, or nothing when the frame is not one.
std::optional<PhoneMessage> ParsePhoneFrame(const QString& frame);

QString JoinedFrame(int16_t team);
QString SyncFrame(qint64 serverMs);
QString TeamsFrame(const std::array<QString, TeamCount>& names);
QString StateFrame(const TeamOnPhone& team);
QString RemovedFrame();

}  // namespace zentorra::phones
