#include "files/BoundedRead.h"

#include <QFile>
#include <QFileInfo>

#include "files/Platform.h"

namespace zentorra {

namespace {

ReadOutcome TooLarge(const QString& shownName, qint64 size) {
    return {
        ReadFault::TooLarge,
        QStringLiteral("「%1」が大きすぎるため読み込みません（%2 バイト。上限は %3 バイトです）。")
            .arg(shownName)
            .arg(size)
            .arg(MaxReadBytes)};
}

ReadOutcome NotRegular(const QString& shownName) {
    return {ReadFault::NotRegular,
            QStringLiteral("「%1」は通常のファイルではないため読み込みません。").arg(shownName)};
}

ReadOutcome CannotOpen(const QString& shownName, const QString& why) {
    return {ReadFault::CannotOpen,
            QStringLiteral("「%1」を開けません（%2）。").arg(shownName, why)};
}

// Opens path for reading, if it is a regular file; the open never waits.
ReadOutcome OpenRegular(const QString& path, const QString& shownName, QFile& file) {
    QString why;
    switch (platform::OpenRegularForReading(path, file, why)) {
        case platform::OpenResult::Opened:
            return {};
        case platform::OpenResult::NotRegular:
            return NotRegular(shownName);
        case platform::OpenResult::Failed:
            break;
    }
    return CannotOpen(shownName, why);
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
        return {
            ReadFault::CannotRead,
            QStringLiteral("「%1」を読み込めません（%2）。").arg(shownName, file.errorString())};
    }
    if (bytes.size() > MaxReadBytes) {
        bytes.clear();
        return TooLarge(shownName, file.size());
    }
    return {};
}

}  // namespace zentorra
