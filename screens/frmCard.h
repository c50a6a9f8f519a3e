#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "GameState.h"
#include "ModalWindow.h"
#include "RandomSource.h"

namespace zentorra::screens {

// The card window: card titles change every 40 ms until STOP shows the instruction of the card
// drawn; OK, or the close box once stopped, closes it. It cannot be closed while spinning.
class frmCard final : public ModalWindow {
    Q_OBJECT
  public:
    frmCard(GameState& state, RandomSource& random, QWidget* owner);

    // One tick: draws a card by the draw rule and shows its title.
    void Tick();
    // The click of the STOP / OK button.
    void StopClicked();
    // A press of the button by mouse or key; a second press just after STOP is ignored.
    void StopPressed();
    bool Stopped() const;

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FitTitles();

    GameState& state_;
    RandomSource& random_;
    QLabel* lblCard_ = nullptr;
    QLabel* lblInst_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QTimer tmrCard_;
    RepeatGuard stopGuard_;
};

}  // namespace zentorra::screens
