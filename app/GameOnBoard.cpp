/*
 * Ties window and rules together in two steps: game_ is built from board_, then Play hands it
 * back.
 */
#include "app/GameOnBoard.h"

namespace zentorra::screens {

GameOnBoard::GameOnBoard(GameState& state, RandomSource& random, MessageBoxes& messageBoxes,
                         const QDir& folder, Sounds& sounds)
    : board_(state, random, messageBoxes, folder, sounds), game_(state, board_, folder) {
    board_.Play(game_);
}

}  // namespace zentorra::screens
