/*
 * Runs the game as a child process whose working directory and settings both lie in one temporary
 * folder. Prepare fills that folder and has to succeed before Start, which launches the game
 * there. Waits then watches a condition together with the process, and Kill ends the process so
 * that Start can be called again.
 */
#include "GameUnderX.h"

#include <QFile>
#include <QProcessEnvironment>

#include "XDisplay.h"

namespace zentorra::xvfb {

namespace {

// Generous, for a slow machine of two cores: both waits end as soon as the process is there.
constexpr int StartMilliseconds = 20000;
constexpr int EndMilliseconds = 20000;
const QString SettingsFolder = QStringLiteral("config");

}  // namespace

GameUnderX::~GameUnderX() {
    // The body runs before the members are destroyed, so the game has ended before its folder is
    // removed.
    Kill();
}

::testing::AssertionResult GameUnderX::Prepare() {
    if (!folder_.isValid()) {
        return ::testing::AssertionFailure()
               << "no temporary folder: " << folder_.errorString().toStdString();
    }
    const QDir shipped(QStringLiteral(ZENTORRA_DATA_DIR));
    for (const QString& name : {QStringLiteral("icdata.csv"), QStringLiteral("carddata.csv")}) {
        if (!QFile::copy(shipped.filePath(name), folder_.filePath(name))) {
            return ::testing::AssertionFailure() << "could not copy " << name.toStdString();
        }
    }
    if (!Folder().mkpath(SettingsFolder)) {
        return ::testing::AssertionFailure() << "could not make the settings folder";
    }
    return ::testing::AssertionSuccess();
}

bool GameUnderX::Start(const QStringList& arguments, const Environment& extraEnvironment) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(SettingsFolder));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Inserted last, so a caller's value replaces an inherited one or one set above under the same
    // name.
    for (const auto& [name, value] : extraEnvironment) {
        environment.insert(name, value);
    }
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(folder_.path());
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(ZENTORRA_GAME), arguments);
    return process_.waitForStarted(StartMilliseconds);
}

bool GameUnderX::Waits(const std::function<bool()>& condition, int milliseconds) {
    // A game that has ended also stops the wait, without using up the time; the second IsRunning()
    // then turns that into false.
    return WaitUntil([&] { return !IsRunning() || condition(); }, milliseconds) && IsRunning();
}

void GameUnderX::Kill() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(EndMilliseconds);
    }
}

}  // namespace zentorra::xvfb
