#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace zentorra::xvfb {

// The share (0 to 1) of the pixels of `area` that differ between two grabs of the same size by
// more than the rounding of a scaled picture.
double ShareDiffering(const QImage& a, const QImage& b, const QRect& area);

// Team A's colour: its bus is the only red of the board before a wrong answer.
constexpr QRgb BusA = qRgb(255, 0, 0);

// The smallest rectangle that holds every pixel of about this colour; empty when there is none.
QRect BoundsOfColour(const QImage& image, QRgb colour);

// The share (0 to 1) of the pixels of `area` that are of about this colour.
double ShareOfColour(const QImage& image, const QRect& area, QRgb colour);

// What keeps a grab of a whole screen from showing the board filling that screen, or an empty
// text when it does: every edge covered (nothing of the bare screen `bare` left showing), the
// road strips' yellow reaching across most of the screen, and the buses of the teams. An edge
// counts as covered when most of it differs from the bare screen: the board's own black (the
// road before the start) may lie on it.
QString BoardFillingScreen(const QImage& grab, const QImage& bare);

// The part of a screen's grab where the dice window, centred on the board, shows its face at any
// scale from the designed size up.
QRect DieFaceArea(const QImage& grab);

// What keeps a grab from showing the die's white face at the centre of the screen, where the
// board alone (`board`, grabbed before the roll) showed something else, and scaled with a board
// that fills the screen; empty when it does.
QString DieAtCentre(const QImage& grab, const QImage& board);

}  // namespace zentorra::xvfb
