#pragma once

#include <QDir>
#include <QList>
#include <QWidget>

#include "KeyHelp.h"

namespace zentorra::screens {

// The quiz master's help: every key of the board and of its windows, and what the program is
// (its version, its licence and the folder it reads and writes). It is a tool window beside the
// board that never takes the keyboard: a team's buzzer and the judging keys go on reaching the
// board while it is open, and the game never waits for it.
class frmHelp final : public QWidget {
    Q_OBJECT
  public:
    frmHelp(const QList<KeyHelp>& keys, const QDir& folder, QWidget* board);

    // Places the window beside the board on the board's screen: right of it where there is
    // room, else left of it, else at the screen's right edge over the board.
    void PlaceBeside(const QWidget* board);
};

}  // namespace zentorra::screens
