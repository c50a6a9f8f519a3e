#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <functional>

#include "state/GameState.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The message dialog: the caption and one large line of text of an announcement, and OK. It
// sounds the system beep as it loads, before it is shown, every time: a sound of the game's own
// for the announcement may go with the beep but never stands in for it. The beep is made by
// systemBeep, which tests replace to hear it.
class frmDlg final : public ModalWindow {
    Q_OBJECT
  public:
    frmDlg(const QString& caption, const QString& text, QWidget* owner,
           const std::function<void()>& systemBeep = &QApplication::beep);

  private:
    QLabel* lblMessage_ = nullptr;
};

}  // namespace zentorra::screens
