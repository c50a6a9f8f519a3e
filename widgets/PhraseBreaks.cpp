/*
 * Wraps a text at phrase ends and finds its font size by trial. Starting from the designed size
 * and going down a pixel at a time, it wraps the text anew for each size, since the breaks move
 * with the font, and hands the last wrapping to SetFittedText.
 */
#include "widgets/PhraseBreaks.h"

#include <QStringList>

#include "look/TextRooms.h"
#include "widgets/Controls.h"
#include "widgets/TextFit.h"

namespace zentorra::screens {

namespace {

// Whether the lines of a text fit a room in a font, one below the other.
bool LinesFit(const QString& lines, const QFontMetricsF& metrics, const QSizeF& room) {
    const QStringList each = lines.split(QLatin1Char('\n'));
    for (const QString& line : each) {
        if (metrics.horizontalAdvance(line.trimmed()) > room.width()) {
            return false;
        }
    }
    // With a height of 16 and a line spacing of 18, three lines need 16 + 2 * 18 = 52 pixels.
    return metrics.height() + metrics.lineSpacing() * static_cast<qreal>(each.size() - 1) <=
           room.height();
}

}  // namespace

void SetTextWrappedAtPhrases(QLabel* label, const QString& text) {
    // SetFittedText reads this flag for its layout, so it is cleared first.
    label->setWordWrap(false);
    const int margin = label->margin();
    const QSizeF room = label->contentsRect().size() - QSize(2 * margin, 2 * margin);
    QFont font = DesignedFont(label);
    QString wrapped;
    for (int pixels = font.pixelSize();; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        wrapped = WrapAtPhrases(text, metrics, room.width());
        // At the smallest size the loop ends even when the lines do not fit.
        if (pixels <= SmallestTextPixels || LinesFit(wrapped, metrics, room)) {
            break;
        }
    }
    SetFittedText(label, wrapped);
}

}  // namespace zentorra::screens
