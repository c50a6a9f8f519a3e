/*
 * Plays steps through a real Game with a scripted screen, takes them back with OnUndo, and checks
 * that state, buttons, confirmation text, record and backup file agree with the time before the
 * step. A test sets up the state by hand, scripts dice, cards or an adjustment on the screen, and
 * then lets the game act. Hand-set values are no steps: undo returns to what the state held when
 * the step began, including those values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"
#include "record/TeamNames.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Junction on 20, card point on 30; the game starts afresh.
class Undo : public GameFixture {
  protected:
    // The course comes first, because StartNewGame writes the course file from the state.
    void SetUp() override {
        SetCourse(state, {{20, StopKind::Junction}, {30, StopKind::CardPoint}});
        StartNewGame();
    }
    // Takes back the last step, answering its confirmation with OK.
    void UndoConfirmed() {
        screen.undoAnswers = {true};
        game.OnUndo();
    }
    std::array<bool, 4> TeamButtons() const {
        return {screen.IsEnabled(Button::Push0), screen.IsEnabled(Button::Push1),
                screen.IsEnabled(Button::Push2), screen.IsEnabled(Button::Push3)};
    }
};

// StartNewGame has cleared the log, so a single call to the screen would show here.
TEST_F(Undo, EmptyHistoryAsksNothing) {
    game.OnUndo();
    EXPECT_THAT(screen.log, IsEmpty());
}

// THRU at a set end expired the statuses and showed the driver change: all of it goes back.
TEST_F(Undo, ThruAtASetEndGetsItsStatusesBack) {
    // The THRU closes question 10, the end of a set. The plain statuses 1 and 3 expire to 0, while
    // the carried 12 only loses its mark and becomes 2.
    state.questionCount = 9;
    SetStatusCodes(state, {1, 12, 3, 0});
    SetRests(state, {0, 1, 0, 0});
    game.OnThru();
    ASSERT_THAT(StatusCodes(state), ElementsAre(0, 2, 0, 0));
    UndoConfirmed();
    EXPECT_THAT(screen.undoQuestions,
                ElementsAre(QStringLiteral("10問目（THRU）を取り消します。よろしいですか？")));
    EXPECT_EQ(state.questionCount, 9);
    EXPECT_THAT(StatusCodes(state), ElementsAre(1, 12, 3, 0));
    EXPECT_THAT(Rests(state), ElementsAre(0, 1, 0, 0));
}

TEST_F(Undo, WrongAnswerGivesTheTeamItsButtonBack) {
    Select(1);
    game.OnWrongAnswer();
    ASSERT_FALSE(screen.IsEnabled(Button::Push1));
    // Cleared so that the DrawRoad calls checked below come from the undo alone. It redraws all
    // four roads, although only team B had changed.
    screen.log.clear();
    UndoConfirmed();
    EXPECT_THAT(
        screen.undoQuestions,
        ElementsAre(QStringLiteral("1問目（チームBの誤答）を取り消します。よろしいですか？")));
    EXPECT_EQ(state.teams[1].teamRest, 0);
    EXPECT_TRUE(screen.IsEnabled(Button::Push1));
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_THAT(screen.Calls("DrawRoad"),
                ElementsAre("DrawRoad(0)", "DrawRoad(1)", "DrawRoad(2)", "DrawRoad(3)"));
}

// One way of answering, and the words for it that must open both the confirmation and the record
// line. The text is UTF-8 and is decoded with fromUtf8 before it is compared.
struct NamedStep {
    const char* name;
    bool correct;
    const char* described;
};

class UndoNamed : public Undo, public ::testing::WithParamInterface<NamedStep> {
  protected:
    // Replaces Undo::SetUp, which does not run, so the course is set again here. The names file
    // must exist before the start-up; the game object is already built by then, so the names
    // cannot come from its constructor.
    void SetUp() override {
        SetCourse(state, {{20, StopKind::Junction}, {30, StopKind::CardPoint}});
        WriteFile(Folder(), TeamNamesFileName, QStringLiteral("赤組\n白組\n青組\n黄組\n").toUtf8());
        StartNewGame();
    }
};

// With teams.csv the confirmation and the record's line name the team as teams.csv does, the way
// the record's other lines do; "チーム" goes only before the board's letters.
TEST_P(UndoNamed, NamesTheTeamAsTeamsCsvDoes) {
    Select(1);
    if (GetParam().correct) {
        // Only a correct answer rolls the dice, so only that branch scripts a face.
        screen.faces = {3};
        game.OnCorrectAnswer();
    } else {
        game.OnWrongAnswer();
    }
    UndoConfirmed();
    const QString described = QString::fromUtf8(GetParam().described);
    EXPECT_THAT(screen.undoQuestions,
                ElementsAre(described + QStringLiteral("を取り消します。よろしいですか？")));
    // ASSERT, as back() on an empty list would be undefined.
    ASSERT_FALSE(game.Record().steps.empty());
    EXPECT_TRUE(
        game.Record().steps.back().details.startsWith(described + QStringLiteral("を取り消し")))
        << game.Record().steps.back().details.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoNamed,
                         ::testing::Values(NamedStep{"WrongAnswer", false, "1問目（白組の誤答）"},
                                           NamedStep{"CorrectAnswer", true, "1問目（白組の正解）"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A bonus roll and a card 15 exchange all belong to the one question.
TEST_F(Undo, RollWithBonusRollAndExchangeGoesBackWhole) {
    SetPositions(state, {18, 40, 25, 5});
    SetGolds(state, {0, 0, 7, 0});
    game.OnAdjust();  // nothing changed: no step
    EXPECT_EQ(game.UndoSteps(), 0U);
    Select(0);
    screen.faces = {2, 10};  // 18 → 20 exactly: bonus; then 20 → 30, the card point
    screen.cards = {15};
    game.OnCorrectAnswer();
    // Makes sure that something moved; otherwise the check after the undo would pass without
    // proving anything.
    ASSERT_NE(Positions(state), (TeamColumn{18, 40, 25, 5}));
    UndoConfirmed();
    // A single undo is enough: the roll, the bonus roll and the exchange form one entry in the
    // history.
    EXPECT_THAT(Positions(state), ElementsAre(18, 40, 25, 5));
    EXPECT_EQ(state.questionCount, 0);
}

TEST_F(Undo, GoalLosesItsFinishingPlace) {
    Place(2, 118);
    Select(2);
    // 118 + 5 = 123 lies beyond the goal on stop 120 and still counts as finishing.
    screen.faces = {5};
    game.OnCorrectAnswer();
    ASSERT_EQ(state.teams[2].finishOrder, 1);
    ASSERT_FALSE(screen.IsEnabled(Button::Push2));
    UndoConfirmed();
    EXPECT_EQ(state.teams[2].finishOrder, NotFinished);
    EXPECT_EQ(state.finishedCount, 0);
    EXPECT_EQ(state.teams[2].teamPos, 118);
    EXPECT_TRUE(screen.IsEnabled(Button::Push2));
    // The short form of BackupText expects every team racing, a finishing count of 0 and all four
    // buttons enabled, which is the state before the goal.
    EXPECT_EQ(BackupOnDisk(),
              BackupText(0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {118, 0, 0, 0}, {0, 0, 0, 0}}))
        << "the file loses the place too";
}

// The quiz master moves B, second at the goal, back onto the course. The finishing places stay
// as they were: B keeps second place, its disabled button (also after the next close) and its
// rank; C stays third and the count 3. The file follows at once, a restart restores exactly that
// game, and taking the adjustment back puts B on the goal again.
TEST_F(Undo, AdjustmentOffTheGoalKeepsTheFinishAndUndoPutsTheTeamBack) {
    Place(0, 120);
    Place(1, 120);
    Place(2, 120);
    SetPlaces(state, {1, 2, 3, NotFinished});
    state.finishedCount = 3;
    // Places and count were set by hand; closing a question brings the buttons and the backup file
    // in line with them.
    game.OnThru();
    ASSERT_THAT(TeamButtons(), ElementsAre(false, false, false, true));
    const QByteArray beforeAdjustment = BackupOnDisk();
    screen.adjust = [](Adjustment& s) { s.teams[1].teamPos = 100; };
    game.OnAdjust();
    EXPECT_THAT(Places(state), ElementsAre(1, 2, 3, NotFinished));
    EXPECT_EQ(state.finishedCount, 3);
    EXPECT_THAT(state.teamRank, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(TeamButtons(), ElementsAre(false, false, false, true));
    // The long form is needed here: the short one would derive enabled buttons from the rests of
    // 0. D, not finished, is written as place 5 and alone has its button enabled (-1).
    const QByteArray adjusted =
        BackupText(1, {{120, 0, 0, 0}, {100, 0, 0, 0}, {120, 0, 0, 0}, {0, 0, 0, 0}},
                   {1, 2, 3, 5, 3}, {0, 0, 0, -1});
    EXPECT_EQ(BackupOnDisk(), adjusted);

    {
        // A second game on the same folder starts from a fresh state, so the positions and places
        // checked here can only come from the files.
        GameState restored;
        RecordingScreen restart(restored);
        restart.restoreAnswers = {true};
        Game again(restored, restart, Folder());
        ASSERT_TRUE(again.Load());
        EXPECT_TRUE(restart.warnings.empty()) << "the file is not damaged";
        EXPECT_THAT(Positions(restored), ElementsAre(120, 100, 120, 0));
        EXPECT_THAT(Places(restored), ElementsAre(1, 2, 3, NotFinished));
        EXPECT_EQ(restored.finishedCount, 3);
        EXPECT_THAT(restored.teamRank, ElementsAre(1, 2, 3, 4));
        EXPECT_FALSE(restart.IsEnabled(Button::Push1));
        EXPECT_TRUE(restart.IsEnabled(Button::Push3));
    }

    // Closing a question sets the buttons anew, and B must stay disabled although it now stands on
    // stop 100.
    game.OnThru();
    EXPECT_THAT(TeamButtons(), ElementsAre(false, false, false, true));
    // The first undo takes back this THRU, the second the adjustment. The THRU before the
    // adjustment remains, so the file must equal the copy made right after it.
    UndoConfirmed();
    UndoConfirmed();
    EXPECT_THAT(Positions(state), ElementsAre(120, 120, 120, 0));
    EXPECT_THAT(Places(state), ElementsAre(1, 2, 3, NotFinished));
    EXPECT_EQ(state.finishedCount, 3);
    EXPECT_THAT(TeamButtons(), ElementsAre(false, false, false, true));
    EXPECT_EQ(BackupOnDisk(), beforeAdjustment);
}

TEST_F(Undo, AdjustmentIsAStepOfItsOwn) {
    // Two values change in one adjustment, and one undo must bring back both. The confirmation
    // names ADJUST instead of a question number.
    screen.adjust = [](Adjustment& s) {
        s.teams[3].teamPos = 77;
        s.questionCount = 29;
    };
    game.OnAdjust();
    UndoConfirmed();
    EXPECT_THAT(screen.undoQuestions,
                ElementsAre(QStringLiteral("ADJUSTでの修正を取り消します。よろしいですか？")));
    EXPECT_EQ(state.teams[3].teamPos, 0);
    EXPECT_EQ(state.questionCount, 0);
}

TEST_F(Undo, StepsGoBackOneByOneToTheStart) {
    game.OnThru();
    Select(3);
    game.OnWrongAnswer();
    screen.adjust = [](Adjustment& s) { s.teams[0].teamGold = 5; };
    game.OnAdjust();
    // The history holds THRU, D's wrong answer and the gold adjustment, and is taken back from the
    // last to the first. The question count goes from 2 to 1 with the wrong answer and to 0 with
    // the THRU.
    ASSERT_EQ(game.UndoSteps(), 3U);
    UndoConfirmed();
    EXPECT_EQ(state.teams[0].teamGold, 0);
    EXPECT_EQ(state.teams[3].teamRest, 1);
    UndoConfirmed();
    EXPECT_EQ(state.teams[3].teamRest, 0);
    EXPECT_EQ(state.questionCount, 1);
    UndoConfirmed();
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_THAT(TeamButtons(), ElementsAre(true, true, true, true));
    screen.log.clear();
    game.OnUndo();
    EXPECT_THAT(screen.log, IsEmpty()) << "back at the start: nothing more to take back";
}

TEST_F(Undo, CancelChangesNothing) {
    game.OnThru();
    const QByteArray backup = BackupOnDisk();
    screen.undoAnswers = {false};
    game.OnUndo();
    EXPECT_EQ(state.questionCount, 1);
    EXPECT_EQ(BackupOnDisk(), backup);
    // A refused undo keeps its entry, so the step can still be taken back later.
    EXPECT_EQ(game.UndoSteps(), 1U);
}

TEST_F(Undo, NothingWhileATeamIsSelected) {
    // The THRU puts a step into the history, so that the selected team alone is the reason nothing
    // happens.
    game.OnThru();
    Select(0);
    game.OnUndo();
    EXPECT_THAT(screen.log, IsEmpty());
    EXPECT_EQ(state.questionCount, 1);
}

// A crash right after an undo must restore the undone state.
TEST_F(Undo, RewritesTheBackupAtOnce) {
    Place(1, 40);
    game.OnThru();
    Place(1, 45);
    game.OnThru();
    UndoConfirmed();
    // B stands on 45, not 40: it was placed there before the second THRU began, so undoing that
    // THRU keeps the move and lowers only the question count from 2 to 1.
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {45, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(Undo, RestoredGameStartsWithAnEmptyHistory) {
    game.OnThru();
    GameState restored;
    SetCourse(restored, {});
    RecordingScreen otherScreen(restored);
    otherScreen.restoreAnswers = {true};
    Game again(restored, otherScreen, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(restored.questionCount, 1);
    // The question count comes back from the file but the steps behind it do not, so play before
    // the restart cannot be undone.
    EXPECT_EQ(again.UndoSteps(), 0U);
}

}  // namespace
}  // namespace zentorra::testing
