#include "widgets/TextFit.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

#include "look/TextRooms.h"
#include "widgets/Controls.h"

namespace zentorra::screens {

namespace {

// The coverage from which a pixel of a glyph counts as ink.
constexpr int InkAlpha = 64;
// Measured inks remembered; more than a few scales of a whole course are forgotten at once.
constexpr qsizetype KnownInks = 4096;

// A text laid out as a label lays it out: in a room of a size, with alignment and wrapping flags.
struct Layout {
    QSize room;
    int flags;
};

// A text in a font and a layout, whose ink has been measured. The font is known by every property
// that it has, so that two fonts alike in family, size and weight but not in, say, spacing are
// never taken for one another.
struct Measured {
    QString text;
    QString font;
    QSize room;
    int flags;
    bool operator==(const Measured&) const = default;
};

size_t qHash(const Measured& m, size_t seed = 0) {
    return qHashMulti(seed, m.text, m.font, m.room.width(), m.room.height(), m.flags);
}

FitWork fitWork;

// The canvas on which a text's ink is measured: the room, and a line's height of margin all round
// for glyphs that reach beyond their box. Ink that reaches the canvas's edge lies so far outside
// the room that the text cannot fit it; where the rest of it lies is not needed.
QRect Canvas(const QFont& font, const QSize& room) {
    const int spare = QFontMetrics(font).height();
    return QRect(QPoint(0, 0), room).adjusted(-spare, -spare, spare, spare);
}

// The ink of a drawn canvas, in the room's coordinates; the whole canvas when the ink reaches its
// edge.
QRect InkOn(const QImage& canvas, const QPoint& at) {
    QPoint first(canvas.width(), canvas.height());
    QPoint last(-1, -1);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) >= InkAlpha) {
                first = {std::min(first.x(), x), std::min(first.y(), y)};
                last = {std::max(last.x(), x), std::max(last.y(), y)};
            }
        }
    }
    if (last.x() < 0) {
        return {};
    }
    const bool reachesEdge = first.x() == 0 || first.y() == 0 || last.x() == canvas.width() - 1 ||
                             last.y() == canvas.height() - 1;
    const QRect ink = reachesEdge ? canvas.rect() : QRect(first, last);
    return ink.translated(at);
}

// The ink of a text in a font, laid out in the room, in the room's coordinates; it may reach
// beyond the room. The stand-in fonts' glyphs, emboldened ones most of all, can stand a pixel
// outside the box their metrics give, so the ink is measured by drawing the text once.
QRect InkInRoom(const QFont& font, const QString& text, const Layout& layout) {
    static QHash<Measured, QRect> known;
    const Measured key{text, font.toString(), layout.room, layout.flags};
    if (const auto found = known.constFind(key); found != known.cend()) {
        return *found;
    }
    const QRect area = Canvas(font, layout.room);
    QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.translate(-area.topLeft());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), layout.room), layout.flags | Qt::TextDontClip, text);
    }
    fitWork.longestText = std::max(fitWork.longestText, text.size());
    fitWork.largestCanvas = std::max(fitWork.largestCanvas, qint64{area.width()} * area.height());
    const QRect ink = InkOn(canvas, area.topLeft());
    if (known.size() >= KnownInks) {
        known.clear();
    }
    known.insert(key, ink);
    return ink;
}

// The indent on the aligned edges that keeps the ink of the text inside the room, or nothing
// when the text does not fit the room in this font.
std::optional<int> IndentToFit(const QFont& font, const QString& text, const Layout& layout) {
    const QRect ink = InkInRoom(font, text, layout);
    if (ink.isNull()) {
        return 0;  // nothing to see
    }
    const Qt::Alignment align(layout.flags);
    const int right = layout.room.width() - 1;
    int indent = 0;
    if (align & Qt::AlignLeft) {
        indent = std::max(indent, -ink.left());
    }
    if (align & Qt::AlignRight) {
        indent = std::max(indent, ink.right() - right);
    }
    if (align & Qt::AlignTop) {
        indent = std::max(indent, -ink.top());
    }
    const int across = (align & Qt::AlignLeft ? indent : 0) - (align & Qt::AlignRight ? indent : 0);
    const int down = align & Qt::AlignTop ? indent : 0;
    if (!QRect(QPoint(0, 0), layout.room).contains(ink.translated(across, down))) {
        return std::nullopt;
    }
    return indent;
}

