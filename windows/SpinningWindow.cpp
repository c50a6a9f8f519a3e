/*
 * Shows changing content on a timer until a first click stops it, and a later click accepts the
 * result and closes the window. The first show starts the looped sound and StartSpinning starts
 * the timer. StopClicked and done each end both, so closing by Esc or the close box while spinning
 * silences the loop too.
 */
#include "windows/SpinningWindow.h"

#include <QShowEvent>

namespace zentorra::screens {

namespace {

constexpr int TickMilliseconds = 40;

}  // namespace

SpinningWindow::SpinningWindow(QWidget* owner, const QString& caption, const TwipRect& size,
                               Sounds& sounds, SpinSounds spinSounds)
    : ModalWindow(owner, caption, size), spin_(this), sounds_(sounds), spinSounds_(spinSounds) {}

void SpinningWindow::showEvent(QShowEvent* event) {
    ModalWindow::showEvent(event);
    // A window shown again must not start its loop twice, and one already stopped opens silent.
    if (!stopped_ && !looping_) {
        sounds_.StartLoop(spinSounds_.loop);
        looping_ = true;
    }
}

void SpinningWindow::EndLoop() {
    if (looping_) {
        sounds_.StopLoop(spinSounds_.loop);
        looping_ = false;
    }
}

void SpinningWindow::StartSpinning(QPushButton* button, const QString& timerName) {
    button_ = button;
    button_->setDefault(true);
    button_->setFocus();
    connect(button_, &QPushButton::clicked, this, &SpinningWindow::StopPressed);
    spin_.setObjectName(timerName);
    spin_.setInterval(TickMilliseconds);
    connect(&spin_, &QTimer::timeout, this, &SpinningWindow::Tick);
    spin_.start();
}

void SpinningWindow::StopClicked() {
    if (stopped_) {
        taken_ = true;
        accept();
        return;
    }
    // The timer stops before ShowStopped runs, so no later tick can replace the result shown.
    spin_.stop();
    EndLoop();
    sounds_.Play(spinSounds_.stop);
    stopped_ = true;
    ShowStopped();
    button_->setText(QStringLiteral("OK"));
}

// Only a press that stopped the spin arms the guard: a window that opened stopped has seen no
// press yet, and its first one takes the result.
void SpinningWindow::StopPressed() {
    if (stopGuard_.Blocks()) {
        return;
    }
    // Read before the call, because StopClicked sets stopped_ itself.
    const bool stopsNow = !stopped_;
    StopClicked();
    if (stopsNow) {
        stopGuard_.Arm();
    }
}

void SpinningWindow::done(int result) {
    spin_.stop();
    EndLoop();
    QDialog::done(result);
}

}  // namespace zentorra::screens
