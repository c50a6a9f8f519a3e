#pragma once

#include "widgets/Geometry.h"

namespace zentorra::screens {

// The board's designed client area, in twips.
inline constexpr int BoardWidth = 9480;
inline constexpr int BoardHeight = 6795;

// Road strip of a team panel: 13 boxes 720 twips apart, 735 × 255 at top 960; the buses,
// 1440 × 480, stand directly above at top 480.
inline constexpr int RoadSlots = 13;
inline constexpr int SlotPitch = RoadSlotPitch;
inline constexpr TwipRect RoadBox{0, 960, RoadBoxWidth, 255};
inline constexpr TwipRect BusImage{0, 480, 1440, 480};

}  // namespace zentorra::screens
