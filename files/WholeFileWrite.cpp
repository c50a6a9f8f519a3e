#include "files/WholeFileWrite.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <thread>

namespace zentorra {

namespace {

QString RandomSuffix() {
    static const QString characters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += characters[static_cast<qsizetype>(
            QRandomGenerator::global()->bounded(static_cast<quint32>(characters.size())))];
    }
    return suffix;
}

// Creates a new temporary file beside path, with the permissions of the file it will replace;
// a link in its place lends none: what it points at is no file of this folder.
bool OpenTemporary(const QString& path, QFile& file) {
    for (int tries = 0; tries < 100; ++tries) {
        file.setFileName(path + QLatin1Char('.') + RandomSuffix());
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo old(path);
            if (old.exists() && !old.isSymLink()) {
                file.setPermissions(old.permissions());
            }
            return true;
        }
        if (!QFileInfo::exists(file.fileName())) {
            return false;
        }
    }
    return false;
}

// Fills the open temporary file and flushes it to the disk.
QString Fill(QFile& file, const std::function<QString(QFileDevice&)>& fill) {
    QString error = fill(file);
    if (error.isEmpty()) {
        error = platform::FlushToDisk(file);
    }
    file.close();
    return error;
}

// Renames the temporary file over path, trying again while another program holds one of them.
QString Replace(const QString& temporary, const QString& path, const FileReplacement& replacement) {
    platform::ReplaceResult result = replacement.replace(temporary, path);
    for (const std::chrono::milliseconds wait : replacement.waits) {
        if (result.ok || !result.transient) {
            break;
        }
        replacement.pause(wait);
        result = replacement.replace(temporary, path);
    }
    return result.ok ? QString() : result.error;
}

}  // namespace

void FileReplacement::DefaultPause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

std::vector<std::chrono::milliseconds> FileReplacement::DefaultWaits() {
    using std::chrono::milliseconds;
    return {milliseconds(10),  milliseconds(20),  milliseconds(40), milliseconds(80),
            milliseconds(160), milliseconds(320), milliseconds(500)};
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       const FileReplacement& replacement) {
    return WriteWholeFileWith(
        path,
        [&bytes](QFileDevice& file) {
            return file.write(bytes) == bytes.size() ? QString() : file.errorString();
        },
        replacement);
}

QString WriteWholeFileWith(const QString& path, const std::function<QString(QFileDevice&)>& fill,
                           const FileReplacement& replacement) {
    QFile file;
    if (!OpenTemporary(path, file)) {
        return file.errorString();
    }
    QString error = Fill(file, fill);
    if (error.isEmpty()) {
        error = Replace(file.fileName(), path, replacement);
    }
    if (!error.isEmpty()) {
        file.close();
        QFile::remove(file.fileName());
        return error;
    }
    // The rename lives in the folder: flush it too, or a power cut can bring the old file back,
    // or none.
    platform::SyncFolder(QFileInfo(path).absolutePath());
    return {};
}

}  // namespace zentorra
