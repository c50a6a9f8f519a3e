#include "FinishingPlaces.h"

namespace zentorra {

std::array<bool, TeamCount> TakeBackFinishesOffTheGoal(GameState& state) {
    std::array<bool, TeamCount> released{};
    // The latest finisher first, so that the places of the others close up one at a time.
    for (int32_t place = TeamCount; place >= 1; --place) {
        for (int team = 0; team < TeamCount; ++team) {
            if (state.finishOrder[team] != place || state.teamPos[team] == GoalStop) {
                continue;
            }
            state.finishOrder[team] = NotFinished;
            for (int32_t& other : state.finishOrder) {
                if (other != NotFinished && other > place) {
                    --other;
                }
            }
            --state.finishedCount;
            released[team] = true;
        }
    }
    return released;
}

}  // namespace zentorra
