// Where the settings are kept, and that they are read only from a regular file of bounded size:
// anything else at their place is left alone, noted once on the standard error, and the game
// runs on the defaults.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "TestCourse.h"
#include "files/BoundedRead.h"
#include "start/Settings.h"
#include "start/SettingsFile.h"

namespace zentorra::testing {
namespace {

// What a function writes on the standard error while it runs.
std::string StandardErrorOf(const std::function<void()>& run) {
    std::fflush(stderr);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("e")));
    const int capture = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture, STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(capture);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The settings a quiz master may have left: the board twice its size, full screen, muted, and
// no stage.
const QByteArray SavedSettings =
    "[display]\nscale=2\nfullScreen=true\n[sound]\nmuted=true\n[stage]\nenabled=false\n";

void ExpectDefaults(const std::string& name) {
    const screens::DisplaySettings display = screens::LoadDisplaySettings();
    EXPECT_EQ(display.scale, 1.0) << name;
    EXPECT_FALSE(display.fullScreen) << name;
    EXPECT_FALSE(screens::LoadSoundSettings().muted) << name;
    EXPECT_TRUE(screens::LoadStageSettings().enabled) << name;
}

void SaveEverything() {
    screens::SaveDisplaySettings({3.0, true});
    screens::SaveSoundSettings({true, true, 0.5});
    screens::SaveStageSettings({false, QStringLiteral("2")});
}

// The file of the game's settings, in a configuration folder of each test's own: a refused file
// is noted once for each place.
class SettingsFilePlace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }
    static QString Path() { return screens::SettingsFile(); }

  private:
    QTemporaryDir config_;
    QByteArray saved_;
};

// Linux keeps the file where Qt keeps the settings of Zentorra: ~/.config/Zentorra/Zentorra.conf
// or the same under $XDG_CONFIG_HOME, as the game always did.
TEST_F(SettingsFilePlace, OnLinuxIsTheFileOfEarlierVersions) {
    EXPECT_EQ(
        Path().toStdString(),
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).fileName().toStdString());
    EXPECT_EQ(Path(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Zentorra/Zentorra.conf"));
}

// A regular file is read, and what is saved lands in it.
TEST_F(SettingsFilePlace, RegularFileIsReadAndWritten) {
    WriteFile(QDir(QFileInfo(Path()).path()), QFileInfo(Path()).fileName(), SavedSettings);
    EXPECT_EQ(screens::LoadDisplaySettings().scale, 2.0);
    EXPECT_TRUE(screens::LoadSoundSettings().muted);
    EXPECT_FALSE(screens::LoadStageSettings().enabled);
    screens::SaveDisplaySettings({1.5, false});
    EXPECT_EQ(screens::LoadDisplaySettings().scale, 1.5);
}

// Something at the file's place that is not a regular file of bounded size.
struct RefusedCase {
    const char* name;
    // Puts the thing at path.
    std::function<void(const QString& path)> make;
    // Whether it is still there, unchanged, after the game saved its settings.
    std::function<bool(const QString& path)> untouched;
};

bool IsPipe(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void MakePipe(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Valid settings, made larger than the bound by a long comment.
QByteArray LargeSettings() {
    return SavedSettings + "; " + QByteArray(MaxReadBytes, 'x') + "\n";
}

class RefusedSettingsFile : public SettingsFilePlace,
                            public ::testing::WithParamInterface<RefusedCase> {};

// A pipe would have blocked the start for ever (the test's time-out), a large file would
// have been read whole.
TEST_P(RefusedSettingsFile, GivesTheDefaultsWithANoteAndIsLeftAlone) {
    GetParam().make(Path());
    const std::string note = StandardErrorOf([] {
        ExpectDefaults(GetParam().name);
        SaveEverything();
        ExpectDefaults(GetParam().name);
    });
    EXPECT_TRUE(GetParam().untouched(Path()));
    EXPECT_NE(note.find(QDir::toNativeSeparators(Path()).toStdString()), std::string::npos) << note;
    EXPECT_EQ(note.find("zentorra: "), note.rfind("zentorra: ")) << "noted once: " << note;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedSettingsFile,
    ::testing::Values(RefusedCase{"NamedPipe", MakePipe, IsPipe},
                      RefusedCase{"LinkToANamedPipe",
                                  [](const QString& path) {
                                      MakePipe(path + QStringLiteral(".pipe"));
                                      QFile::link(path + QStringLiteral(".pipe"), path);
                                  },
                                  [](const QString& path) {
                                      return QFileInfo(path).isSymLink() &&
                                             IsPipe(path + QStringLiteral(".pipe"));
                                  }},
                      RefusedCase{"Folder", [](const QString& path) { QDir().mkpath(path); },
                                  [](const QString& path) { return QFileInfo(path).isDir(); }},
                      RefusedCase{"LargerThanTheBound",
                                  [](const QString& path) {
                                      WriteFile(QDir(QFileInfo(path).path()),
                                                QFileInfo(path).fileName(), LargeSettings());
                                  },
                                  [](const QString& path) {
                                      return ReadFile(QDir(QFileInfo(path).path()),
                                                      QFileInfo(path).fileName()) ==
                                             LargeSettings();
                                  }}),
    CaseName<RefusedCase>);

}  // namespace
}  // namespace zentorra::testing
