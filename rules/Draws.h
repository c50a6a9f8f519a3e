#pragma once

#include "GameState.h"

namespace zentorra {

// Number of faces of the die a team rolls with the given status: only the exact statuses change
// it, a carried one counts as none.
int16_t DiceMaxFor(int16_t status);

// The face a number r in [0, 1) gives on a die of diceMax faces: 1..diceMax.
int16_t DiceFace(double r, int16_t diceMax);

// The card a number r in [0, 1) draws: r × 100 is compared with the cumulative thresholds, and
// the scan stops at the first card whose successor's threshold exceeds it.
int16_t DrawCard(const GameState& state, double r);

}  // namespace zentorra
