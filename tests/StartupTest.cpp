#include <QElapsedTimer>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Startup : public GameFixture {
  protected:
    void WriteDataFiles() {
        WriteFile(Folder(), CourseFileName, CourseFileText(state));
        WriteFile(Folder(), CardFileName, CardFileText(state));
    }
    std::string Failure() const {
        return screen.failures.empty() ? std::string() : screen.failures.front().toStdString();
    }
};

TEST_F(Startup, RunsInOrderAndLeavesTheBoardIdle) {
    WriteDataFiles();
    ASSERT_TRUE(game.Load());
    EXPECT_THAT(screen.log,
                ElementsAre("Disable(cmdOK)", "Disable(cmdNo)", "Disable(cmdThru)",
                            "Disable(cmdCancel)", "Disable(cmdAdjust)", "FillStopColors",
                            "RefreshTeams", "DrawRoad(0)", "DrawRoad(1)", "DrawRoad(2)",
                            "DrawRoad(3)", "DrawBuses", "Enable(cmdThru)", "Enable(cmdAdjust)"));
    EXPECT_FALSE(screen.FlashOn());
    EXPECT_TRUE(screen.IsEnabled(Button::Push0));
    EXPECT_FALSE(screen.IsEnabled(Button::OK));
}

TEST_F(Startup, NewGameStartsEveryTeamAtTheStart) {
    WriteDataFiles();
    state.teams[2].teamPos = 50;  // leftovers must not survive the reset
    state.questionCount = 7;
    ASSERT_TRUE(game.Load());
    EXPECT_THAT(Positions(state), Each(0));
    EXPECT_THAT(Rests(state), Each(0));
    EXPECT_THAT(StatusCodes(state), Each(0));
    EXPECT_THAT(Golds(state), Each(0));
    EXPECT_THAT(Places(state), Each(NotFinished));
    EXPECT_THAT(state.teamRank, Each(1));
    EXPECT_EQ(state.finishedCount, 0);
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_EQ(BackupOnDisk(),
              BackupText(0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(Startup, MissingCourseFileStopsBeforeTheBoard) {
    WriteFile(Folder(), CardFileName, CardFileText(state));
    EXPECT_FALSE(game.Load());
    EXPECT_THAT(Failure(), HasSubstr("icdata.csv"));
    EXPECT_THAT(screen.Calls("RefreshTeams"), IsEmpty());
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
}

// Both files are opened before either is read: a missing card file is reported even when the
// course file is faulty.
TEST_F(Startup, MissingCardFileIsFoundBeforeTheCourseIsRead) {
    WriteFile(Folder(), CourseFileName, "too short\r\n");
    EXPECT_FALSE(game.Load());
    EXPECT_THAT(Failure(), HasSubstr("carddata.csv"));
}

TEST_F(Startup, FaultyCardFileStopsBeforeTheBoard) {
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    QByteArray cards = CardFileText(state);
    WriteFile(Folder(), CardFileName, cards.left(cards.lastIndexOf("Card15")));
    EXPECT_FALSE(game.Load());
    EXPECT_THAT(Failure(), HasSubstr("カードが15件しかありません"));
    EXPECT_THAT(screen.Calls("FillStopColors"), IsEmpty());
}

TEST_F(Startup, BackupThatCannotBeCreatedStopsBeforeTheBoard) {
    WriteDataFiles();
    ASSERT_TRUE(
        Folder().mkdir(BackupFileName));  // a folder in the way cannot be opened or replaced
    EXPECT_FALSE(game.Load());
    EXPECT_THAT(Failure(), HasSubstr(BackupFileName.toStdString()));
    EXPECT_THAT(screen.Calls("RefreshTeams"), IsEmpty());
}

TEST_F(Startup, ShippedCourseAndCardsStartAGame) {
    const QDir data(QStringLiteral(ZENTORRA_DATA_DIR));
    WriteFile(Folder(), CourseFileName, ReadFile(data, CourseFileName));
    WriteFile(Folder(), CardFileName, ReadFile(data, CardFileName));
    ASSERT_TRUE(game.Load()) << Failure();
    EXPECT_EQ(state.stopKind[GoalStop], StopKind::Goal);
}

// Ends the test program if the guarded code has not returned within the limit: a read that blocks
// on a pipe would otherwise hang the run until its timeout. The limit only tells a hang from a
// return, so it is far above the time a refusal takes (printed below), even on a loaded machine.
class HangGuard {
  public:
    explicit HangGuard(std::chrono::milliseconds limit)
        : watcher_([this, limit] {
              const auto end = std::chrono::steady_clock::now() + limit;
              while (!done_ && std::chrono::steady_clock::now() < end) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
              if (!done_) {
                  std::fputs("the start-up did not return in time\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    ~HangGuard() {
        done_ = true;
        watcher_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

  private:
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

enum class Stranger { Pipe, ZeroDevice, Oversized };

struct RefusedCase {
    const char* name;
    QString file;
    Stranger what;
    const char* messagePart;
};

class RefusedInput : public Startup, public ::testing::WithParamInterface<RefusedCase> {};

// A pipe, a link to an endless device or a huge file in place of a data or backup file is
// refused at once with a message naming it: it never blocks the start nor fills the memory.
TEST_P(RefusedInput, IsRefusedAtOnceWithItsName) {
    WriteDataFiles();
    const QString path = Folder().filePath(GetParam().file);
    QFile::remove(path);
    switch (GetParam().what) {
#ifdef Q_OS_WIN
        case Stranger::Pipe:
        case Stranger::ZeroDevice:
            GTEST_SKIP() << "Windows has no named pipes or devices among a folder's files";
#else
        case Stranger::Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Stranger::ZeroDevice:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
#endif
        case Stranger::Oversized:
            WriteFile(Folder(), GetParam().file, QByteArray(1024 * 1024 + 1, '0'));
            break;
    }
    QElapsedTimer clock;
    clock.start();
    {
        HangGuard guard(std::chrono::seconds(20));
        EXPECT_FALSE(game.Load());
    }
    std::printf("%s refused after %lld ms\n", GetParam().name,
                static_cast<long long>(clock.elapsed()));
    EXPECT_THAT(Failure(), HasSubstr(GetParam().file.toStdString()));
    EXPECT_THAT(Failure(), HasSubstr(GetParam().messagePart));
    EXPECT_THAT(screen.Calls("RefreshTeams"), IsEmpty());
    EXPECT_THAT(screen.Calls("AskRestore"), IsEmpty());
}

const char* const NotAFile = "通常のファイルではない";
const char* const TooLarge = "大きすぎる";

INSTANTIATE_TEST_SUITE_P(
    Strangers, RefusedInput,
    ::testing::Values(
        RefusedCase{"CoursePipe", CourseFileName, Stranger::Pipe, NotAFile},
        RefusedCase{"CourseLinkToZeroDevice", CourseFileName, Stranger::ZeroDevice, NotAFile},
        RefusedCase{"CourseOversized", CourseFileName, Stranger::Oversized, TooLarge},
        RefusedCase{"CardsPipe", CardFileName, Stranger::Pipe, NotAFile},
        RefusedCase{"CardsOversized", CardFileName, Stranger::Oversized, TooLarge},
        RefusedCase{"BackupPipe", BackupFileName, Stranger::Pipe, NotAFile},
        RefusedCase{"BackupLinkToZeroDevice", BackupFileName, Stranger::ZeroDevice, NotAFile},
        RefusedCase{"BackupOversized", BackupFileName, Stranger::Oversized, TooLarge}),
    CaseName<RefusedCase>);

// A stranger in the backup's place is left for the quiz master to look at, not replaced.
TEST_F(Startup, RefusedBackupIsLeftAsItWas) {
    WriteDataFiles();
    const QByteArray huge(1024 * 1024 + 1, '7');
    WriteFile(Folder(), BackupFileName, huge);
    EXPECT_FALSE(game.Load());
    EXPECT_EQ(BackupOnDisk(), huge);
}

}  // namespace
}  // namespace zentorra::testing
