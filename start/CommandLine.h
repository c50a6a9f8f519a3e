#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zentorra::screens {

// What the command line asks of the game. An option is one row of the table in CommandLine.cpp
// and one field here.
struct GameOptions {
    // --no-sound: no sound is loaded or played; the message dialog still beeps.
    bool noSound = false;
    // --one-screen: no stage for the audience; the board shows as it does on one screen.
    bool oneScreen = false;
    // --stage-screen=SCREEN: the screen of the audience's stage, as given (trimmed): a number
    // from 1 counting the screens in the window system's order, "auto" for the default choice,
    // or a screen's name. Empty when the option was not given.
    QString stageScreen;
    // --documents (Windows only): the game runs in Documents\Zentorra, made on first use with
    // copies of the course and cards shipped beside the program. The Start menu's entry and the
    // desktop shortcut start it so.
    bool documents = false;
    // --phones: the teams' phones may buzz; the game serves their page on the local network.
    bool phones = false;
    // --phones-port=PORT: the port tried first for the phones, as given (trimmed): a number from
    // 1024 to 65535, checked. Empty when the option was not given.
    QString phonesPort;
};

// The port the phones' page is served on unless another is asked for.
inline constexpr int DefaultPhonePort = 8040;

// The value of --stage-screen that asks for the default choice of the stage's screen.
inline const QString StageScreenAuto = QStringLiteral("auto");

// Whether a value of --stage-screen names a screen: digits alone are a number, which must be 1
// or more; anything else but an empty text or a negative number is auto or a screen's name.
bool NamesAStageScreen(const QString& value);

// Whether a port is one a user's program may listen on: 1024 to 65535.
inline bool IsUserPort(int port) {
    return port >= 1024 && port <= 65535;
}

// Whether a value naming the stage's screen is a number: digits alone, anything else is a name.
bool IsScreenNumber(const QString& value);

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
// status 0; an unknown option, a stray argument, a --stage-screen that names no screen (empty,
// 0 or a negative number) or --stage-screen together with --one-screen for an error and
// status 2. Qt's own options (-platform, -style, ...) are accepted and left for the
// application object to take.
CommandLine ReadCommandLine(const QStringList& arguments);

// The same for the arguments of main(); it needs no application object, so that --help and
// --version work without a display.
CommandLine ReadCommandLine(int argc, char* argv[]);

// Prints the text of a command line that ends the program and gives its status.
int PrintAndExit(const CommandLine& line);

}  // namespace zentorra::screens
