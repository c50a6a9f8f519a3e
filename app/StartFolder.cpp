/*
 * Settles which folder the game plays in before any data file is opened. EnterStartFolder gives
 * nullopt when the start may go on and an exit status once a message box has told the user why
 * not. Problems travel up as texts, an empty one meaning success, and are shown in that one place.
 */
#include "app/StartFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "files/DataFiles.h"

namespace zentorra::screens {

namespace {

const QString GameFolderName = QStringLiteral("Zentorra");

#ifdef Q_OS_WIN
const QString InsideZip = QStringLiteral(
    "Zentorra が zip ファイルの中から起動されました。このままではバックアップも設定も"
    "残りません。\n\n"
    "zip ファイルを右クリックして「すべて展開」を選び、展開したフォルダーの zentorra.exe を"
    "起動してください。");
#endif

// The folders of a path from its root, compared as Windows does: without regard to case.
QStringList FoldersOf(const QString& path) {
    // "C:\Temp\" becomes "c:" and "temp"; cleanPath drops the last slash, which would otherwise
    // add an empty folder.
    return QDir::cleanPath(QString(path).replace(u'\\', u'/')).toLower().split(u'/');
}

bool IsZipsTemporaryFolder(const QString& folder) {
    // Matches temp1_game.zip but not temp_game.zip. The pattern is in lower case because FoldersOf
    // has lowered the names.
    static const QRegularExpression shape(QStringLiteral("^temp[0-9]+_.+\\.zip$"));
    return shape.match(folder).hasMatch();
}

// Tells whether the folders just before index end, which is itself left out, are those of tail.
bool EndsWith(const QStringList& folders, qsizetype end, const QStringList& tail) {
    return end >= tail.size() && folders.mid(end - tail.size(), tail.size()) == tail;
}

// Copies one shipped file into the game's folder unless the folder has one.
QString CopyIfMissing(const QDir& from, const QDir& to, const QString& name) {
    const QString source = from.filePath(name);
    const QString target = to.filePath(name);
    // exists() follows links and is false for a broken one, so isSymLink is asked as well and the
    // link is left in place. A missing source is no problem here.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() || !QFileInfo::exists(source)) {
        return {};
    }
    if (!QFile::copy(source, target)) {
        return QStringLiteral("「%1」を「%2」にコピーできません。")
            .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(to.path()));
    }
    // The copy takes over the source's permissions, so one made from a read-only file could not be
    // changed by its owner.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return {};
}

}  // namespace

bool RunsFromUnextractedZip(const QString& programFolder, const QString& tempFolder) {
    const QStringList folders = FoldersOf(programFolder);
    const QStringList temp = FoldersOf(tempFolder);
    // Starts at 1 because the parent, folders[i - 1], is read. For c:/temp/temp1_game.zip/zentorra
    // the match comes at i = 2, with "temp" before it.
    for (qsizetype i = 1; i < folders.size(); ++i) {
        if (IsZipsTemporaryFolder(folders[i]) &&
            (EndsWith(folders, i, temp) || folders[i - 1] == QStringLiteral("temp"))) {
            return true;
        }
    }
    return false;
}

GameFolder PrepareGameFolder(const QString& documents, const QString& programFolder) {
    // Without a documents folder the game's folder would be made wherever the program started.
    if (documents.isEmpty()) {
        return {{},
                QStringLiteral(
                    "ドキュメントフォルダーが見つからないため、ゲームのフォルダーを作れません。")};
    }
    GameFolder folder{QDir(documents).filePath(GameFolderName), {}};
    const QDir game(folder.path);
    // mkpath also succeeds when the folder is already there, as on later runs.
    if (!game.mkpath(QStringLiteral("."))) {
        folder.problem = QStringLiteral("ゲームのフォルダー「%1」を作れません。")
                             .arg(QDir::toNativeSeparators(folder.path));
        return folder;
    }
    for (const QString& name : {CourseFileName, CardFileName}) {
        folder.problem = CopyIfMissing(QDir(programFolder), game, name);
        // Stopping here keeps the first problem, which the next file's empty result would
        // overwrite.
        if (!folder.problem.isEmpty()) {
            break;
        }
    }
    return folder;
}

std::optional<int> EnterStartFolder(const GameOptions& options, MessageBoxes& messageBoxes) {
#ifdef Q_OS_WIN
    if (RunsFromUnextractedZip(QCoreApplication::applicationDirPath(), QDir::tempPath())) {
        messageBoxes.ReportFailure(nullptr, InsideZip);
        return ExitCannotStart;
    }
#endif
    if (!options.documents) {
        return std::nullopt;
    }
    GameFolder folder =
        PrepareGameFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QCoreApplication::applicationDirPath());
    // The working folder changes only after the preparation succeeded; RunGame then locks and
    // reads whatever folder is current.
    if (folder.problem.isEmpty() && !QDir::setCurrent(folder.path)) {
        folder.problem = QStringLiteral("ゲームのフォルダー「%1」を使えません。")
                             .arg(QDir::toNativeSeparators(folder.path));
    }
    if (!folder.problem.isEmpty()) {
        messageBoxes.ReportFailure(nullptr, folder.problem);
        return ExitCannotStart;
    }
    return std::nullopt;
}

}  // namespace zentorra::screens
