#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentorra::screens {

// What the command line asks of the game. An option is one row of the table in CommandLine.cpp
// and one field here.
struct GameOptions {
    // --no-sound: no sound is loaded or played, and the message dialog beeps as it always has.
    bool noSound = false;
};

// The command line read: the options to run the game with, or, when exitStatus is set, a text
// to print instead of opening any window (on standard output for status 0, on standard error
// otherwise) and the status to exit with.
struct CommandLine {
    GameOptions options;
    std::optional<int> exitStatus;
    QString output;
};

// The exit statuses of the game: the board was closed, or --help or --version printed; the game
// could not start; a wrong command line.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitCannotStart = 1;
inline constexpr int ExitUsage = 2;

// Gives the application its name, version and desktop entry; needs no application object.
void SetApplicationIdentity();

// Reads the arguments, the program's path first. --help and --version ask for their text and
// status 0; an unknown option or a stray argument for an error and status 2. Qt's own options
// (-platform, -style, ...) are accepted and left for the application object to take.
CommandLine ReadCommandLine(const QStringList& arguments);

// The same for the arguments of main(); it needs no application object, so that --help and
// --version work without a display.
CommandLine ReadCommandLine(int argc, char* argv[]);

// Prints the text of a command line that ends the program and gives its status.
int PrintAndExit(const CommandLine& line);

}  // namespace zentorra::screens
