/*
 * Makes the labels, buttons, pictures and plain shapes of the windows from twip rectangles, which
 * are turned into pixels once, at creation. Each widget belongs to the parent it is given. Text
 * that must stay inside its label goes through SetFittedText, which asks FittedFont for a size and
 * sets font and text together.
 */
#include "Controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace zentorra::screens {

QString IndexedName(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const TwipRect& rect, const QString& text,
                  const LabelLook& look) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(ToPixels(rect));
    label->setFont(BoardFont(look.points, look.bold, look.italic));
    label->setAlignment(look.align | Qt::AlignTop);
    // Otherwise Qt could take a text containing tags for rich text.
    label->setTextFormat(Qt::PlainText);
    if (look.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    // A background given without a text colour has no effect here.
    if (look.fore) {
        SetLabelColors(label, *look.fore, look.back);
    }
    return label;
}

void SetLabelColors(QLabel* label, uint32_t fore, std::optional<uint32_t> back) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromBgr(fore));
    // Without a new background, one set by an earlier call stays.
    if (back) {
        palette.setColor(QPalette::Window, FromBgr(*back));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
}

QFont FittedFont(const QFont& base, const QString& text, const QSize& room) {
    QFont font = base;
    constexpr int SmallestPixels = 8;
    // Tries one pixel less each time: from 12 it measures 12, 11, 10 and 9, and keeps 9 even if
    // the text is still too wide. A base font sized in points has a pixel size of -1, so it comes
    // back unchanged.
    for (int pixels = base.pixelSize(); pixels > SmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height()) {
            break;
        }
    }
    return font;
}

void SetFittedText(QLabel* label, const QFont& base, const QString& text) {
    // The same text is not measured again, even with another base font or a resized label.
    if (label->text() == text && !text.isEmpty()) {
        return;  // fitted already
    }
    label->setFont(FittedFont(base, text, label->contentsRect().size()));
    label->setText(text);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const TwipRect& rect,
                        const QString& caption, const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(ToPixels(rect));
    button->setFont(font);
    // In a dialog, Enter would otherwise press the button that has the focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeImage(QWidget* parent, const QString& name, const TwipRect& rect,
                  const QString& resource) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(ToPixels(rect));
    const QPixmap picture(resource);
    image->setPixmap(picture.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Clicks on the picture go to the widget beneath it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

FilledRect::FilledRect(QWidget* parent, uint32_t fill, uint32_t border)
    : QWidget(parent), fill_(FromBgr(fill)), border_(FromBgr(border)) {}

void FilledRect::SetFill(uint32_t fill) {
    const QColor colour = FromBgr(fill);
    if (colour != fill_) {
        fill_ = colour;
        update();
    }
}

void FilledRect::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), border_);
    // The fill covers all but a one-pixel edge: in a 10 by 6 widget it is 8 by 4.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

StraightLine::StraightLine(QWidget* parent) : QWidget(parent) {}

void StraightLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The line is as thick as its widget, and its colour follows the palette.
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace zentorra::screens
