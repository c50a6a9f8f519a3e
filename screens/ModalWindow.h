#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include "Geometry.h"

namespace zentorra::screens {

// The program's icon, shared by all its windows.
QIcon ProgramIcon();

// The base of the game's modal windows: the caption, the program's icon, a fixed dialog border
// with only a close box, and the client size at the board's scale. Centred on its owner, it
// stays out of the taskbar. A key held down does not repeat into it, so that a key still held
// from the board cannot answer a window before it has been seen.
class ModalWindow : public QDialog {
    Q_OBJECT
  public:
    ModalWindow(QWidget* owner, const QString& caption, const TwipRect& size);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zentorra::screens
