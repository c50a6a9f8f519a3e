/*
 * Encodes a text as a grid of QR modules and paints it. SetText encodes once and keeps the grid,
 * while CodeRect works out the place from the widget's current size, so a resize needs no new
 * encoding. A grid of size 0 stands for no code and leaves the widget white.
 */
#include "widgets/QrCodeView.h"

#include <QPainter>

#include <qrcodegen.hpp>

#include <algorithm>
#include <stdexcept>

namespace zentorra::screens {

QrModules QrCodeOf(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    try {
        const QByteArray utf8 = text.toUtf8();
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        QrModules modules;
        modules.size = code.getSize();
        modules.dark.reserve(static_cast<std::size_t>(modules.size * modules.size));
        for (int y = 0; y < modules.size; ++y) {
            for (int x = 0; x < modules.size; ++x) {
                // Dark finds a module at y * size + x, so rows must be the outer loop.
                modules.dark.push_back(code.getModule(x, y));
            }
        }
        return modules;
    } catch (const qrcodegen::data_too_long&) {
        return {};
    }
}

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    // Qt then clears no background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QrCodeView::SetText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    modules_ = QrCodeOf(text);
    update();
}

QRect QrCodeView::CodeRect() const {
    if (modules_.size == 0) {
        return {};
    }
    const int across = modules_.size + 2 * QuietModules;
    // Rounded down to whole pixels: 21 modules and the margins make 29 across, so a widget of 200
    // by 300 gives 6 pixels a module and a side of 126.
    const int module = std::max(1, std::min(width(), height()) / across);
    const int side = module * modules_.size;
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

void QrCodeView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect code = CodeRect();
    if (code.isEmpty()) {
        return;
    }
    // Divides exactly, as CodeRect made the width a multiple of the size; the return above rules
    // out a size of 0.
    const int module = code.width() / modules_.size;
    for (int y = 0; y < modules_.size; ++y) {
        for (int x = 0; x < modules_.size; ++x) {
            if (modules_.Dark(x, y)) {
                painter.fillRect(code.x() + x * module, code.y() + y * module, module, module,
                                 Qt::black);
            }
        }
    }
}

}  // namespace zentorra::screens
