// The game's start-up exactly as the executable runs it, ending as soon as the board is idle on
// screen. exit() ends the loop without asking the windows to close, which the board would
// question.
#include <QApplication>

#include "Program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return zentorra::screens::RunGame(app, [] { QCoreApplication::exit(0); });
}
