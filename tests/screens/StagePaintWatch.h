#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace zentorra::testing {

// Watches the paint events that a window gets on screen, between two looks at it. A look (grab)
// draws the whole window afresh, so a picture alone cannot tell whether the window repainted
// everything that changed; the watch can: a pixel that differs between two looks must lie in a
// region that the window painted in between, or the screen still shows it as it was.
class StagePaintWatch final : public QObject {
  public:
    // Starts watching a window, with a first look at it.
    explicit StagePaintWatch(QWidget* window);

    // The window as it now stands, in device pixels. The pixels that changed since the last look
    // but lie outside every region painted since then are counted in Unpainted().
    QImage Look();
    // The changed pixels of the last look that no paint covered, and where they lie.
    int Unpainted() const { return unpainted_; }
    QRect UnpaintedArea() const { return unpaintedArea_; }
    const QWidget* Window() const { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QImage Grab();

    QPointer<QWidget> window_;
    QImage last_;
    QRegion painted_;
    bool looking_ = false;
    int unpainted_ = 0;
    QRect unpaintedArea_;
};

}  // namespace zentorra::testing
