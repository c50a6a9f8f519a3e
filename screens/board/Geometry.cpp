#include "Geometry.h"

#include <QApplication>

#include <cmath>

#include "BoardStyle.h"

namespace zentorra::screens {

namespace {

double boardScale = 1.0;

// The fonts that stand in for the board's font, best first. A Japanese Windows lists the font by
// its Japanese name, which the board asks for; any other Windows by its English name, and one
// without the Japanese supplemental fonts lacks it: then the Japanese interface fonts that every
// Windows 10 and 11 has take its place, narrow ones first. Elsewhere IPA P Gothic, whose widths
// match the font's, comes first.
QStringList FontSubstitutes() {
#ifdef Q_OS_WIN
    return {QStringLiteral("MS PGothic"),    QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"),     QStringLiteral("Meiryo"),
            QStringLiteral("Yu Gothic"),     QStringLiteral("IPAPGothic"),
            QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")};
#else
    return {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
            QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("VL PGothic")};
#endif
}

const QString BoardFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// The stand-in fonts have no bold face, so their bold is emboldened as it is drawn. Left to
// itself, the toolkit stops emboldening at 64 pixels: the die's face, and at full screen every
// bold text of the board that is not shrunk, would be drawn thin beside bold neighbours, and a
// name would change weight between scales. A developer's own setting wins.
void KeepBoldAtEverySize() {
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    }
}

}  // namespace

double BoardScale() {
    return boardScale;
}

void SetBoardScale(double scale) {
    boardScale = scale;
}

int Px(int twips) {
    return PxAt(twips, boardScale);
}

int PxAt(int twips, double scale) {
    return static_cast<int>(std::lround(twips * scale / TwipsPerPixel));
}

QRect ToPixels(const TwipRect& rect) {
    return {Px(rect.left), Px(rect.top), Px(rect.width), Px(rect.height)};
}

QColor FromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QFont BoardFont(double points, bool bold, bool italic) {
    QFont font(BoardFontFamily);
    font.setPixelSize(Px(static_cast<int>(std::lround(points * TwipsPerPoint))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetUpBoardFont() {
    KeepBoldAtEverySize();
    QFont::insertSubstitutions(BoardFontFamily, FontSubstitutes());
#ifndef Q_OS_WIN
    // The thin magnified bold comes from the FreeType engine, which adds the missing bold before
    // the painter scales; Windows draws text with its own engine, so it keeps the plain style.
    // The application owns its style.
    QApplication::setStyle(new BoardStyle);
#endif
}

}  // namespace zentorra::screens
