#pragma once

#include <QPushButton>
#include <QTimer>

#include "sound/Sounds.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The sounds of a spinning window: one looped while it spins on screen, one on STOP.
struct SpinSounds {
    Sound loop;
    Sound stop;
};

// The base of the dice and card windows: what they show changes at every tick of a 40 ms timer
// until STOP, and OK then takes what was stopped on. Whether the window has stopped, and
// whether OK took the result, is kept here, never read back from the button's caption.
class SpinningWindow : public ModalWindow {
    Q_OBJECT
  public:
    // One tick of the spin: draws the next face or card and shows it.
    virtual void Tick() = 0;
    // The click of the STOP / OK button: stops the spin, or once stopped takes the result.
    void StopClicked();
    // A press of the button by mouse or key: a second press just after a press that stopped the
    // spin is ignored, so that a key held down or pressed twice cannot close the window before
    // the result has been seen.
    void StopPressed();
    // True once STOP has been pressed.
    bool Stopped() const { return stopped_; }
    // True once OK has taken the result.
    bool Taken() const { return taken_; }

    void done(int result) override;

  protected:
    SpinningWindow(QWidget* owner, const QString& caption, const TwipRect& size, Sounds& sounds,
                   SpinSounds spinSounds);

    // Makes button the STOP / OK button, names the timer, and starts the spin.
    void StartSpinning(QPushButton* button, const QString& timerName);
    // Shows what the spin stopped on, when STOP is pressed.
    virtual void ShowStopped() = 0;
    // A window that opens still spinning starts its loop.
    void showEvent(QShowEvent* event) override;

  private:
    void EndLoop();

    QPushButton* button_ = nullptr;
    QTimer spin_;
    RepeatGuard stopGuard_;
    bool stopped_ = false;
    bool taken_ = false;
    Sounds& sounds_;
    SpinSounds spinSounds_;
    bool looping_ = false;
};

}  // namespace zentorra::screens