struct Fit {
    QFont font;
    int indent = 0;
};

// The most characters that a room can show whole at the smallest size: no more than one a pixel
// across on each of its lines. A longer text is too long to show whole, whatever it holds.
qsizetype LongestShowable(const QSize& room) {
    return qsizetype{std::max(0, room.width()) + 1} *
           (std::max(0, room.height()) / SmallestTextPixels + 1);
}

// The largest size up to the base's at which the text fits, and its indent. The designed size is
// tried first, since most texts fit it; else the sizes below are halved. A text too long to show
// whole is cut at the smallest size without being measured, so that however long it is, it costs
// no more than the longest that can show.
Fit FitToRoom(const QFont& base, const QString& text, const Layout& layout) {
    QFont font = base;
    if (text.size() > LongestShowable(layout.room)) {
        font.setPixelSize(SmallestTextPixels);
        return {font, 0};
    }
    if (const std::optional<int> indent = IndentToFit(font, text, layout)) {
        return {font, *indent};
    }
    int fits = SmallestTextPixels;
    int tooLarge = base.pixelSize();
    while (tooLarge - fits > 1) {
        const int pixels = (fits + tooLarge) / 2;
        font.setPixelSize(pixels);
        if (IndentToFit(font, text, layout)) {
            fits = pixels;
        } else {
            tooLarge = pixels;
        }
    }
    font.setPixelSize(fits);
    return {font, IndentToFit(font, text, layout).value_or(0)};
}

int LayoutFlags(Qt::Alignment align, bool wrap) {
    return static_cast<int>(align) | (wrap ? Qt::TextWordWrap : 0);
}

// A label showing part of a text too long to show whole keeps the whole text, with the part it
// shows, so that it can be fitted again at another scale.
const char* const WholeTextProperty = "wholeText";

QString WholeText(const QLabel* label) {
    const QStringList kept = label->property(WholeTextProperty).toStringList();
    return kept.size() == 2 && kept[1] == label->text() ? kept[0] : label->text();
}

// What a label shows of a text too long to show whole: as many characters as its room can show,
// from where the whole text, laid out, stands in the room: its start on lines from the top, else
// its start, its end or its middle as the alignment puts it. The pixels are those of the whole
// text, and drawing them costs no more than drawing a text that fits.
QString ShownPart(const QString& text, qsizetype showable, int flags) {
    if (text.size() <= showable) {
        return text;
    }
    const bool lines = (flags & Qt::TextWordWrap) != 0 || text.contains(QLatin1Char('\n'));
    if (lines || (flags & Qt::AlignLeft) != 0) {
        return text.left(showable);
    }
    if ((flags & Qt::AlignRight) != 0) {
        return text.right(showable);
    }
    return text.mid((text.size() - showable) / 2, showable);
}

void ShowFitted(QLabel* label, const QString& whole) {
    const int margin = label->margin();
    const Layout layout{label->contentsRect().size() - QSize(2 * margin, 2 * margin),
                        LayoutFlags(label->alignment(), label->wordWrap())};
    const QString shown = ShownPart(whole, LongestShowable(layout.room), layout.flags);
    label->setProperty(WholeTextProperty, shown.size() < whole.size()
                                              ? QVariant(QStringList{whole, shown})
                                              : QVariant());
    if (label->text() != shown) {
        label->setText(shown);
    }
    const Fit fit = FitToRoom(DesignedFont(label), whole, layout);
    if (label->font() != fit.font) {
        label->setFont(fit.font);
    }
    if (label->indent() != fit.indent) {
        label->setIndent(fit.indent);
    }
}

}  // namespace

const FitWork& TextFitWork() {
    return fitWork;
}

void ResetTextFitWork() {
    fitWork = {};
}

QFont FittedFont(const QFont& base, const QString& text, const QSize& room, Qt::Alignment align,
                 bool wrap) {
    return FitToRoom(base, text, {room, LayoutFlags(align, wrap)}).font;
}

void FitText(QLabel* label) {
    ShowFitted(label, WholeText(label));
}

void SetFittedText(QLabel* label, const QString& text) {
    if (WholeText(label) == text) {
        return;  // fitted already
    }
    ShowFitted(label, text);
}

}  // namespace zentorra::screens
