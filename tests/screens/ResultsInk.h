#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace zentorra::testing {

// Where a colour lies in a picture: the pixels of exactly that colour within an area, and the
// rectangle that holds them all (empty when there are none).
struct ColourInk {
    int pixels = 0;
    QRect bounds;
};
ColourInk InkOf(const QImage& image, const QRect& area, const QColor& colour);

}  // namespace zentorra::testing
