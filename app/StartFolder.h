#pragma once

#include <QString>

#include <optional>

#include "start/CommandLine.h"
#include "windows/MessageBoxes.h"

namespace zentorra::screens {

// Whether a program in programFolder runs from inside a zip that was never extracted. Explorer
// runs a program from a zip in a temporary folder named after the zip, such as
// %TEMP%\Temp1_Zentorra.zip\Zentorra\zentorra.exe, which Windows deletes later: the backup
// and the settings would be lost with it. The folder's shape is what tells: a folder
// Temp<number>_<name>.zip right inside the temporary folder (or inside any folder named Temp,
// for a program started with another TEMP than the one Explorer used).
bool RunsFromUnextractedZip(const QString& programFolder, const QString& tempFolder);

// The game's own folder in the user's documents, made ready to play in.
struct GameFolder {
    QString path;
    // Empty when the folder is ready; otherwise why it is not, for the quiz master.
    QString problem;
};

// Makes <documents>/Zentorra and copies the course and cards shipped in programFolder into it
// where they are missing. A file already there, which the quiz master may have edited, is never
// overwritten; a copy can be edited, even when the shipped file is read-only. A shipped file
// that is missing is no problem here: the game then says which data file it lacks.
GameFolder PrepareGameFolder(const QString& documents, const QString& programFolder);

// Refuses a start from inside a zip, and for --documents moves the run into the game's folder in
// the user's documents, so that the backup and the lock land there. Gives the exit status of a
// start that cannot go on, which has said why in a message box.
std::optional<int> EnterStartFolder(const GameOptions& options, MessageBoxes& messageBoxes);

}  // namespace zentorra::screens
