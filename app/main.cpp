// Starts the game on the course and cards of the working folder. A game that cannot start has
// said why in a message box and ends with a non-zero status before the board is shown.
#include <QApplication>
#include <QDir>
#include <QTranslator>

#include "GameState.h"
#include "Program.h"
#include "Questions.h"
#include "RandomSource.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator translator;
    zentorra::screens::SetUpApplication(app, translator);

    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardQuestions questions;
    zentorra::screens::frmMain board(state, random, questions, QDir::current());
    board.CentreOnScreen();
    if (!board.Load()) {
        return 1;
    }
    board.show();
    return QApplication::exec();
}
