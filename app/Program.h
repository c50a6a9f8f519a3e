#pragma once

#include <QApplication>
#include <QTranslator>

#include <functional>

#include "console/frmMain.h"
#include "start/CommandLine.h"

namespace zentorra::screens {

// Sets the application up as the game wants it: its name, version, desktop entry and icon, Qt's own
// Japanese texts for the standard buttons of message boxes (はい / いいえ / キャンセル), and the
// board's font with its stand-ins. The translator must live as long as the application.
void SetUpApplication(QApplication& app, QTranslator& translator);

// Shows the board at the scale and in the full screen of the last run, and keeps every change
// the quiz master makes for the next.
void ShowAsLastShown(frmMain& board);

// Runs the game on the course and cards of the working folder (on Windows with --documents, of
// the game's folder in the user's documents) until the board is closed, holding
// the folder so that no second copy plays there. A game that cannot start (also because another
// copy runs in the folder) has said why in a message box and gives 1 before the board is shown.
// whenIdle, if given, runs once the board has painted and its sounds are loaded.
int RunGame(QApplication& app, const GameOptions& options = {},
            const std::function<void()>& whenIdle = {});

}  // namespace zentorra::screens
