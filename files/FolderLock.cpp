#include "files/FolderLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "files/Backup.h"
#include "files/Platform.h"

namespace zentorra {

namespace {

// The lock files that a FolderLock of this process holds. A lock that names this process's own
// id but is held by none of them was left by an earlier process that had the same id: Wine hands
// out the same small ids after its session restarts, and any system may reuse one after a reboot.
QMutex heldHereMutex;
QSet<QString> heldHere;

bool IsHeldHere(const QString& path) {
    const QMutexLocker locker(&heldHereMutex);
    return heldHere.contains(path);
}

void NoteHeldHere(const QString& path, bool held) {
    const QMutexLocker locker(&heldHereMutex);
    if (held) {
        heldHere.insert(path);
    } else {
        heldHere.remove(path);
    }
}

// How long a start keeps trying a lock whose owner has gone before it concludes that the lock
// cannot be removed. Another copy started at the same moment removes such a lock and takes the
// folder within a few milliseconds.
constexpr int StaleLockPatienceMs = 1000;
constexpr unsigned long StaleLockRetryMs = 10;

}  // namespace

FolderLock::FolderLock(const QDir& folder) : folder_(folder), lock_(folder.filePath(LockFileName)) {
    // A game runs for hours: only a lock whose process has gone is stale, never an old one.
    lock_.setStaleLockTime(0);
}

FolderLock::~FolderLock() {
    if (Held()) {
        NoteHeldHere(folder_.absoluteFilePath(LockFileName), false);
    }
}

// A lock whose owner has gone is usually removed by the lock itself. When that fails, another
// copy may be removing it at this very moment: the lock is tried again until that copy has
// taken the folder (then a game is running) or until it is clear that nobody can remove it.
QString FolderLock::Acquire() {
    const QDeadlineTimer patience(StaleLockPatienceMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            NoteHeldHere(folder_.absoluteFilePath(LockFileName), true);
            return {};
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            return CannotCreateMessage();
        }
        if (LeftByAnEarlierProcessWithOurId()) {
            // The lock itself takes such a lock for this process's own, and never removes it.
            lock_.removeStaleLockFile();
        } else if (OwnerIsRunning()) {
            return RunningMessage();
        }
        if (patience.hasExpired()) {
            return StaleLockMessage();
        }
        QThread::msleep(StaleLockRetryMs);
    }
}

QString FolderLock::RunningMessage() const {
    return QStringLiteral(
               "このフォルダーではすでにゲームが実行中です。\n"
               "フォルダー: %1\n"
               "同じフォルダーで2つ目のゲームは始められません。実行中のゲームの"
               "ウィンドウを使ってください。")
        .arg(QDir::toNativeSeparators(folder_.absolutePath()));
}

// The lock of a game that has ended, which this start could not remove: the folder cannot be
// written (a full disk, a folder made read-only). No game is running there.
QString FolderLock::StaleLockMessage() const {
    return QStringLiteral(
               "フォルダー「%1」に、前のゲームが残したファイル「%2」があり、"
               "消せないためゲームを始められません。"
               "ディスクに空きがあるか、フォルダーが書き込み禁止になっていないかを確かめてください"
               "。")
        .arg(QDir::toNativeSeparators(folder_.absolutePath()), LockFileName);
}

QString FolderLock::CannotCreateMessage() const {
    return QStringLiteral(
               "フォルダー「%1」にファイル「%2」を作れないため、ゲームを始められません。"
               "書き込めるフォルダーで起動してください。")
        .arg(QDir::toNativeSeparators(folder_.absolutePath()), LockFileName);
}

// Whether the process named in the lock still runs on this machine. A lock that cannot be read,
// or one taken on another machine, counts as a running game.
bool FolderLock::OwnerIsRunning() const {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock_.getLockInfo(&pid, &host, &application)) {
        return true;
    }
    if (!host.isEmpty() && !platform::IsThisMachine(host)) {
        return true;
    }
    return platform::ProcessIsRunning(pid);
}

bool FolderLock::LeftByAnEarlierProcessWithOurId() const {
    qint64 pid = 0;
    QString host;
    QString application;
    return lock_.getLockInfo(&pid, &host, &application) &&
           pid == QCoreApplication::applicationPid() &&
           (host.isEmpty() || platform::IsThisMachine(host)) &&
           !IsHeldHere(folder_.absoluteFilePath(LockFileName));
}

int FolderLock::RemoveLeftoverTemporaries() const {
    if (!lock_.isLocked()) {
        return 0;
    }
    // The temporary file of a write is the backup's name with six letters or digits added.
    static const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(BackupFileName)));
    int removed = 0;
    const QStringList names = folder_.entryList({BackupFileName + QStringLiteral(".*")},
                                                QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo info(folder_.filePath(name));
        if (leftover.match(name).hasMatch() && info.isFile() && !info.isSymLink() &&
            QFile::remove(info.filePath())) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace zentorra
