#include "StagePaintWatch.h"

#include <QEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zentorra::testing {

namespace {

// A pixel has changed when a channel moved by more than the shading of a glyph's edge, which a
// part drawn on its own may give a little lighter or darker than a whole drawing does.
bool Changed(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))}) > 24;
}

// A region of logical pixels in device pixels, every pixel it touches.
QRegion InDevicePixels(const QRegion& region, double ratio) {
    QRegion device;
    for (const QRect& rect : region) {
        device +=
            QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    }
    return device;
}

}  // namespace

StagePaintWatch::StagePaintWatch(QWidget* window) : window_(window) {
    window->installEventFilter(this);
    last_ = Grab();
}

bool StagePaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && !looking_) {
        painted_ += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
}

QImage StagePaintWatch::Grab() {
    looking_ = true;
    QImage image = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    looking_ = false;
    return image;
}

QImage StagePaintWatch::Look() {
    const QImage now = Grab();
    unpainted_ = 0;
    unpaintedArea_ = QRect();
    // A window of another size was painted whole.
    if (now.size() == last_.size()) {
        const QRegion painted = InDevicePixels(painted_, window_->devicePixelRatioF());
        for (int y = 0; y < now.height(); ++y) {
            const auto* before = reinterpret_cast<const QRgb*>(last_.constScanLine(y));
            const auto* after = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            for (int x = 0; x < now.width(); ++x) {
                if (Changed(before[x], after[x]) && !painted.contains(QPoint(x, y))) {
                    ++unpainted_;
                    unpaintedArea_ |= QRect(x, y, 1, 1);
                }
            }
        }
    }
    last_ = now;
    painted_ = QRegion();
    return now;
}

}  // namespace zentorra::testing
