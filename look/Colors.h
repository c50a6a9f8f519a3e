#pragma once

#include <QColor>

#include <array>
#include <cstdint>

namespace zentorra::screens {

// The game's colours, in one place for the board, its windows and the pictures of the results.
// They are written as in the window tables, in the BGR notation &H00BBGGRR&.

// A colour in the BGR notation of the window tables, &H00BBGGRR&.
inline QColor FromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Named colours of the window tables.
inline constexpr uint32_t BgrBlack = 0x00000000;
inline constexpr uint32_t BgrWhite = 0x00FFFFFF;
inline constexpr uint32_t BgrGrey = 0x00808080;
inline constexpr uint32_t BgrSilver = 0x00C0C0C0;
inline constexpr uint32_t BgrRed = 0x000000FF;
inline constexpr uint32_t BgrYellow = 0x0000FFFF;
inline constexpr uint32_t BgrGreen = 0x0000FF00;
inline constexpr uint32_t BgrDarkGreen = 0x00008000;
inline constexpr uint32_t BgrBlue = 0x00FF0000;
inline constexpr uint32_t BgrCyan = 0x00FFFF00;

// The teams' colours, A..D, as their buses and map markers show them.
inline constexpr std::array<uint32_t, 4> BgrTeams{BgrRed, BgrYellow, BgrGreen, BgrBlue};

// The colour of team 0..3.
inline QColor TeamColor(int team) {
    return FromBgr(BgrTeams.at(static_cast<size_t>(team)));
}

}  // namespace zentorra::screens
