#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "GameState.h"
#include "RandomSource.h"

namespace zentorra::screens {

// The card window: card titles change every 40 ms until STOP shows the instruction of the card
// drawn; OK, or the close box once stopped, closes it. It cannot be closed while spinning.
class frmCard final : public QDialog {
    Q_OBJECT
  public:
    frmCard(GameState& state, RandomSource& random, QWidget* owner);

    // One tick: draws a card by the draw rule and shows its title.
    void Tick();
    // The click of the STOP / OK button.
    void StopClicked();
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
};

}  // namespace zentorra::screens
