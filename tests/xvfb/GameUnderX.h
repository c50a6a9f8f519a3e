#pragma once

#include <QDir>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zentorra::xvfb {

// The real game on the X display under test, in a temporary folder of its own that holds copies
// of the shipped course and cards and a settings folder (XDG_CONFIG_HOME) of its own, so that
// nothing remembered from another run decides what the game shows. Owns the folder and the
// game's process; the game is killed when the object ends, at the latest.
class GameUnderX {
  public:
    using Environment = QList<std::pair<QString, QString>>;

    GameUnderX() = default;
    GameUnderX(const GameUnderX&) = delete;
    GameUnderX& operator=(const GameUnderX&) = delete;
    ~GameUnderX();

    // Makes the folder: the course and cards copied in, an empty settings folder.
    ::testing::AssertionResult Prepare();

    // Starts the game in the folder on the xcb platform, with these arguments and environment
    // variables besides the settings folder; true once the process runs. Can start it again
    // after Kill().
    bool Start(const QStringList& arguments, const Environment& extraEnvironment = {});

    // Runs the event loop until the condition holds; false after `milliseconds` without it, or
    // as soon as the game is no longer running.
    bool Waits(const std::function<bool()>& condition, int milliseconds);

    // Kills the game outright (SIGKILL) and waits for its end; nothing when it does not run.
    void Kill();

    bool IsRunning() const { return process_.state() == QProcess::Running; }

    // The game's folder, its working directory.
    QDir Folder() const { return QDir(folder_.path()); }

  private:
    QTemporaryDir folder_;
    QProcess process_;
};

}  // namespace zentorra::xvfb
