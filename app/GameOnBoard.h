#pragma once

#include <QDir>

#include "console/frmMain.h"
#include "rules/Game.h"
#include "rules/RandomSource.h"
#include "sound/Sounds.h"
#include "state/GameState.h"
#include "windows/MessageBoxes.h"

namespace zentorra::screens {

// The rules of a game and the board's window that plays them, made and wired together: the window
// reads the state and is the rules' screen, the rules alone write the state. The program makes
// one for its game; the tests and benchmarks make theirs the same way.
class GameOnBoard {
  public:
    GameOnBoard(GameState& state, RandomSource& random, MessageBoxes& messageBoxes,
                const QDir& folder, Sounds& sounds = Silence());
    GameOnBoard(const GameOnBoard&) = delete;
    GameOnBoard& operator=(const GameOnBoard&) = delete;

    frmMain& Board() { return board_; }
    Game& Rules() { return game_; }

  private:
    // The window comes first: the rules are made with it as their screen.
    frmMain board_;
    Game game_;
};

}  // namespace zentorra::screens
