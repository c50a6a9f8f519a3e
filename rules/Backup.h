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

// Where the game keeps its backup.
class BackupStore {
  public:
    virtual ~BackupStore() = default;
    // Where the backup lies, for messages.
    virtual QString Path() const = 0;
    // The backup's bytes, or nothing when it cannot be opened (as a rule: there is none).
    virtual std::optional<OpenedBackup> OpenForReading() const = 0;
    // Replaces the backup whole. Returns an empty text on success, else what went wrong.
    virtual QString Write(const BackupValues& values) const = 0;
    // Deletes the backup; one that has already gone is no error.
    virtual void Delete() const = 0;
};

// The backup file in the game's folder.
class BackupFile final : public BackupStore {
  public:
    explicit BackupFile(const QDir& folder) : folder_(folder) {}

    QString Path() const override { return folder_.filePath(BackupFileName); }
    std::optional<OpenedBackup> OpenForReading() const override;
    // Replaces the file so that a crash at any moment leaves the old or the new file; after a
    // failure the old file stays intact.
    QString Write(const BackupValues& values) const override;
    void Delete() const override;

  private:
    QDir folder_;
};

}  // namespace zentorra
