// The game's start-up as the executable does it, ending as soon as the board is idle on screen.
#include <QApplication>
#include <QDir>
#include <QTimer>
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
    if (!board.Load()) {
        return 1;
    }
    board.show();
    // exit() ends the loop without asking the windows to close, which the board would question.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
