#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>

#include "look/Colors.h"
#include "look/TextRooms.h"

namespace zentorra::screens {

// Twips per typographic point.
inline constexpr int TwipsPerPoint = 20;

// The one factor that scales the whole board: 1 gives the windows their designed size.
double BoardScale();
void SetBoardScale(double scale);

// Converts a length in twips to pixels at the board's scale. Every position, size and font size
// of the windows passes through here.
int Px(int twips);
// The same at another scale, for sizes the board would have there.
int PxAt(int twips, double scale);

// A rectangle given in twips: left, top, width, height.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// The rectangle in pixels at the board's scale.
QRect ToPixels(const TwipRect& rect);

// The windows' font, "ＭＳ Ｐゴシック", at a size in points, sized in pixels at the board's
// scale so that it matches the layout whatever the screen's dots per inch.
QFont BoardFont(double points, bool bold = false, bool italic = false);

// Registers the fonts that stand in for "ＭＳ Ｐゴシック" on machines that lack it, and has bold
// text drawn bold at every size, magnified on the stage too. Called once the application exists
// and before anything is drawn.
void SetUpBoardFont();

}  // namespace zentorra::screens
