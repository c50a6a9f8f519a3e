#include "widgets/Geometry.h"

#include <QApplication>

#include <cmath>

#include "look/Fonts.h"
#include "widgets/BoardStyle.h"

namespace zentorra::screens {

namespace {

double boardScale = 1.0;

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

QFont BoardFont(double points, bool bold, bool italic) {
    QFont font(GameFontFamily());
    font.setPixelSize(Px(static_cast<int>(std::lround(points * TwipsPerPoint))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetUpBoardFont() {
    SetUpGameFonts();
#ifndef Q_OS_WIN
    // The thin magnified bold comes from the FreeType engine, which adds the missing bold before
    // the painter scales; Windows draws text with its own engine, so it keeps the plain style.
    // The application owns its style.
    QApplication::setStyle(new BoardStyle);
#endif
}

}  // namespace zentorra::screens
