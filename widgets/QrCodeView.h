#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace zentorra::screens {

// The modules of a text's QR code, row by row (true is dark), and its size in modules; empty for
// an empty text or one too long for any QR code.
struct QrModules {
    int size = 0;
    std::vector<bool> dark;
    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};
QrModules QrCodeOf(const QString& text);

// Draws a text as a QR code, dark modules on white with the quiet zone a reader needs around
// them, each module a whole number of pixels so that a phone's camera reads it sharply, centred
// in the widget.
class QrCodeView final : public QWidget {
    Q_OBJECT
  public:
    explicit QrCodeView(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    // Where the modules are drawn, without the quiet zone; empty when there is nothing to draw.
    QRect CodeRect() const;

    // Modules of white kept around the code on every side, as the standard asks.
    static constexpr int QuietModules = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QrModules modules_;
};

}  // namespace zentorra::screens
