/*
 * Copies the game's changeable values out of the state and back, leaving the course, cards,
 * selected team and standings alone.
 */
#include "state/GameSnapshot.h"

namespace zentorra {

GameSnapshot TakeSnapshot(const GameState& state, const std::array<bool, TeamCount>& teamButtons) {
    // The values follow the order of GameSnapshot's members.
    return {state.questionCount, state.teams, state.finishedCount, teamButtons};
}

void RestoreSnapshot(const GameSnapshot& snapshot, GameState& state) {
    state.questionCount = snapshot.questionCount;
    state.teams = snapshot.teams;
    state.finishedCount = snapshot.finishedCount;
}

}  // namespace zentorra
