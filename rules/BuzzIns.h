#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

#include "state/GameState.h"

namespace zentorra {

// A team key that came while a team was already selected: ignored, and noted with the time since
// the first buzz of the selection.
struct LateBuzz {
    int16_t team = NoTeam;
    qint64 afterMs = 0;
    bool operator==(const LateBuzz&) const = default;
};

// How long after the first key a late one came, as the console and the record show it: seconds
// to the thousandth, so that keys a few milliseconds apart still show which came first
// ("0.085秒後").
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
};

// Later keys kept of one selection: more than a buzzer system sends in a question, few enough
// that a key held down or a jammed buzzer cannot fill memory.
inline constexpr std::size_t MostLateBuzzes = 16;

// The lock-out of the first buzz: the keys of a buzzer system that has none of its own. Once a
// team is selected, every further team key is ignored and noted, until the question closes or
// the selection is dropped.
class FirstBuzz {
  public:
    // A team was selected with none selected before, at a time in milliseconds.
    void Begin(int16_t team, int32_t question, qint64 atMs);
    // A team key came while a team was selected.
    void NoteLater(int16_t team, qint64 atMs);
    const BuzzRecord& Record() const { return record_; }

  private:
    BuzzRecord record_;
    qint64 firstAtMs_ = 0;
};

}  // namespace zentorra
