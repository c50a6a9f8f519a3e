// The game's start-up exactly as the executable runs it, ending at the first paint of the board,
// and of the stage when one opens (FirstPaint.h), once the sounds that load after the board's
// first paint are loaded too. It takes the game's command line, so --no-sound starts it without
// its sounds.
#include <QApplication>

#include "FirstPaint.h"
#include "app/Program.h"
#include "start/CommandLine.h"

int main(int argc, char* argv[]) {
    using namespace zentorra::screens;
    SetApplicationIdentity();
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitStatus) {
        return PrintAndExit(line);
    }
    QApplication app(argc, argv);
    zentorra::bench::FirstPaint probe(QStringLiteral("frmMain"),
                                      zentorra::bench::FirstPaint::Wait::ForPaintAndReady);
    return RunGame(app, line.options, [&probe] { probe.Ready(); });
}
