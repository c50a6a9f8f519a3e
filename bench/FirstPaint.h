#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

namespace zentorra::bench {

// Ends a start-up probe at the first paint of its window, and of the stage when one is open,
// rather than on a zero timer, which some window systems fire before anything is drawn. On the
// way out it prints one line of figures for StartupFigures to read:
//   first-paint wall_us=W cpu_us=C maxrss_kib=R
// W counts from the moment given in ZENTORRA_LAUNCHED_NS (CLOCK_MONOTONIC nanoseconds, taken by
// the process that started the probe); without it W is -1.
class FirstPaint final : public QObject {
  public:
    // Watches every paint from now on; `window` is the object name of the window to wait for.
    explicit FirstPaint(QString window);
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Armed();
    void Finish();

    QString window_;
    bool windowPainted_ = false;
    bool waitingForStage_ = false;
    bool finishing_ = false;
};

}  // namespace zentorra::bench
