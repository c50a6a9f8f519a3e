// Whole runs of the game as its executable makes them, in a folder of their own: the lock that
// keeps a second copy out must be gone after every way a run ends, or the next start in that
// folder would have to take over a stale lock, and one started at the same moment would be
// refused.
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "console/frmMain.h"
#include "files/Backup.h"
#include "files/FolderLock.h"
#include "start/CommandLine.h"

namespace zentorra::testing {
namespace {

// Presses OK in a standard message box.
void PressOkInTheBox(QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr) << "expected a message box";
    box->button(QMessageBox::Ok)->click();
}

screens::frmMain* TheBoard() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* board = qobject_cast<screens::frmMain*>(window)) {
            return board;
        }
    }
    return nullptr;
}

class GameRun : public ::testing::Test {
  protected:
    GameRun() {
        SetCourse(tables_, {});
        SetEvenCards(tables_);
    }
    QDir Folder() const { return QDir(dir_.path()); }
    void WriteDataFiles() const {
        WriteFile(Folder(), CourseFileName, CourseFileText(tables_));
        WriteFile(Folder(), CardFileName, CardFileText(tables_));
    }
    bool LockExists() const { return QFileInfo::exists(Folder().filePath(LockFileName)); }
    bool BackupExists() const { return QFileInfo::exists(Folder().filePath(BackupFileName)); }

    // Runs the game in the folder as the executable does, without its sounds; whenIdle runs
    // once the board is idle on screen. A run that does not end fails instead of hanging.
    int Run(const std::function<void()>& whenIdle = {}) const {
        screens::GameOptions options;
        options.noSound = true;
        return RunGameIn(dir_.path(), options, whenIdle);
    }

  private:
    QTemporaryDir dir_;
    GameState tables_;
};

// The normal end: the board is closed and the exit prompt answered with OK.
TEST_F(GameRun, TheBoardClosedThroughTheExitPromptLeavesNoLockAndNoBackup) {
    WriteDataFiles();
    bool lockedWhileRunning = false;
    ModalDriver driver;
    driver.Then(PressOkInTheBox);
    const int status = Run([&] {
        lockedWhileRunning = LockExists();
        ASSERT_NE(TheBoard(), nullptr);
        TheBoard()->close();
    });
    EXPECT_EQ(status, 0);
    EXPECT_THAT(driver.captions, ::testing::ElementsAre("終了"));
    EXPECT_TRUE(lockedWhileRunning) << "the running game holds the folder";
    EXPECT_FALSE(LockExists());
    EXPECT_FALSE(BackupExists());
}

// The application told to quit without the prompt, as the end of a desktop session does: the
// game is kept for restoring, but the folder is free.
TEST_F(GameRun, AQuitWithoutThePromptKeepsTheBackupAndLeavesNoLock) {
    WriteDataFiles();
    const int status = Run([] { QCoreApplication::exit(0); });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(LockExists());
    EXPECT_TRUE(BackupExists());
}

struct FailedStartCase {
    const char* name;
    std::function<void(QDir)> spoil;
};

class FailedStart : public GameRun, public ::testing::WithParamInterface<FailedStartCase> {};

// A start that stops with a message, after the folder was taken, frees it again.
TEST_P(FailedStart, LeavesNoLock) {
    WriteDataFiles();
    GetParam().spoil(Folder());
    ModalDriver driver;
    driver.Then(PressOkInTheBox);
    EXPECT_EQ(Run(), screens::ExitCannotStart);
    EXPECT_THAT(driver.captions, ::testing::ElementsAre("Zentorra"));
    EXPECT_FALSE(LockExists());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailedStart,
    ::testing::Values(
        FailedStartCase{"CardFileMissing",
                        [](QDir folder) { ASSERT_TRUE(folder.remove(CardFileName)); }},
        FailedStartCase{"CourseFileFaulty",
                        [](QDir folder) { WriteFile(folder, CourseFileName, "S0,S0,zero\r\n"); }},
        FailedStartCase{"BackupThatIsAFolder",
                        [](QDir folder) { ASSERT_TRUE(folder.mkdir(BackupFileName)); }}),
    CaseName<FailedStartCase>);

// A second copy, refused because a game runs in the folder, leaves that game's lock alone.
TEST_F(GameRun, ASecondCopyLeavesTheLockOfTheRunningGame) {
    WriteDataFiles();
    FolderLock running(Folder());
    ASSERT_EQ(running.Acquire(), QString());
    ModalDriver driver;
    driver.Then(PressOkInTheBox);
    EXPECT_EQ(Run(), screens::ExitCannotStart);
    EXPECT_TRUE(LockExists());
    EXPECT_TRUE(running.Held());
}

}  // namespace
}  // namespace zentorra::testing
