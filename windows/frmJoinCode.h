#pragma once

#include <QLabel>

#include "widgets/QrCodeView.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The join address of the phones as a large QR code, "スマホで参加", put on the stage before the
// first question so that the teams scan it from their seats. Never modal: the board keeps its
// keys, and Q (or closing it) takes it off the stage.
class frmJoinCode final : public ModalWindow {
    Q_OBJECT
  public:
    explicit frmJoinCode(QWidget* owner);

    void SetAddress(const QString& address);
    const QrCodeView& Code() const { return *code_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QrCodeView* code_;
    QLabel* address_;
};

}  // namespace zentorra::screens
