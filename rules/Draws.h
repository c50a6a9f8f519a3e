#pragma once

#include "state/GameState.h"

namespace zentorra {

// Number of faces of the die a team rolls with the status in force (StatusInForce).
int16_t DiceMaxFor(DiceStatus status);

// The face a number r in [0, 1) gives on a die of diceMax faces: 1..diceMax.
int16_t DiceFace(double r, int16_t diceMax);

// The face a die of diceMax faces shows without spinning, or 0 when it spins: below six faces
// (the five-face and one-face dice of the statuses) the die cannot vary, so no number is drawn.
int16_t FixedFace(int16_t diceMax);

// One roll of a die of diceMax faces: its fixed face, or the face of a number next() draws from
// [0, 1), drawn only for a die that spins.
template <class NextNumber>
int16_t RollDie(int16_t diceMax, NextNumber next) {
    const int16_t fixed = FixedFace(diceMax);
    return fixed != 0 ? fixed : DiceFace(next(), diceMax);
}

// The card a number r in [0, 1) draws: r × 100 is compared with the cumulative thresholds, and
// the scan stops at the first card whose successor's threshold exceeds it.
int16_t DrawCard(const GameState& state, double r);

// The die the rules hand the dice window: how many faces it has, and by the die's rule the face
// it shows without spinning and the face each number of the window's random source gives.
struct DieToRoll {
    int16_t faces = 10;

    // The face the die shows without spinning, or 0 when it spins.
    int16_t Fixed() const { return FixedFace(faces); }
    // The face a number r in [0, 1) gives.
    int16_t FaceOf(double r) const { return DiceFace(r, faces); }
};

// The cards the rules hand the card window: the card each number of the window's random source
// draws, and the card it keeps when STOP comes before the first draw.
class CardsToDraw {
  public:
    // The draw over the thresholds of state, keeping the card the game drew last.
    explicit CardsToDraw(const GameState& state) : state_(state), last_(state.drawnCard) {}

    // The card the game drew last.
    int16_t Last() const { return last_; }
    // The card a number r in [0, 1) draws.
    int16_t CardOf(double r) const { return DrawCard(state_, r); }

  private:
    const GameState& state_;
    int16_t last_;
};

}  // namespace zentorra
