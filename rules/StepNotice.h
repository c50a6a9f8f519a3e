#pragma once

#include <cstdint>
#include <functional>

#include "state/GameState.h"

namespace zentorra {

// What a step of the quiz master that has just finished did.
enum class StepEvent {
    BuzzIn,         // a team was selected to answer, by its button or its key
    LateBuzz,       // a key came while a team was selected: it was only noted
    Cancel,         // the selection was dropped; the question stays open
    Thru,           // nobody answered: the question closed
    WrongAnswer,    // the selected team answered wrongly: the question closed
    CorrectAnswer,  // the selected team rolled and moved: the question closed
    Adjustment,     // a correction in the adjustment window changed the game
    Undo            // the last step was taken back
};

// The one notice the rules give when a step has finished: the game's state, its record, its
// backup and what Ctrl+Z would take back all stand as the step left them.
struct StepNotice {
    StepEvent event = StepEvent::Thru;
    // The question the step belongs to: the one under way for a buzz-in, a late key or a cancel,
    // the one closed for a closing step, the question count after an adjustment, and for an undo
    // the question of the step taken back.
    int16_t question = 0;
    // The team of the step: the one selected, dropped, answering or keying late; NoTeam for THRU
    // and an adjustment, and for an undo the team that had answered in the step taken back.
    int16_t team = NoTeam;

    bool operator==(const StepNotice&) const = default;
};

// Who hears the notices: the console, the results, later a server for the teams' phones.
using StepListener = std::function<void(const StepNotice&)>;

}  // namespace zentorra
