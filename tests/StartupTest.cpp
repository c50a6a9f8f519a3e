#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    state.teamPos[2] = 50;  // leftovers must not survive the reset
    state.questionCount = 7;
    ASSERT_TRUE(game.Load());
    EXPECT_THAT(state.teamPos, Each(0));
    EXPECT_THAT(state.teamRest, Each(0));
    EXPECT_THAT(state.teamStatus, Each(0));
    EXPECT_THAT(state.teamGold, Each(0));
    EXPECT_THAT(state.finishOrder, Each(NotFinished));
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
    EXPECT_THAT(Failure(), HasSubstr("15件分"));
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
    EXPECT_EQ(state.stopKind[GoalStop], KindGoal);
}

}  // namespace
}  // namespace zentorra::testing
