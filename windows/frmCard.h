#pragma once

#include <QLabel>

#include "rules/Cards.h"
#include "rules/Draws.h"
#include "rules/RandomSource.h"
#include "state/GameState.h"
#include "windows/SpinningWindow.h"

namespace zentorra::screens {

// The card window: card titles change every 40 ms until STOP shows the instruction of the card
// drawn, each card the one the rules' draw gives for the number drawn; OK, or the close box once
// stopped, closes it. It cannot be closed while spinning. The cards are heard shuffling while they
// spin, and STOP reveals one with its own sound.
class frmCard final : public SpinningWindow {
    Q_OBJECT
  public:
    // The titles are read from state; the cards are drawn by cards.
    frmCard(const GameState& state, const CardsToDraw& cards, RandomSource& random, QWidget* owner,
            Sounds& sounds = Silence());

    // Draws a card by the rules' draw and shows its title.
    void Tick() override;
    void reject() override;
    // The card last drawn; before the first draw, the one the game drew last.
    Card Drawn() const { return CardNumbered(drawn_); }

  protected:
    void ShowStopped() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FitTitles();

    const GameState& state_;
    CardsToDraw cards_;
    RandomSource& random_;
    QLabel* lblCard_ = nullptr;
    QLabel* lblInst_ = nullptr;
    int16_t drawn_;
};

}  // namespace zentorra::screens
