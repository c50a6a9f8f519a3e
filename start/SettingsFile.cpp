#include "start/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include "files/BoundedRead.h"
#include "start/TerminalText.h"

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace zentorra::screens {

namespace {

const QString Folder = QStringLiteral("Zentorra");
const QString PortableMarker = QStringLiteral("portable");
const QString IniName = QStringLiteral("Zentorra.ini");

#ifdef Q_OS_WIN
// %APPDATA% as the system knows it, also when the variable is missing from the environment.
QString RoamingAppData() {
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
    CoTaskMemFree(path);
    return folder.isEmpty() ? QDir::homePath() + QStringLiteral("/AppData/Roaming") : folder;
}
#endif

// Each refused file is noted once, however often the settings are read and saved.
void NoteRefusedOnce(const QString& path, const QString& why) {
    static QSet<QString> noted;
    if (noted.contains(path)) {
        return;
    }
    noted.insert(path);
    WriteText(
        stderr,
        QStringLiteral(
            "zentorra: 設定ファイル: %1最初の設定で始めます。この設定ファイルには保存しません。\n")
            .arg(why));
}

}  // namespace

QString WindowsSettingsFile(const QString& programFolder, const QString& roamingAppData) {
    const QDir program(programFolder);
    if (QFileInfo(program.filePath(PortableMarker)).isFile()) {
        return program.filePath(IniName);
    }
    return QDir(roamingAppData).filePath(Folder + u'/' + IniName);
}

QString SettingsFile() {
#ifdef Q_OS_WIN
    return WindowsSettingsFile(QCoreApplication::applicationDirPath(), RoamingAppData());
#else
    // Where QSettings keeps the user's file of the organisation and application Zentorra.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + Folder +
           u'/' + Folder + QStringLiteral(".conf");
#endif
}

std::unique_ptr<QSettings> OpenSettings() {
    const QString path = SettingsFile();
    // A file that is not there yet is made by the first save. The bounded read looks at the
    // type before it opens anything, so a pipe never blocks here.
    if (QFileInfo(path).exists()) {
        QByteArray bytes;
        const ReadOutcome read = ReadBoundedFile(path, QDir::toNativeSeparators(path), bytes);
        if (!read.Ok()) {
            NoteRefusedOnce(path, read.message);
            return nullptr;
        }
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace zentorra::screens
