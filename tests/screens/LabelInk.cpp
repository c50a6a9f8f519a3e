// Reads the text of a label from the pixels of its window: the ink of each label is compared with
// the same text drawn freely, uncut, in the label's font at the place its alignment gives.
#include "LabelInk.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "ScreenTestSupport.h"
#include "widgets/Geometry.h"

namespace zentorra::testing {

namespace {

// How the window tables lay out each label's text: the horizontal alignment (the text stands at
// the top of the label, but for the die's face in the middle of its square), the size and the
// weight and slant.
struct LabelDesign {
    const char* name;  // without the index of a control array
    Qt::Alignment align;
    double points;
    bool bold = false;
    bool italic = false;
};

const LabelDesign Designs[] = {
    {"lblQcount", Qt::AlignRight, 24},          {"lblCapq", Qt::AlignLeft, 15.75, true},
    {"lblStart", Qt::AlignLeft, 11.25, true},   {"lblGoal", Qt::AlignLeft, 11.25, true},
    {"lblRank", Qt::AlignLeft, 18, true, true}, {"lblRest", Qt::AlignLeft, 18},
    {"lblStatus", Qt::AlignLeft, 15.75, true},  {"lblGold", Qt::AlignRight, 20.25, true},
    {"lblNowlbl", Qt::AlignLeft, 15.75, true},  {"lblNow", Qt::AlignHCenter, 20.25, true},
    {"lblCname", Qt::AlignHCenter, 11.25},      {"lblDice", Qt::AlignCenter, 99.75, true},
    {"lblCard", Qt::AlignHCenter, 36},          {"lblInst", Qt::AlignLeft, 18},
    {"lblMessage", Qt::AlignHCenter, 24},       {"lblAdjQc", Qt::AlignLeft, 11.25},
    {"lblAdjQ", Qt::AlignRight, 9.75},          {"lblCap", Qt::AlignHCenter, 9},
    {"lblTeam", Qt::AlignHCenter, 12, true},    {"lblAdjPos", Qt::AlignLeft, 9.75},
    {"lblAdjPosn", Qt::AlignLeft, 9.75},        {"lblAdjRest", Qt::AlignRight, 9.75},
    {"lblAdjGold", Qt::AlignRight, 9.75},       {"lblBackup", Qt::AlignHCenter, 9, true},
};

std::optional<LabelDesign> DesignOf(const QLabel* label) {
    const QString name = label->objectName().section(QLatin1Char('('), 0, 0);
    for (const LabelDesign& design : Designs) {
        if (name == QLatin1String(design.name)) {
            return design;
        }
    }
    return std::nullopt;
}

int Contrast(QRgb background, QRgb fore) {
    return std::max({std::abs(qRed(fore) - qRed(background)),
                     std::abs(qGreen(fore) - qGreen(background)),
                     std::abs(qBlue(fore) - qBlue(background))});
}

// A bold text has at least this much ink, in per cent of the same text drawn regular.
constexpr int MinimumBoldInk = 120;

// The pixels of a picture that are at least half-way from the background to the text colour.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink InkIn(const QImage& image, const QRegion& where, QRgb background, QRgb fore) {
    // A glyph's antialiased edge lies part of the way from the background to the text colour;
    // the channel in which the two differ most tells how far.
    int shift = 16;
    int span = 0;
    for (const int channel : {16, 8, 0}) {
        const int difference = static_cast<int>((fore >> channel) & 0xFF) -
                               static_cast<int>((background >> channel) & 0xFF);
        if (std::abs(difference) > std::abs(span)) {
            span = difference;
            shift = channel;
        }
    }
    const int base = static_cast<int>((background >> shift) & 0xFF);
    Ink ink;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const QRect& rect : where) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int towards = static_cast<int>((line[x] >> shift) & 0xFF) - base;
                if (2 * towards * span >= span * span) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    ++ink.pixels;
                }
            }
        }
    }
    if (ink.pixels > 0) {
        ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return ink;
}

QRgb CommonestColour(const QImage& image, const QRegion& where) {
    QHash<QRgb, int> counts;
    for (const QRect& rect : where) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++counts[image.pixel(x, y)];
            }
        }
    }
    QRgb commonest = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    return commonest;
}

// The colours of a label's text and of what lies behind it.
struct Colours {
    QRgb background;
    QRgb fore;
};

