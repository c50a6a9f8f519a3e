#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>

#include <array>
#include <optional>

#include "state/GameSnapshot.h"

namespace zentorra {

// The file that lets a broken-off game be taken up again at the next start.
inline const QString BackupFileName = QStringLiteral("_ztbak.tmp");

// The text of the file, lines of decimal numbers separated by commas, each ended by CR LF:
// the question count; one line per team with position, rest, gold and status; the four
// finishing places (5 while racing) and the number of teams finished; the four team buttons
// (-1 enabled, 0 disabled).
QByteArray FormatBackup(const GameSnapshot& values);
// Reads a backup file and checks every number against the range the game allows and the last
// two lines against the rest. A file that stops after the team lines (the form of earlier
// versions, also with all 17 numbers on one line) restores every team as racing, with the
// buttons of the teams without rests enabled. Returns nothing, and says why in problem, when the
// file does not hold a game.
std::optional<GameSnapshot> ParseBackup(const QByteArray& bytes, QString& problem);

// What the restore question shows beneath it: the last question the file holds and when it was
// saved, e.g. "24問目まで（12月20日 14:03 保存）". values is empty for a damaged file.
QString DescribeBackup(const std::optional<GameSnapshot>& values, const QDateTime& saved,
                       const QDateTime& now = QDateTime::currentDateTime());

// The content of a backup file that could be opened.
struct OpenedBackup {
    QByteArray bytes;
    // False when reading broke off part-way.
    bool complete = true;
    // When the file was last written; invalid when unknown.
    QDateTime saved;
    // Why the file is not read at all (not a regular file, too large); empty when it was read.
    QString refused;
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
    virtual QString Write(const GameSnapshot& values) const = 0;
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
    QString Write(const GameSnapshot& values) const override;
    void Delete() const override;

  private:
    QDir folder_;
};

}  // namespace zentorra
