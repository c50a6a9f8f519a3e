#include "widgets/BoardStyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentorra::screens {

namespace {

// The factor by which a painter magnifies (or shrinks) alike across and down, without turning;
// 1 for a painter that draws pixel for pixel or otherwise.
double UniformScale(const QTransform& transform) {
    if (transform.type() != QTransform::TxScale || transform.m11() != transform.m22() ||
        transform.m11() <= 0) {
        return 1.0;
    }
    return transform.m11();
}

}  // namespace

void BoardStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                              const QPalette& palette, bool enabled, const QString& text,
                              QPalette::ColorRole textRole) const {
    const QFont font = painter->font();
    const QTransform device = painter->deviceTransform();
    const double scale = UniformScale(device);
    if (scale == 1.0 || !font.bold() || font.pixelSize() <= 0 || !enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // The font at the whole pixels nearest the size the text appears at; the painter magnifies
    // what remains, a few per cent at most, so that the text covers what the scaled font would.
    const double appears = font.pixelSize() * scale;
    const int pixels = std::max(1, static_cast<int>(std::lround(appears)));
    const double rest = appears / pixels;
    const double enlarged = static_cast<double>(pixels) / font.pixelSize();
    QFont asLarge = font;
    asLarge.setPixelSize(pixels);
    painter->save();
    // From here the painter's units are the larger font's: enlarged times the item's, each
    // magnified by what remains on the way to the device.
    const QTransform drawn(rest, 0, 0, rest, device.dx(), device.dy());
    painter->setWorldTransform(drawn * device.inverted() * painter->worldTransform());
    painter->setFont(asLarge);
    if (textRole != QPalette::NoRole) {
        painter->setPen(QPen(palette.brush(textRole), painter->pen().widthF()));
    }
    painter->drawText(QRectF(QPointF(rect.topLeft()) * enlarged, QSizeF(rect.size()) * enlarged),
                      flags, text);
    painter->restore();
}

}  // namespace zentorra::screens