// The ink of a text drawn in the same colours without any clipping, laid out in the rectangle
// with the flags, in coordinates of that rectangle.
Ink FreeInk(const QString& text, const QFont& font, const QSize& layout, int flags,
            const Colours& colours) {
    const QRect room(QPoint(0, 0), layout);
    const int spare = QFontMetrics(font).height();
    const QRect area = (QFontMetrics(font).boundingRect(room, flags, text) | room)
                           .adjusted(-spare, -spare, spare, spare);
    QImage scratch(area.size(), QImage::Format_RGB32);
    scratch.fill(colours.background);
    {
        QPainter painter(&scratch);
        painter.translate(-area.topLeft());
        painter.setFont(font);
        painter.setPen(QColor(colours.fore));
        painter.drawText(room, flags | Qt::TextDontClip, text);
    }
    Ink ink = InkIn(scratch, QRegion(scratch.rect()), colours.background, colours.fore);
    ink.box.translate(area.topLeft());
    return ink;
}

// The inside of a label's frame, where its text is laid out. A road-strip label lies over its
// box, whose border frames it; the next box covers the right of it.
QRect InsideFrame(const QLabel* label) {
    const QString name = label->objectName();
    if (!name.startsWith(QLatin1String("lblCname"))) {
        const int frame = label->frameWidth();
        return label->rect().adjusted(frame, frame, -frame, -frame);
    }
    const int index = name.section(QLatin1Char('('), 1).chopped(1).toInt();
    const auto box = [label](int i) {
        return label->parentWidget()->findChild<QWidget*>(QStringLiteral("shpRoad(%1)").arg(i));
    };
    QRect inside = box(index)->geometry().adjusted(1, 1, -1, -1);
    if (const QWidget* next = box(index + 4)) {
        inside.setRight(next->x() - 1);
    }
    return inside.translated(-label->pos());
}

// The part of a label in which its text may show: inside its frame, and not under a control that
// lies over the label.
QRegion OpenRoom(const QLabel* label) {
    QRegion open(InsideFrame(label));
    const QObjectList& siblings = label->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above != nullptr && !above->isHidden() &&
            above->geometry().intersects(label->geometry())) {
            open -= above->geometry().translated(-label->pos());
        }
    }
    return open;
}

// Where a text drawn freely should stand in its label: as the alignment lays it out, moved in
// just as far as its ink reaches past the aligned edges.
QRect PlaceOnAlignedEdges(QRect ink, Qt::Alignment align, const QSize& layout) {
    if ((align & Qt::AlignLeft) != 0) {
        ink.translate(std::max(0, -ink.left()), 0);
    }
    if ((align & Qt::AlignRight) != 0) {
        ink.translate(-std::max(0, ink.right() - (layout.width() - 1)), 0);
    }
    if ((align & Qt::AlignTop) != 0) {
        ink.translate(0, std::max(0, -ink.top()));
    }
    return ink;
}

// Text from 64 pixels up is drawn from its glyphs' outlines, and an emboldened outline can lie a
// pixel narrower in the window than drawn freely; smaller text lies pixel for pixel alike.
bool SameSize(const QSize& shown, const QSize& free, const QFont& font) {
    constexpr int OutlinePixels = 64;
    if (!font.bold() || font.pixelSize() < OutlinePixels) {
        return shown == free;
    }
    return std::abs(shown.width() - free.width()) <= 1 &&
           std::abs(shown.height() - free.height()) <= 1;
}

// How far the ink stands from where it should, on the aligned edges: a label may keep its text
// one pixel further in than its ink needs, never further out and never more.
bool OffItsPlace(const QRect& shown, const QRect& placed, Qt::Alignment align) {
    const auto within = [](int inwards) { return inwards == 0 || inwards == 1; };
    const auto centred = [](int twiceOff) { return std::abs(twiceOff) <= 2; };
    const bool across =
        (align & Qt::AlignLeft) != 0 ? within(shown.left() - placed.left())
        : (align & Qt::AlignRight) != 0
            ? within(placed.right() - shown.right())
            : centred(shown.left() + shown.right() - placed.left() - placed.right());
    const bool down = (align & Qt::AlignTop) != 0
                          ? within(shown.top() - placed.top())
                          : centred(shown.top() + shown.bottom() - placed.top() - placed.bottom());
    return !across || !down;
}

