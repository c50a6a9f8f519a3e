/*
 * Builds the board's labels, buttons, pictures and plain shapes from rectangles in twips and fonts
 * in points, and lays them out again when the board scale changes. Each control carries its design
 * values as dynamic properties, so Rescale can work from those and not from pixels that were
 * already rounded. The builders place a control before they fit text or scale a picture, as both
 * depend on its size. Rescale keeps that same order.
 */
#include "widgets/Controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace zentorra::screens {

namespace {

// A control without one of these properties returns an invalid QVariant, which is how the code
// below tells that a step does not apply to it.
const char* const TwipsProperty = "twips";
const char* const PointsProperty = "points";
const char* const PictureProperty = "picture";
const char* const CoveredProperty = "coveredRight";
const char* const LaidOutAtProperty = "laidOutAt";

void ShowPicture(QLabel* image) {
    // Loaded afresh from its path each time, so repeated rescaling never scales an already scaled
    // picture.
    const QPixmap picture(image->property(PictureProperty).toString());
    // Nearest-neighbour scaling keeps the pixel pictures crisp at every board scale.
    image->setPixmap(picture.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// A label over a box keeps its text off the part of its box that the next box covers; the
// label's margin already keeps it off the border the two boxes share.
void KeepTextUncovered(QLabel* label) {
    const QVariant covered = label->property(CoveredProperty);
    if (!covered.isValid()) {
        return;
    }
    const QRect r = label->property(TwipsProperty).toRect();
    // Subtracts converted edges instead of converting the covered width, so rounding matches the
    // pixels on screen. If the label starts at 10, is 50 wide and the next box begins at 52, the
    // overlap is 8; a margin of 1 leaves 7 to add.
    const int overlap = Px(r.left()) + Px(r.width()) - Px(r.left() + r.width() - covered.toInt());
    label->setContentsMargins(0, 0, std::max(0, overlap - label->margin()), 0);
}

}  // namespace

void PlaceAt(QWidget* control, const TwipRect& rect) {
    control->setProperty(TwipsProperty, QRect(rect.left, rect.top, rect.width, rect.height));
    control->setGeometry(ToPixels(rect));
}

void SetBoardFontOn(QWidget* control, double points, bool bold, bool italic) {
    control->setProperty(PointsProperty, points);
    control->setFont(BoardFont(points, bold, italic));
}

void NoteLaidOut(QWidget* root) {
    root->setProperty(LaidOutAtProperty, BoardScale());
}

void Rescale(QWidget* root) {
    const QVariant laidOutAt = root->property(LaidOutAtProperty);
    // Exact comparison works because NoteLaidOut stored the very value BoardScale returned.
    if (laidOutAt.isValid() && laidOutAt.toDouble() == BoardScale()) {
        return;
    }
    NoteLaidOut(root);
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    // findChildren goes through all descendants but leaves out root itself.
    controls.append(root);
    for (QWidget* control : controls) {
        const QVariant twips = control->property(TwipsProperty);
        if (twips.isValid()) {
            const QRect r = twips.toRect();
            control->setGeometry(ToPixels({r.x(), r.y(), r.width(), r.height()}));
        }
        const QVariant points = control->property(PointsProperty);
        if (points.isValid()) {
            // Only the size is remembered as a property; weight and slant are read back from the
            // present font.
            const QFont font = control->font();
            control->setFont(BoardFont(points.toDouble(), font.bold(), font.italic()));
        }
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && points.isValid()) {
            // The margin must be renewed before the text is fitted, since it narrows the room.
            KeepTextUncovered(label);
            FitText(label);
        }
        if (control->property(PictureProperty).isValid()) {
            // The cast is unchecked: the picture property may be set on a QLabel only.
            ShowPicture(static_cast<QLabel*>(control));
        }
    }
}

QString IndexedName(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const TwipRect& rect, const QString& text,
                  const LabelLook& look) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    PlaceAt(label, rect);
    SetBoardFontOn(label, look.points, look.bold, look.italic);
    label->setAlignment(look.align | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    // Text starts right inside the frame: left alone, a framed label indents its aligned edges,
    // top included, by half an "x" and pushes the text out at the bottom.
    label->setIndent(0);
    label->setMargin(look.boxBorder);
    // Comes after setMargin, whose value KeepTextUncovered subtracts.
    if (look.coveredRight > 0) {
        label->setProperty(CoveredProperty, look.coveredRight);
        KeepTextUncovered(label);
    }
    if (look.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    // A background in the look takes effect only together with a text colour.
    if (look.fore) {
        SetLabelColors(label, *look.fore, look.back);
    }
    SetFittedText(label, text);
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

QFont DesignedFont(const QWidget* control) {
    // Recomputed from the remembered points, so a size set on the control since then has no
    // influence.
    const QFont font = control->font();
    return BoardFont(control->property(PointsProperty).toDouble(), font.bold(), font.italic());
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const TwipRect& rect,
                        const QString& caption, double points, bool bold) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    PlaceAt(button, rect);
    SetBoardFontOn(button, points, bold);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // press them.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeImage(QWidget* parent, const QString& name, const TwipRect& rect,
                  const QString& resource) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    PlaceAt(image, rect);
    image->setProperty(PictureProperty, resource);
    ShowPicture(image);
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
    // Painted over the border colour, leaving one pixel of it on each side: a 10 by 6 widget gets
    // an 8 by 4 interior.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

StraightLine::StraightLine(QWidget* parent) : QWidget(parent) {}

void StraightLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Taken from the palette at each paint, so a changed WindowText colour recolours the line.
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace zentorra::screens
