#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

namespace zentorra::bench {

// Ends a start-up probe at the first paint of its window, and of the stage when one is open,
// rather than on a zero timer, which some window systems fire before anything is drawn; a probe
// that waits for more (the game's sounds loaded) also waits for Ready. On the way out it prints
// one line of figures for StartupFigures to read:
//   first-paint wall_us=W cpu_us=C maxrss_kib=R
// W counts from the moment given in ZENTORRA_LAUNCHED_NS (CLOCK_MONOTONIC nanoseconds, taken by
// the process that started the probe); without it W is -1.
class FirstPaint final : public QObject {
  public:
    enum class Wait { ForPaint, ForPaintAndReady };
    // Watches every paint from now on; `window` is the object name of the window to wait for.
    explicit FirstPaint(QString window, Wait wait = Wait::ForPaint);
    // What the probe waits for beside the paints is done.
    void Ready();
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Armed();
    void FinishWhenDone();
    void Finish();

    QString window_;
    bool ready_;
    bool windowPainted_ = false;
    bool waitingForStage_ = false;
    bool painted_ = false;
    bool finished_ = false;
};

}  // namespace zentorra::bench
