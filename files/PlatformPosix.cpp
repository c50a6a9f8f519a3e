#include "files/Platform.h"

#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zentorra::platform {

namespace {

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Hands the open descriptor to file if it names a regular file, else closes it: the check is made
// on what was opened, so a file swapped for something else after a look at its name is refused.
OpenResult AdoptRegularFile(int fd, QIODevice::OpenMode mode, QFile& file, QString& why) {
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return OpenResult::NotRegular;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

}  // namespace

bool ProcessIsRunning(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool IsThisMachine(const QString& host) {
    return host == QSysInfo::machineHostName();
}

QString FlushToDisk(QFile& file) {
    if (!file.flush()) {
        return file.errorString();
    }
    return ::fsync(file.handle()) == 0 ? QString() : ErrorText(errno);
}

void SyncFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The open never waits (a pipe swapped in after the type was checked would otherwise block it)
// and what was opened is checked to be a regular file.
OpenResult OpenRegularForReading(const QString& path, QFile& file, QString& why) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = ErrorText(errno);
        return OpenResult::Failed;
    }
    return AdoptRegularFile(fd, QIODevice::ReadOnly, file, why);
}

// O_NOFOLLOW makes the open fail on a symbolic link in the file's place, even one whose target
// is missing, so nothing is created where it points; the check after it refuses the rest.
OpenResult OpenRegularForAppending(const QString& path, QFile& file, QString& why) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ELOOP) {
            return OpenResult::NotRegular;
        }
        why = ErrorText(errno);
        return OpenResult::Failed;
    }
    return AdoptRegularFile(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                            file, why);
}

ReplaceResult RenameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        return {true, false, {}};
    }
    const int error = errno;
    return {false, error == EBUSY || error == ETXTBSY, ErrorText(error)};
}

}  // namespace zentorra::platform
