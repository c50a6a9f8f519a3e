#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <functional>

#include "state/GameState.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The message dialog: the caption and one large line of text of an announcement, and OK. It
// sounds the system beep as it loads, before it is shown, unless the announcement is heard by a
// sound of its own. The beep is made by systemBeep, which tests replace to hear it.
class frmDlg final : public ModalWindow {
    Q_OBJECT
  public:
    frmDlg(const QString& caption, const QString& text, QWidget* owner, bool beep = true,
           const std::function<void()>& systemBeep = &QApplication::beep);
    bool Beeps() const { return beep_; }

  private:
    QLabel* lblMessage_ = nullptr;
    bool beep_;
};

}  // namespace zentorra::screens
