// The game's start-up exactly as the executable runs it, ending as soon as the board is idle on
// screen. exit() ends the loop without asking the windows to close, which the board would
// question. It takes the game's command line, so --no-sound starts it without its sounds.
#include <QApplication>

#include "CommandLine.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    using namespace zentorra::screens;
    SetApplicationIdentity();
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitStatus) {
        return PrintAndExit(line);
    }
    QApplication app(argc, argv);
    return RunGame(app, line.options, [] { QCoreApplication::exit(0); });
}
