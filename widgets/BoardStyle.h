#pragma once

#include <QProxyStyle>

namespace zentorra::screens {

// The toolkit's style, but for bold text drawn magnified or shrunk, as the stage draws the
// console's windows. The bold that the stand-in fonts lack is added to each glyph in proportion
// to the font's size before the painter scales it, so a name magnified on the stage would be
// drawn far thinner beside its regular neighbours than the console draws it. Such a text is drawn
// in its font at the size it appears instead, laid out where the scaled font would lay it.
class BoardStyle final : public QProxyStyle {
  public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

}  // namespace zentorra::screens
