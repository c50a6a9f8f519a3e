#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QString>

#include "widgets/Geometry.h"

namespace zentorra::screens {

// The program's icon, shared by all its windows.
QIcon ProgramIcon();

// Tells a press meant for OK from the same STOP press repeated: a key held down or pressed twice
// quickly must not close a window before its face or card has been seen.
class RepeatGuard {
  public:
    // Starts the short moment in which presses are ignored.
    void Arm() { since_.start(); }
    bool Blocks() const { return since_.isValid() && since_.elapsed() < Milliseconds; }

  private:
    static constexpr qint64 Milliseconds = 400;
    QElapsedTimer since_;
};

// The base of the game's modal windows: the caption, the program's icon, a fixed dialog border
// with only a close box, and the client size at the board's scale. Centred on its owner, it
// stays out of the taskbar. A key held down does not repeat into it, so that a key still held
// from the board cannot answer a window before it has been seen.
class ModalWindow : public QDialog {
    Q_OBJECT
  public:
    ModalWindow(QWidget* owner, const QString& caption, const TwipRect& size);

    // The board's scale the window was laid out at; it keeps that size while it is open.
    double LaidOutAt() const { return laidOutAt_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    double laidOutAt_;
};

}  // namespace zentorra::screens