// A text keeps the weight and slant of its design at whatever size it is fitted to, and a bold one
// shows it in its pixels: a bold text has far more ink than the same text drawn regular.
std::vector<std::string> WeightProblems(const Ink& shown, const QLabel* label,
                                        const LabelDesign& design, const QSize& layout, int flags,
                                        const Colours& colours) {
    const QFont font = label->font();
    if (font.bold() != design.bold || font.italic() != design.italic ||
        font.family() != screens::BoardFont(design.points).family()) {
        return {"drawn in " + font.toString().toStdString() + ", not in its designed font"};
    }
    if (!design.bold) {
        return {};
    }
    QFont regular = font;
    regular.setBold(false);
    const Ink thin = FreeInk(label->text(), regular, layout, flags, colours);
    if (shown.pixels * 100 < thin.pixels * MinimumBoldInk) {
        return {"drawn thin: " + std::to_string(shown.pixels) + " pixels of ink where regular " +
                "text has " + std::to_string(thin.pixels)};
    }
    return {};
}

// What is wrong with how one label of a grabbed window shows its text; nothing when all is well.
// A label that shows one size for several texts (the spinning die and card) names in sizedBy
// the text that decides its size.
std::vector<std::string> TextProblems(const QImage& grab, const QWidget* window,
                                      const QLabel* label, const QString& sizedBy) {
    const std::string name =
        label->objectName().toStdString() + " \"" + label->text().toStdString() + "\": ";
    const std::optional<LabelDesign> design = DesignOf(label);
    if (!design) {
        return {name + "a label that is not in the table of designs"};
    }
    if (label->text().isEmpty()) {
        return {};
    }
    std::vector<std::string> problems;
    const QRect layout = InsideFrame(label);
    const QRegion room = OpenRoom(label).translated(-layout.topLeft());
    const QPoint origin = label->mapTo(window, layout.topLeft());
    const Colours colours{CommonestColour(grab, room.translated(origin)),
                          label->palette().color(QPalette::WindowText).rgb()};
    if (Contrast(colours.background, colours.fore) < 100) {
        return {name + "too little contrast to see the text"};
    }
    Ink shown = InkIn(grab, room.translated(origin), colours.background, colours.fore);
    shown.box.translate(-origin);

    const Qt::Alignment align = (design->align & Qt::AlignVertical_Mask) != 0
                                    ? design->align
                                    : design->align | Qt::AlignTop;
    const int flags = static_cast<int>(align) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const Ink free = FreeInk(label->text(), label->font(), layout.size(), flags, colours);
    const QRect placed = PlaceOnAlignedEdges(free.box, align, layout.size());
    if (!(QRegion(placed) - room).isEmpty()) {
        problems.push_back(name + "the whole text " + Describe(placed) +
                           " does not fit the room inside its frame " +
                           Describe(room.boundingRect()));
    }
    if (!SameSize(shown.box.size(), free.box.size(), label->font()) ||
        std::abs(shown.pixels - free.pixels) > free.pixels / 20) {
        problems.push_back(name + "ink of " + Describe(shown.box) + " in " +
                           std::to_string(shown.pixels) + " pixels for the whole text's " +
                           Describe(free.box) + " in " + std::to_string(free.pixels));
    } else if (OffItsPlace(shown.box, placed, align)) {
        problems.push_back(name + "ink at " + Describe(shown.box) + " where its alignment puts " +
                           Describe(placed));
    }
    for (std::string& problem :
         WeightProblems(shown, label, *design, layout.size(), flags, colours)) {
        problems.push_back(name + problem);
    }
    // Shrunk only as far as needed: a fifth larger (two pixels at least), or at its designed size
    // when that is nearer but still two pixels larger, it would not fit.
    const int designed = screens::BoardFont(design->points).pixelSize();
    const int size = label->font().pixelSize();
    if (size > designed) {
        problems.push_back(name + "larger than its designed size");
    } else if (size + 2 <= designed) {
        QFont larger = label->font();
        larger.setPixelSize(std::min(designed, size + std::max(2, size / 5)));
        const QString sizing = sizedBy.isEmpty() ? label->text() : sizedBy;
        const Ink big = FreeInk(sizing, larger, layout.size(), flags, colours);
        if ((QRegion(PlaceOnAlignedEdges(big.box, align, layout.size())) - room).isEmpty()) {
            problems.push_back(name + "shrunk to " + std::to_string(size) + " pixels although \"" +
                               sizing.toStdString() + "\" fits at " +
                               std::to_string(larger.pixelSize()));
        }
    }
    return problems;
}

}  // namespace

std::vector<std::string> WindowTextProblems(QWidget* window,
                                            const QHash<QString, QString>& sizedBy) {
    const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> problems;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull() || !label->isVisibleTo(window)) {
            continue;  // a picture, or out of sight
        }
        for (std::string& problem :
             TextProblems(grab, window, label, sizedBy.value(label->objectName()))) {
            problems.push_back(std::move(problem));
        }
    }
    return problems;
}

}  // namespace zentorra::testing
