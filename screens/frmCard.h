#pragma once

#include <QLabel>

#include "GameState.h"
#include "RandomSource.h"
#include "SpinningWindow.h"

namespace zentorra::screens {

// The card window: card titles change every 40 ms until STOP shows the instruction of the card
// drawn; OK, or the close box once stopped, closes it. It cannot be closed while spinning. The
// cards are heard shuffling while they spin, and STOP reveals one with its own sound.
class frmCard final : public SpinningWindow {
    Q_OBJECT
  public:
    frmCard(GameState& state, RandomSource& random, QWidget* owner, Sounds& sounds = Silence());

    // Draws a card by the draw rule and shows its title.
    void Tick() override;
    void reject() override;

  protected:
    void ShowStopped() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FitTitles();

    GameState& state_;
    RandomSource& random_;
    QLabel* lblCard_ = nullptr;
    QLabel* lblInst_ = nullptr;
};

}  // namespace zentorra::screens
