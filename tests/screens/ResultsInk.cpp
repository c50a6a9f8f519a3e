/*
 * Counts the pixels that match a colour exactly and grows a rectangle around them, ignoring alpha.
 */
#include "ResultsInk.h"

namespace zentorra::testing {

ColourInk InkOf(const QImage& image, const QRect& area, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Clipped to the picture so that no read leaves a scan line; an area wholly outside yields no
    // pixels.
    const QRect inside = area & rgb.rect();
    const QRgb wanted = colour.rgb() | 0xFF000000;
    ColourInk ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((line[x] | 0xFF000000) == wanted) {
                ++ink.pixels;
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

}  // namespace zentorra::testing
