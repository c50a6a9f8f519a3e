// The game's executable: the board on the course and cards of the working folder. The command
// line is read first, so that --help, --version and a mistyped option open no window.
#include <QApplication>

#include "app/Program.h"
#include "start/CommandLine.h"
#include "start/TerminalText.h"

int main(int argc, char* argv[]) {
    using namespace zentorra::screens;
    UseStartingConsole();
    SetApplicationIdentity();
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitStatus) {
        return PrintAndExit(line);
    }
    QApplication app(argc, argv);
    return RunGame(app, line.options);
}
