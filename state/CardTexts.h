#pragma once

#include <QString>

#include <cstdint>

#include "state/GameState.h"

namespace zentorra {

// The instruction printed on card 0..15, shown once the card has been drawn. Cards 3 and 9 have
// two lines, separated by CR LF.
QString CardInstruction(int16_t card);

// The name of a dice status as the team panel shows it ("カメのろい"), empty for none.
QString StatusName(DiceStatus status);

}  // namespace zentorra
