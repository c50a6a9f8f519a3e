#pragma once

#include <array>

#include "state/GameState.h"

namespace zentorra {

// The game as a step can change it, at one moment: what a step taken back returns to, and what
// the backup keeps. The team buttons are the board's as the rules last set them.
struct GameSnapshot {
    int16_t questionCount = 0;
    std::array<TeamRecord, TeamCount> teams{};
    // Number of teams that have reached the goal.
    int16_t finishedCount = 0;
    // Whether each team's button was enabled.
    std::array<bool, TeamCount> teamButtons{true, true, true, true};

    bool operator==(const GameSnapshot&) const = default;
};

// The values of the state a snapshot keeps, with the team buttons given.
GameSnapshot TakeSnapshot(const GameState& state, const std::array<bool, TeamCount>& teamButtons);
// Puts a snapshot's values back into the state; the buttons are the caller's to set.
void RestoreSnapshot(const GameSnapshot& snapshot, GameState& state);

}  // namespace zentorra
