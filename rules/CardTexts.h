#pragma once

#include <QString>

#include <cstdint>

namespace zentorra {

// The instruction printed on card 0..15, shown once the card has been drawn. Cards 3 and 9 have
// two lines, separated by CR LF.
QString CardInstruction(int16_t card);

}  // namespace zentorra
