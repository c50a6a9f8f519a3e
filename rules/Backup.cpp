/*
 * Keeps the question count and each team's position, rest, gold and status in a small text file
 * and reads them back. BackupValuesOf and FormatBackup lead from the state to the bytes that
 * BackupFile::Write stores; ParseBackup and ApplyBackup lead from bytes to the state. The numbers
 * have one fixed order, which FormatBackup, FieldAt and ValueAt must share. Ranges are checked in
 * ParseBackup alone; ApplyBackup copies whatever it is given.
 */
#include "Backup.h"

#include <QFile>
#include <QSaveFile>

#include "FieldReader.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zentorra {

namespace {

// Allowed range of one number of the file, and its meaning for messages.
struct BackupField {
    QString meaning;
    int min;
    int max;
};

// Index 0 is the question count, then come four numbers for each team. Index 6 gives (6 - 1) / 4 =
// 1 and (6 - 1) % 4 = 1, the rest of team B.
BackupField FieldAt(int index) {
    if (index == 0) {
        return {QStringLiteral("終わった問題の数"), 0, Int16Max};
    }
    const QChar team = QChar(u'A' + (index - 1) / 4);
    switch ((index - 1) % 4) {
        case 0:
            return {QStringLiteral("チーム%1の位置").arg(team), StartStop, GoalStop};
        case 1:
            return {QStringLiteral("チーム%1の休み").arg(team), 0, 3};
        case 2:
            return {QStringLiteral("チーム%1の金貨").arg(team), 0, Int16Max};
        default:
            return {QStringLiteral("チーム%1の状態").arg(team), StatusNone, StatusGoCard};
    }
}

// Splits the index as FieldAt does, so that the range checked there belongs to the member written
// here. The reference points into values and must not outlive it.
int16_t& ValueAt(BackupValues& values, int index) {
    if (index == 0) {
        return values.questionCount;
    }
    TeamBackup& team = values.teams[(index - 1) / 4];
    switch ((index - 1) % 4) {
        case 0:
            return team.pos;
        case 1:
            return team.rest;
        case 2:
            return team.gold;
        default:
            return team.status;
    }
}

constexpr int BackupNumberCount = 1 + TeamCount * 4;

void SyncFolder(const QString& path) {
#ifdef Q_OS_UNIX
    // O_DIRECTORY makes the open fail on anything but a folder. A failure is passed over, since
    // the new file is already in place by then.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

BackupValues BackupValuesOf(const GameState& state) {
    BackupValues values;
    values.questionCount = state.questionCount;
    for (int team = 0; team < TeamCount; ++team) {
        values.teams[team] = {state.teamPos[team], state.teamRest[team], state.teamGold[team],
                              state.teamStatus[team]};
    }
    return values;
}

void ApplyBackup(const BackupValues& values, GameState& state) {
    state.questionCount = values.questionCount;
    for (int team = 0; team < TeamCount; ++team) {
        state.teamPos[team] = values.teams[team].pos;
        state.teamRest[team] = values.teams[team].rest;
        state.teamGold[team] = values.teams[team].gold;
        state.teamStatus[team] = values.teams[team].status;
    }
}

// The count has a line to itself, then each team has one: position 5, no rest, 3 gold and status 0
// give "5,0,3,0".
QByteArray FormatBackup(const BackupValues& values) {
    QByteArray text = QByteArray::number(values.questionCount) + "\r\n";
    for (const TeamBackup& team : values.teams) {
        text += QByteArray::number(team.pos) + ',' + QByteArray::number(team.rest) + ',' +
                QByteArray::number(team.gold) + ',' + QByteArray::number(team.status) + "\r\n";
    }
    return text;
}

// Stops at the first missing or unfit number, with the reason in problem; on success problem is
// left untouched.
std::optional<BackupValues> ParseBackup(const QByteArray& bytes, QString& problem) {
    const QString text = QString::fromLatin1(bytes);
    FieldReader reader(text);
    BackupValues values;
    for (int index = 0; index < BackupNumberCount; ++index) {
        const BackupField field = FieldAt(index);
        const std::optional<Field> read = reader.Next();
        if (!read) {
            problem = QStringLiteral("%1個の数のうち%2個しかありません。")
                          .arg(BackupNumberCount)
                          .arg(index);
            return std::nullopt;
        }
        bool ok = false;
        // Read as an int, 40000 for the gold is refused against Int16Max instead of wrapping round
        // in the cast below.
        const int number = read->text.toInt(&ok);
        if (!ok || number < field.min || number > field.max) {
            problem = QStringLiteral("%1「%2」が%3から%4までの数ではありません。")
                          .arg(field.meaning, read->text)
                          .arg(field.min)
                          .arg(field.max);
            return std::nullopt;
        }
        ValueAt(values, index) = static_cast<int16_t>(number);
    }
    return values;
}

std::optional<OpenedBackup> BackupFile::OpenForReading() const {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    OpenedBackup opened;
    opened.bytes = file.readAll();
    // readAll returns what it got without reporting an error, so the file's error state tells a
    // short read from a whole one.
    opened.complete = file.error() == QFileDevice::NoError;
    return opened;
}

QString BackupFile::Write(const BackupValues& values) const {
    QSaveFile file(Path());
    // Without the fallback, open fails where no temporary file can be made, rather than
    // overwriting the existing backup in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a write cut short by a full disk shows in what write() returns.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    const QByteArray text = FormatBackup(values);
    if (file.write(text) != text.size()) {
        // Taken before cancelWriting, which sets an error of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Until the commit succeeds, the previous backup stays under its name.
    if (!file.commit()) {
        return file.errorString();
    }
    // The rename that replaced the file lives in the folder: flush it too, or a power cut can
    // bring the old file back, or none.
    SyncFolder(folder_.absolutePath());
    return {};
}

void BackupFile::Delete() const {
    QFile::remove(Path());
}

}  // namespace zentorra
