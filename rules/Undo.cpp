#include "Undo.h"

namespace zentorra {

GameSnapshot TakeSnapshot(const GameState& state, const std::array<bool, TeamCount>& teamButtons) {
    GameSnapshot snapshot;
    snapshot.teamPos = state.teamPos;
    snapshot.teamRest = state.teamRest;
    snapshot.teamStatus = state.teamStatus;
    snapshot.teamGold = state.teamGold;
    snapshot.questionCount = state.questionCount;
    snapshot.finishOrder = state.finishOrder;
    snapshot.finishedCount = state.finishedCount;
    snapshot.teamButtons = teamButtons;
    return snapshot;
}

void RestoreSnapshot(const GameSnapshot& snapshot, GameState& state) {
    state.teamPos = snapshot.teamPos;
    state.teamRest = snapshot.teamRest;
    state.teamStatus = snapshot.teamStatus;
    state.teamGold = snapshot.teamGold;
    state.questionCount = snapshot.questionCount;
    state.finishOrder = snapshot.finishOrder;
    state.finishedCount = snapshot.finishedCount;
}

}  // namespace zentorra
