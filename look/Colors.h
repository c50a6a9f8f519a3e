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

// The caption band over a window shown on the stage, as a title bar would draw it: dark blue.
inline constexpr uint32_t BgrStageCaption = 0x00800000;

// The pictures of the results: the background of the places, and the chart's background and
// grid, dark so that every team's colour stands out on them.
inline constexpr uint32_t BgrResultsBack = 0x00100808;
inline constexpr uint32_t BgrChartBack = 0x00201010;
inline constexpr uint32_t BgrChartGrid = 0x00605050;

// The printed report's tables: the heading row's fill and the cells' lines.
inline constexpr uint32_t BgrTableHeading = 0x00DDDDDD;
inline constexpr uint32_t BgrTableLine = 0x00A4A0A0;

// The same report as a web page, in the page's own notation: the cells' lines, the heading row's
// fill and the note that the game is unfinished.
inline constexpr char CssTableLine[] = "#888";
inline constexpr char CssTableHeading[] = "#ddd";
inline constexpr char CssUnfinished[] = "#b00";

// The teams' colours, A..D, as their buses and map markers show them.
inline constexpr std::array<uint32_t, 4> BgrTeams{BgrRed, BgrYellow, BgrGreen, BgrBlue};

// The colour of team 0..3.
inline QColor TeamColor(int team) {
    return FromBgr(BgrTeams.at(static_cast<size_t>(team)));
}

}  // namespace zentorra::screens
