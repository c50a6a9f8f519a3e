#include "BoundedRead.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zentorra {

namespace {

ReadOutcome TooLarge(const QString& shownName, qint64 size) {
    return {ReadFault::TooLarge,
            QStringLiteral("%1 が大きすぎるため読み込みません（%2 バイト。上限は %3 バイトです）。")
                .arg(shownName)
                .arg(size)
                .arg(MaxReadBytes)};
}

ReadOutcome NotRegular(const QString& shownName) {
    return {ReadFault::NotRegular,
            QStringLiteral("%1 は通常のファイルではないため読み込みません。").arg(shownName)};
}

ReadOutcome CannotOpen(const QString& shownName, const QString& why) {
    return {ReadFault::CannotOpen, QStringLiteral("%1 を開けません（%2）。").arg(shownName, why)};
}

// Opens path for reading. On Unix the open never waits (a pipe swapped in after the type was
// checked would otherwise block it) and what was opened is checked to be a regular file.
ReadOutcome OpenRegular(const QString& path, const QString& shownName, QFile& file) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return CannotOpen(shownName, QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return NotRegular(shownName);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return CannotOpen(shownName, file.errorString());
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return CannotOpen(shownName, file.errorString());
    }
#endif
    return {};
}

}  // namespace

ReadOutcome ReadBoundedFile(const QString& path, const QString& shownName, QByteArray& bytes) {
    // QFileInfo follows symbolic links, so a link to a device or a pipe is refused as well.
    const QFileInfo info(path);
    if (!info.isFile()) {
        return NotRegular(shownName);
    }
    if (info.size() > MaxReadBytes) {
        return TooLarge(shownName, info.size());
    }
    QFile file;
    const ReadOutcome opened = OpenRegular(path, shownName, file);
    if (!opened.Ok()) {
        return opened;
    }
    // The file may have grown or been swapped since it was looked at: never read past the bound.
    bytes = file.read(MaxReadBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {ReadFault::CannotRead,
                QStringLiteral("%1 を読み込めません（%2）。").arg(shownName, file.errorString())};
    }
    if (bytes.size() > MaxReadBytes) {
        bytes.clear();
        return TooLarge(shownName, file.size());
    }
    return {};
}

}  // namespace zentorra
