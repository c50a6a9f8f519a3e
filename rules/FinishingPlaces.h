#pragma once

#include <array>

#include "GameState.h"

namespace zentorra {

// A team that an adjustment took off the goal has not finished after all: it races again, the
// teams that finished after it move up one place, and the count of finishers drops by one.
// Returns the teams whose finish was taken back.
std::array<bool, TeamCount> TakeBackFinishesOffTheGoal(GameState& state);

}  // namespace zentorra
