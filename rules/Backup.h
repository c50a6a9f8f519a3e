#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>
#include <optional>

#include "GameState.h"

namespace zentorra {

// The file that lets a broken-off game be taken up again at the next start.
inline const QString BackupFileName = QStringLiteral("_ztbak.tmp");

// What the backup keeps of one team, in the order of the file.
struct TeamBackup {
    int16_t pos = 0;
    int16_t rest = 0;
    int16_t gold = 0;
    int16_t status = 0;
};

// What the backup keeps of a game: the question count and every team's values.
struct BackupValues {
    int16_t questionCount = 0;
    std::array<TeamBackup, TeamCount> teams{};
};

// The values of the game state that the backup keeps.
BackupValues BackupValuesOf(const GameState& state);
// Puts restored values into the game state.
void ApplyBackup(const BackupValues& values, GameState& state);

// The text of the file: five lines of decimal numbers separated by commas, each ended by CR LF.
QByteArray FormatBackup(const BackupValues& values);
// Reads the 17 numbers of a backup file and checks each against the range the game allows.
// Returns nothing, and says why in problem, when the file does not hold a game.
std::optional<BackupValues> ParseBackup(const QByteArray& bytes, QString& problem);

// The content of a backup file that could be opened.
struct OpenedBackup {
    QByteArray bytes;
    // False when reading broke off part-way.
    bool complete = true;
};

// The backup file in the game's folder.
class BackupFile {
  public:
    explicit BackupFile(const QDir& folder) : folder_(folder) {}

    QString Path() const { return folder_.filePath(BackupFileName); }
    // The file's bytes, or nothing when it cannot be opened (as a rule: there is none).
    std::optional<OpenedBackup> OpenForReading() const;
    // Replaces the file whole, so that a crash at any moment leaves the old or the new file.
    // Returns an empty text on success, else what went wrong; the old file then stays intact.
    QString Write(const BackupValues& values) const;
    // Deletes the file; a file that has already gone is no error.
    void Delete() const;

  private:
    QDir folder_;
};

}  // namespace zentorra
