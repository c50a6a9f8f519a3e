// zentorra-course next run on records the game wrote itself: whichever line a game broke off
// after (a question closed, a team selected, a restore, an undo), it tells the question the game
// stood at and the teams' values, as ADJUST takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "TestCourse.h"
#include "ToolRun.h"

namespace zentorra::course {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct BreakOff {
    const char* name;
    // Plays the game on from question 10 up to the line it breaks off after.
    std::function<void(GameState&, testing::RecordingScreen&, Game&)> play;
    // The event of the record's last line, written by the game.
    RecordEvent lastLine;
    // Whether the broken game is then restored from its backup, and breaks off again there.
    bool restored = false;
};

class NextQuestion : public testing::GameFixture, public ::testing::WithParamInterface<BreakOff> {
  protected:
    // What the tool says of a record, in Japanese.
    ToolRun Next(const QString& record) const {
        const std::string path = record.toStdString();
        return RunTool({"next", path.c_str()}, {"LANG=ja_JP.UTF-8"});
    }
};

TEST_P(NextQuestion, IsTheQuestionTheGameStoodAt) {
    StartNewGame();
    state.questionCount = 9;
    GetParam().play(state, screen, game);
    QString record = game.RecordState().path;
    const GameState* stood = &state;
    GameState restored;
    testing::RecordingScreen restart(restored);
    Game again(restored, restart, Folder());
    if (GetParam().restored) {
        restart.restoreAnswers = {true};
        ASSERT_TRUE(again.Load());
        record = again.RecordState().path;
        stood = &restored;
    }
    const RecordedGame& written = GetParam().restored ? again.Record() : game.Record();
    ASSERT_EQ(written.steps.back().event, GetParam().lastLine);

    const ToolRun run = Next(record);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    const QString told = QStringLiteral("次は %1問目です\n").arg(stood->questionCount + 1);
    EXPECT_THAT(run.out, HasSubstr(told.toStdString()));
    for (int team = 0; team < TeamCount; ++team) {
        const TeamRecord& values = stood->teams[team];
        const QString line = QStringLiteral("  %1: 現在地 %2、休み（×）%3、金貨 %4、状態 なし\n")
                                 .arg(QChar(u'A' + team))
                                 .arg(values.teamPos)
                                 .arg(values.teamRest)
                                 .arg(values.teamGold);
        EXPECT_THAT(run.out, HasSubstr(line.toStdString()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NextQuestion,
    ::testing::Values(
        // Question 10 closed, with the set's end after it.
        BreakOff{"QuestionClosed",
                 [](GameState&, testing::RecordingScreen&, Game& game) { game.OnThru(); },
                 RecordEvent::SetEnd},
        BreakOff{"CorrectAnswer",
                 [](GameState&, testing::RecordingScreen& screen, Game& game) {
                     game.OnThru();
                     screen.faces = {4};
                     game.OnTeamButton(0);
                     game.OnCorrectAnswer();
                 },
                 RecordEvent::CorrectAnswer},
        // A team is selected for question 11, which is still open.
        BreakOff{"TeamSelected",
                 [](GameState& state, testing::RecordingScreen&, Game& game) {
                     state.teams[2].teamGold = 2;
                     game.OnThru();
                     game.OnTeamButton(1);
                 },
                 RecordEvent::BuzzIn},
        // Question 11 taken back: the line carries 11, the question under way again.
        BreakOff{"Undone",
                 [](GameState&, testing::RecordingScreen& screen, Game& game) {
                     game.OnThru();
                     screen.faces = {3};
                     game.OnTeamButton(3);
                     game.OnCorrectAnswer();
                     screen.undoAnswers = {true};
                     game.OnUndo();
                 },
                 RecordEvent::Undo},
        // Restored after question 11: the restore line carries 12, with "11問目まで終了".
        BreakOff{"Restored",
                 [](GameState&, testing::RecordingScreen& screen, Game& game) {
                     game.OnThru();
                     screen.faces = {5};
                     game.OnTeamButton(2);
                     game.OnCorrectAnswer();
                 },
                 RecordEvent::Restore, true}),
    testing::CaseName<BreakOff>);

// A finished team's place is said with the rest, and that ADJUST cannot give it back; an unread
// record is an error of status 1.
TEST_F(NextQuestion, NamesTheFinishingPlacesAndRefusesWhatIsNoRecord) {
    StartNewGame();
    state.questionCount = 9;
    screen.faces = {6};
    Place(1, GoalStop - 6);
    game.OnTeamButton(1);
    game.OnCorrectAnswer();
    const ToolRun run = Next(game.RecordState().path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("  B: 現在地 120、休み（×）0、金貨 0、状態 なし、ゴール 1着\n"));
    EXPECT_THAT(run.out, HasSubstr("ゴールの順位は ADJUST では戻せません。"));

    const ToolRun course = Next(Folder().filePath(CourseFileName));
    EXPECT_EQ(course.status, 1);
    EXPECT_THAT(course.err, HasSubstr("zentorra-course: "));
}

}  // namespace
}  // namespace zentorra::course
