#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

#include "state/GameState.h"

namespace zentorra {

// Where a buzz came from: a buzzer key on the PC, a team's phone, or the quiz master's click on
// a team's button.
enum class BuzzSource : int8_t { Key, Phone, Button };

// The source as the console and the record name it: "（キー）", "（スマホ）"; a click is named
// by nothing.
QString SourceInWords(BuzzSource source);

// A team's buzz, stamped on the game clock with when it was pressed (not when it was handled).
struct BuzzIn {
    int16_t team = NoTeam;
    qint64 atMs = 0;
    BuzzSource source = BuzzSource::Key;
    bool operator==(const BuzzIn&) const = default;
};

// A team key that came while a team was already selected: ignored, and noted with the time since
// the first buzz of the selection, both taken when they were pressed.
struct LateBuzz {
    int16_t team = NoTeam;
    qint64 afterMs = 0;
    BuzzSource source = BuzzSource::Key;
    bool operator==(const LateBuzz&) const = default;
};

// How long after the first key a late one came, as the console and the record show it: seconds
// to the thousandth, so that keys a few milliseconds apart still show which came first
// ("+0.085秒"). A phone's press that reached the game only after the selection may have been
// pressed before the first: it shows with a minus ("-0.020秒").
QString LateBy(const LateBuzz& buzz);

// Who buzzed first in a question and which team keys came after it, as the quiz master may be
// asked "who was first?".
struct BuzzRecord {
    // The number of the question, from 1, or 0 before the first buzz of the game.
    int32_t question = 0;
    // The team selected first; a click moving the selection later does not change it.
    int16_t first = NoTeam;
    // The keys that came after it while a team was selected, in their order; the first
    // MostLateBuzzes of them, and how many more came.
    std::vector<LateBuzz> later;
    int moreLater = 0;
    // How the first team was selected.
    BuzzSource firstSource = BuzzSource::Button;
};

// Later keys kept of one selection: more than a buzzer system sends in a question, few enough
// that a key held down or a jammed buzzer cannot fill memory.
inline constexpr std::size_t MostLateBuzzes = 16;

// The lock-out of the first buzz: the keys of a buzzer system that has none of its own. Once a
// team is selected, every further team key is ignored and noted, until the question closes or
// the selection is dropped.
class FirstBuzz {
  public:
    // A team was selected with none selected before, pressed at a time in milliseconds.
    void Begin(int16_t team, int32_t question, qint64 atMs, BuzzSource source);
    // A team's buzz came while a team was selected.
    void NoteLater(const BuzzIn& buzz);
    const BuzzRecord& Record() const { return record_; }

  private:
    BuzzRecord record_;
    qint64 firstAtMs_ = 0;
};

}  // namespace zentorra
