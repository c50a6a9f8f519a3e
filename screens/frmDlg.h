#pragma once

#include <QDialog>
#include <QLabel>

#include "GameState.h"
#include "ModalWindow.h"

namespace zentorra::screens {

// The message dialog: the caption and one large line of text of an announcement, and OK.
class frmDlg final : public ModalWindow {
    Q_OBJECT
  public:
    frmDlg(const GameState& state, QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblMessage_ = nullptr;
};

}  // namespace zentorra::screens
