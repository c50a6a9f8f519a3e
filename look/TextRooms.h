#pragma once

#include <array>

namespace zentorra::screens {

// The room that the board and its windows give the texts of the course and the cards, and the
// widths of the game's font there: the board lays its boxes out from these, and the course tool
// checks from the same numbers that every text shows whole.

// Twips per pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;

// Below this size a text can no longer be read across a room; it is not made smaller, neither to
// fit its box nor to take fewer lines.
inline constexpr int SmallestTextPixels = 8;

// A box that shows a text of the course or the cards: its width in twips, the pixels of its
// border kept clear on each side, and the twips at its right that the next box covers.
struct TextRoom {
    int width = 0;
    int border = 0;
    int covered = 0;
};

// The pixels a box leaves its text at the designed size, inside its border and short of the part
// the next box covers.
constexpr int RoomPixels(const TextRoom& room) {
    return (room.width - room.covered) / TwipsPerPixel - 2 * room.border;
}

// The road strip of a team panel: boxes 735 twips wide, 720 apart, so that each covers the last
// pixel of the one before; a stop's label lies over its box.
inline constexpr int RoadSlotPitch = 720;
inline constexpr int RoadBoxWidth = 735;
inline constexpr TextRoom RoadLabelRoom{
    .width = RoadBoxWidth, .border = 1, .covered = RoadBoxWidth - RoadSlotPitch};
// The narrowest box that shows a stop's name: the adjustment window's, beside the position.
inline constexpr TextRoom StopNameRoom{.width = 1215, .border = 1};
// The card window's title line.
inline constexpr TextRoom CardTitleRoom{.width = 5175, .border = 1};

// The advance of each printable ASCII character (space to tilde) in the game's font, IPA P Gothic
// standing in, at SmallestTextPixels, in hundredths of a pixel: Latin letters, digits and signs
// are proportional, from 1.53 (') to 7.42 (W) pixels, mostly wider than the half of a full-width
// character that a terminal gives them.
inline constexpr std::array<int, 95> SmallestAsciiAdvance{
    216, 238, 270, 503, 503, 680, 555, 153, 266, 266, 295, 503, 211, 286, 211, 400,  // space to /
    503, 503, 503, 503, 503, 503, 503, 503, 503, 503, 255, 255, 503, 503, 503, 441,  // 0 to ?
    714, 509, 527, 580, 605, 475, 456, 602, 600, 231, 303, 516, 420, 720, 608, 638,  // @ to O
    497, 638, 517, 467, 478, 597, 509, 742, 548, 495, 512, 239, 503, 239, 400, 400,  // P to _
    400, 439, 498, 434, 498, 455, 244, 444, 484, 216, 216, 414, 216, 697, 483, 483,  // ` to o
    497, 497, 295, 369, 277, 483, 388, 602, 391, 394, 378, 262, 159, 262, 400};      // p to ~
// A full-width character takes the whole size, a half-width one (katakana) half of it.
inline constexpr int SmallestFullWidthAdvance = SmallestTextPixels * 100;
inline constexpr int SmallestHalfWidthAdvance = SmallestFullWidthAdvance / 2;

}  // namespace zentorra::screens
