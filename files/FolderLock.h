#pragma once

#include <QDir>
#include <QLockFile>
#include <QString>

namespace zentorra {

// The lock file beside the backup that says a game is running in the folder.
inline const QString LockFileName = QStringLiteral("_ztbak.lock");

// Holds the game's folder for one running copy, so that a second copy started there neither
// offers the running game for restoring nor writes the same backup. A copy that crashed leaves a
// stale lock, which the next start recognises by its process having gone and takes over.
class FolderLock {
  public:
    explicit FolderLock(const QDir& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder. Returns an empty text on success, else a message for the quiz master;
    // then no file in the folder has been touched. A lock left by a crash is taken over; when
    // another copy takes it over first, this one is told that a game is running.
    QString Acquire();
    bool Held() const { return lock_.isLocked(); }
    // Removes the temporary files that a crash in the middle of writing the backup left behind.
    // Only while the folder is held, so that a running copy's write is never disturbed. Returns
    // how many were removed.
    int RemoveLeftoverTemporaries() const;

  private:
    bool OwnerIsRunning() const;
    bool LeftByAnEarlierProcessWithOurId() const;
    QString RunningMessage() const;
    QString StaleLockMessage() const;
    QString CannotCreateMessage() const;

    QDir folder_;
    QLockFile lock_;
};

}  // namespace zentorra
