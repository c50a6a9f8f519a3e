/*
 * Turns a team's status into a die size, and random numbers into faces and cards.
 */
#include "rules/Draws.h"

#include <algorithm>
#include <cmath>

namespace zentorra {

int16_t DiceMaxFor(DiceStatus status) {
    switch (status) {
        case DiceStatus::SpeedLimit:
            return 6;
        case DiceStatus::Turtle:
            return 1;
        case DiceStatus::GoCard:
            return 5;
        default:
            return 10;
    }
}

int16_t DiceFace(double r, int16_t diceMax) {
    // With ten faces 0.85 gives floor(8.5) + 1 = 9; the clamp keeps an r of 1.0 on the last face.
    const auto face = static_cast<int>(std::floor(r * diceMax)) + 1;
    return static_cast<int16_t>(std::clamp(face, 1, static_cast<int>(diceMax)));
}

int16_t FixedFace(int16_t diceMax) {
    constexpr int16_t SpinningFaces = 6;
    return diceMax < SpinningFaces ? diceMax : 0;
}

int16_t DrawCard(const GameState& state, double r) {
    const auto percent = static_cast<float>(r * 100.0);
    int16_t card = 0;
    // A percentage equal to a threshold moves on to that card; the last card has no successor to
    // compare.
    while (card < CardCount - 1 && percent >= state.cardThreshold[card + 1]) {
        ++card;
    }
    return card;
}

}  // namespace zentorra
