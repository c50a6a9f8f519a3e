#pragma once

#include <QFile>
#include <QString>

// The few things the game's files (the folder lock, bounded reads, whole-file writes, the record)
// need from the operating system that Qt does not offer, with one implementation for POSIX
// systems (PlatformPosix.cpp) and one for Windows (PlatformWindows.cpp).
namespace zentorra::platform {

// Whether a process with this id runs on this machine. A process that exists but may not be
// looked at counts as running.
bool ProcessIsRunning(qint64 pid);

// Whether host, as a lock file names the machine that took it, is this machine.
bool IsThisMachine(const QString& host);

// Writes what is buffered of an open file to the disk. Returns an empty text on success, else
// what went wrong.
QString FlushToDisk(QFile& file);

// Makes a rename in the folder at path durable, where the system needs that done separately.
void SyncFolder(const QString& path);

// The result of opening a file for reading.
enum class OpenResult { Opened, NotRegular, Failed };

// Opens path for reading into file, if what it names is a regular file. Never waits: a pipe or a
// device put in place of the file is refused, not read from. On Failed, why holds the reason.
OpenResult OpenRegularForReading(const QString& path, QFile& file, QString& why);

// Opens path into file for reading and appending, creating it when there is none, and never
// through a link: a symbolic link (on Windows any reparse point: a symbolic link or a junction)
// or anything else than a regular file in its place gives NotRegular and is left as it is, and
// no file is created where it points. On Failed, why holds the reason.
OpenResult OpenRegularForAppending(const QString& path, QFile& file, QString& why);

// The result of replacing a file by another.
struct ReplaceResult {
    bool ok = false;
    // The failure may pass by itself: another program (a virus scanner, a search indexer) holds
    // the file for a moment.
    bool transient = false;
    QString error;
};

// Renames from over to in one step, so that to names either its old or its new content.
ReplaceResult RenameOver(const QString& from, const QString& to);

}  // namespace zentorra::platform
