#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const QByteArray SavedGame =
    BackupText(34, {{57, 1, 3, 2}, {120, 0, 0, 0}, {12, 3, 101, 1}, {0, 2, 0, 3}});

TEST(BackupFormat, WritesFiveLinesOfDecimalsWithCrLf) {
    GameState state;
    state.questionCount = 34;
    state.teamPos = {57, 120, 12, 0};
    state.teamRest = {1, 0, 3, 2};
    state.teamGold = {3, 0, 101, 0};
    state.teamStatus = {2, 0, 1, 3};
    EXPECT_EQ(FormatBackup(BackupValuesOf(state)),
              QByteArray("34\r\n57,1,3,2\r\n120,0,0,0\r\n12,3,101,1\r\n0,2,0,3\r\n"));
}

TEST(BackupFormat, ReadsBackWhatItWrote) {
    QString problem;
    const std::optional<BackupValues> values = ParseBackup(SavedGame, problem);
    ASSERT_TRUE(values) << problem.toStdString();
    EXPECT_EQ(FormatBackup(*values), SavedGame);
}

TEST(BackupFormat, ReadsAllNumbersOnOneLine) {
    QString problem;
    const auto values = ParseBackup("34,57,1,3,2,120,0,0,0,12,3,101,1,0,2,0,3", problem);
    ASSERT_TRUE(values);
    EXPECT_EQ(FormatBackup(*values), SavedGame);
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    const char* problemPart;
};

class DamagedBackup : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBackup, IsRefusedWithAReason) {
    QString problem;
    EXPECT_FALSE(ParseBackup(GetParam().bytes, problem));
    EXPECT_THAT(problem.toStdString(), HasSubstr(GetParam().problemPart));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedBackup,
    ::testing::Values(DamagedCase{"Empty", "", "0個"},
                      DamagedCase{"CutShortByACrash", SavedGame.left(19), "17個"},
                      DamagedCase{"NotANumber", "3\r\n1,0,x,0\r\n", "チームAの金貨"},
                      DamagedCase{"PositionPastTheGoal", "3\r\n121,0,0,0\r\n", "チームAの位置"},
                      DamagedCase{"PositionNegative", "3\r\n0,0,0,0\r\n-1,0,0,0\r\n",
                                  "チームBの位置"},
                      DamagedCase{"RestAboveThree", "3\r\n0,4,0,0\r\n", "チームAの休み"},
                      DamagedCase{"CarriedStatus", "3\r\n0,0,0,11\r\n", "チームAの状態"},
                      DamagedCase{"NegativeGold", "3\r\n0,0,-5,0\r\n", "チームAの金貨"},
                      DamagedCase{"NegativeCount", "-1\r\n", "終わった問題の数"},
                      DamagedCase{"CountBeyond16Bits", "40000\r\n", "終わった問題の数"},
                      DamagedCase{"GoldBeyond16Bits", "3\r\n0,0,70000,0\r\n", "チームAの金貨"}),
    CaseName<DamagedCase>);

class BackupAtStartup : public GameFixture {
  protected:
    void WithBackup(const QByteArray& bytes) { WriteFile(Folder(), BackupFileName, bytes); }
};

TEST_F(BackupAtStartup, YesRestoresTheSavedGame) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {true};
    StartNewGame();
    EXPECT_EQ(state.questionCount, 34);
    EXPECT_THAT(state.teamPos, ElementsAre(57, 120, 12, 0));
    EXPECT_THAT(state.teamRest, ElementsAre(1, 0, 3, 2));
    EXPECT_THAT(state.teamGold, ElementsAre(3, 0, 101, 0));
    EXPECT_THAT(state.teamStatus, ElementsAre(2, 0, 1, 3));
    EXPECT_EQ(BackupOnDisk(), SavedGame) << "the file stays as it was";
}

// Finishing places are not kept: a team restored on the goal races on with an enabled button.
TEST_F(BackupAtStartup, RestoredTeamsAreAllRacingWithEnabledButtons) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {true};
    StartNewGame();
    EXPECT_THAT(state.finishOrder, Each(NotFinished));
    EXPECT_EQ(state.finishedCount, 0);
    EXPECT_EQ(state.teamRank[1], 1);
    for (int team = 0; team < TeamCount; ++team) {
        EXPECT_TRUE(screen.IsEnabled(PushButton(team))) << "team " << team;
    }
}

TEST_F(BackupAtStartup, NoStartsANewGameAndLeavesTheFileUntilAQuestionCloses) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {false};
    StartNewGame();
    EXPECT_THAT(state.teamPos, Each(0));
    EXPECT_EQ(BackupOnDisk(), SavedGame);
    game.OnThru();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(BackupAtStartup, DamagedFileIsReportedAndNoValueReachesTheGame) {
    const QByteArray damaged = "12\r\n57,1,3,2\r\n120,0,0,0\r\n12,9,";
    WithBackup(damaged);
    screen.restoreAnswers = {true};
    StartNewGame();
    ASSERT_EQ(screen.warnings.size(), 1U);
    EXPECT_THAT(screen.warnings.front().toStdString(), HasSubstr("復元できません"));
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_THAT(state.teamPos, Each(0));
    EXPECT_THAT(state.teamRest, Each(0));
    EXPECT_EQ(BackupOnDisk(), damaged);
}

TEST_F(BackupAtStartup, NoFileCreatesANewGameFileWithoutAsking) {
    StartNewGame();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_TRUE(screen.restoreAnswers.empty());
}

// A temporary file left by a crash during a write is not the backup and is not offered.
TEST_F(BackupAtStartup, StrayTemporaryFileIsIgnored) {
    WriteFile(Folder(), BackupFileName + QStringLiteral(".Ab12Cd"), "9\r\n1,");
    StartNewGame();
    EXPECT_THAT(screen.Calls("AskRestore"), IsEmpty());
    EXPECT_THAT(state.teamPos, Each(0));
}

TEST_F(BackupAtStartup, ExitDeletesTheFileAndCopesWhenItHasGone) {
    StartNewGame();
    game.OnExitConfirmed();
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
    game.OnExitConfirmed();
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
}

// Simulates a full disk: the process may write no file larger than a few bytes.
class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = old_;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(BackupAtStartup, FailedWriteWarnsEachTimeAndKeepsTheOldFileAndTheGame) {
    StartNewGame();
    const QByteArray before = BackupOnDisk();
    Place(0, 33);
    {
        FullDisk full;
        game.OnThru();
        game.OnThru();
    }
    EXPECT_THAT(screen.Calls("ShowWarning"), ElementsAre("ShowWarning(バックアップファイル)",
                                                         "ShowWarning(バックアップファイル)"));
    EXPECT_EQ(BackupOnDisk(), before);
    EXPECT_EQ(state.questionCount, 2);
    EXPECT_EQ(state.teamPos[0], 33);
    EXPECT_TRUE(screen.IsEnabled(Button::Thru)) << "the board returns to idle";
    game.OnThru();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(3, {{33, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(BackupAtStartup, SetEndWritesExpiredStatusesNeverCarriedOnes) {
    StartNewGame();
    state.questionCount = 9;
    state.teamStatus = {13, 2, 0, 11};
    game.OnThru();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(10, {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}));
}

}  // namespace
}  // namespace zentorra::testing
