#pragma once

#include <QDialog>
#include <QLabel>

#include "GameState.h"
#include "ModalWindow.h"

namespace zentorra::screens {

// The message dialog: the caption and one large line of text of an announcement, and OK. It opens
// with the system beep, unless the announcement is heard by a sound of its own.
class frmDlg final : public ModalWindow {
    Q_OBJECT
  public:
    frmDlg(const GameState& state, QWidget* owner, bool beep = true);
    bool Beeps() const { return beep_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblMessage_ = nullptr;
    bool beep_;
};

}  // namespace zentorra::screens
