/*
 * Drives the rules of a quiz board game through one question at a time, from a buzz to the close,
 * and checks the game state, the screen calls and the backup file after each step. The screen is a
 * recording double: button states, the flash and a call log are read back from it, while dice
 * faces and window edits are scripted beforehand. Buzzes set state.curTeam; OnThru or
 * OnWrongAnswer then closes the question, which raises questionCount, counts rests down, sets the
 * buttons and writes the backup. A script has to be in place before the game call that opens its
 * window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Starts each test from a freshly begun game and reads button groups back as arrays, so that one
// matcher pins a whole group and a failure prints its states side by side.
class QuestionCycle : public GameFixture {
  protected:
    void SetUp() override { StartNewGame(); }

    // The order is that of the team numbers, so position 2 belongs to team 2, the C of the record.
    std::array<bool, 4> TeamButtons() const {
        return {screen.IsEnabled(Button::Push0), screen.IsEnabled(Button::Push1),
                screen.IsEnabled(Button::Push2), screen.IsEnabled(Button::Push3)};
    }
    // THRU, ADJUST, and the three result buttons OK, the wrong answer and CANCEL.
    std::array<bool, 5> ResultButtons() const {
        return {screen.IsEnabled(Button::Thru), screen.IsEnabled(Button::Adjust),
                screen.IsEnabled(Button::OK), screen.IsEnabled(Button::No),
                screen.IsEnabled(Button::Cancel)};
    }
};

// A selection swaps the two button groups: THRU and ADJUST go dark while the three result buttons
// light up. The notice holds event, question and team; both numbers are 1 here, and the cancel
// test, with question 1 and team 0, tells them apart.
TEST_F(QuestionCycle, TeamButtonSelectsTheTeamAndStartsTheFlash) {
    game.OnTeamButton(1);
    EXPECT_EQ(state.curTeam, 1);
    EXPECT_TRUE(screen.FlashOn());
    EXPECT_THAT(ResultButtons(), ElementsAre(false, false, true, true, true));
    EXPECT_THAT(notices, ElementsAre(StepNotice{StepEvent::BuzzIn, 1, 1}));
}

TEST_F(QuestionCycle, AnotherTeamButtonMovesTheSelection) {
    Select(0);
    game.OnTeamButton(2);
    EXPECT_EQ(state.curTeam, 2);
    EXPECT_EQ(screen.log.front(), "RefreshTeams") << "the refresh wipes A's blinking label";
    EXPECT_TRUE(screen.FlashOn());
}

// Buzzer keys on a clock of the test's own.
class FirstBuzzWins : public QuestionCycle {
  protected:
    // GoogleTest calls only the most derived SetUp, so the base version is called by hand to start
    // the game. The clock lambda reads now at each call, which lets a test move time without
    // setting the clock again.
    void SetUp() override {
        QuestionCycle::SetUp();
        game.SetClock([this] { return now; });
    }
    // Sets the time before pressing the key, since the game reads the clock while it handles the
    // key. Returns true if the key selected its team and false if it came too late.
    bool KeyAt(qint64 atMs, int16_t team) {
        now = atMs;
        return game.OnTeamKey(team);
    }
    qint64 now = 0;
};

// Delays are measured from the first key, not from the key before: with the first at 1000 ms, keys
// at 1085, 1240 and 1300 give 85, 240 and 300. The buzz record numbers the question from 1, while
// questionCount counts closed questions and is still 0.
TEST_F(FirstBuzzWins, LaterKeysAreIgnoredAndNotedWithTheirDelay) {
    EXPECT_TRUE(KeyAt(1'000, 1));
    EXPECT_FALSE(KeyAt(1'085, 2));
    EXPECT_FALSE(KeyAt(1'240, 0));
    EXPECT_FALSE(KeyAt(1'300, 1));  // the first team's own key again
    EXPECT_EQ(state.curTeam, 1);
    EXPECT_EQ(game.Buzzes().question, 1);
    EXPECT_EQ(game.Buzzes().first, 1);
    EXPECT_THAT(game.Buzzes().later,
                ElementsAre(LateBuzz{2, 85}, LateBuzz{0, 240}, LateBuzz{1, 300}));
}

// The quiz master's click corrects the selection; the record of who buzzed first stands.
TEST_F(FirstBuzzWins, AClickStillMovesTheSelection) {
    KeyAt(0, 1);
    KeyAt(50, 3);
    game.OnTeamButton(3);
    EXPECT_EQ(state.curTeam, 3);
    EXPECT_EQ(game.Buzzes().first, 1);
    EXPECT_FALSE(KeyAt(90, 0)) << "the lock-out holds for the team selected by the click";
    // The two late entries are the keys at 50 and 90 ms; the click at team 3 is not counted among
    // them.
    EXPECT_EQ(game.Buzzes().later.size(), 2U);
}

// The lock-out ends when the selection is dropped or the question is closed; the next key then
// selects its team and begins a new record.
TEST_F(FirstBuzzWins, CancelOrTheCloseOfTheQuestionEndsTheLockOut) {
    // The order matters. Cancel leaves team 0 without a rest, so it can buzz first again in the
    // second round; a wrong answer in the first round would leave it one question to sit out.
    const std::function<void()> ends[] = {[this] { game.OnCancel(); },
                                          [this] { game.OnWrongAnswer(); }};
    for (const auto& end : ends) {
        KeyAt(0, 0);
        KeyAt(10, 1);
        end();
        EXPECT_EQ(game.Buzzes().later.size(), 1U) << "the record is kept until the next buzz";
        EXPECT_TRUE(KeyAt(500, 2));
        EXPECT_EQ(state.curTeam, 2);
        EXPECT_EQ(game.Buzzes().first, 2);
        EXPECT_THAT(game.Buzzes().later, IsEmpty());
        // Drops team 2's selection, so that the next round's first key does not meet a lock-out.
        game.OnCancel();
    }
    EXPECT_EQ(game.Buzzes().question, 2) << "the wrong answer closed question 1";
}

TEST_F(FirstBuzzWins, AJammedBuzzerCannotFillMemory) {
    KeyAt(0, 0);
    // Of the 1000 late keys the first MostLateBuzzes are kept as entries, and the others only
    // raise moreLater, so the two numbers add up to 1000.
    for (int key = 1; key <= 1'000; ++key) {
        KeyAt(key, 1);
    }
    EXPECT_EQ(game.Buzzes().later.size(), MostLateBuzzes);
    EXPECT_EQ(game.Buzzes().moreLater, 1'000 - static_cast<int>(MostLateBuzzes));
    EXPECT_EQ(state.curTeam, 0);
}

TEST_F(QuestionCycle, CancelDropsTheSelectionAndCountsNothing) {
    // Two witnesses that nothing was closed: a close would count this rest down to 1, and a backup
    // written after this line would hold the rest and so differ from the bytes read next.
    state.teams[3].teamRest = 2;
    const QByteArray backup = BackupOnDisk();
    Select(0);
    game.OnCancel();
    EXPECT_FALSE(screen.FlashOn());
    EXPECT_THAT(ResultButtons(), ElementsAre(true, true, false, false, false));
    EXPECT_THAT(screen.Calls("RefreshTeams"), ElementsAre("RefreshTeams"))
        << "the board no longer shows A selected";
    EXPECT_THAT(notices, ElementsAre(StepNotice{StepEvent::Cancel, 1, 0}));
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_EQ(state.teams[3].teamRest, 2);
    EXPECT_EQ(BackupOnDisk(), backup);
}

TEST_F(QuestionCycle, ThruClosesTheQuestionInOrder) {
    game.OnThru();
    // The flash stops first, the team buttons are set before the board is redrawn, and the result
    // buttons go dark last. The off and enable calls are made even though no team was selected, so
    // the log is the same whatever the buttons showed before.
    EXPECT_THAT(screen.log, ElementsAre("Flash(off)", "Enable(cmdPush(0))", "Enable(cmdPush(1))",
                                        "Enable(cmdPush(2))", "Enable(cmdPush(3))", "RefreshTeams",
                                        "Enable(cmdThru)", "Enable(cmdAdjust)", "Disable(cmdOK)",
                                        "Disable(cmdNo)", "Disable(cmdCancel)"));
    EXPECT_EQ(state.questionCount, 1);
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(QuestionCycle, RestsCountDownAndGovernTheTeamButtons) {
    // Each rest above 0 drops by one and 0 stays 0. The buttons follow the new values: team 1 goes
    // from 1 to 0 and may buzz at once, while teams 2 and 3 still have 1 and 2 left.
    SetRests(state, {0, 1, 2, 3});
    game.OnThru();
    EXPECT_THAT(Rests(state), ElementsAre(0, 0, 1, 2));
    EXPECT_THAT(TeamButtons(), ElementsAre(true, true, false, false));
}

TEST_F(QuestionCycle, WrongAnswerSitsOutTheNextQuestion) {
    Select(2);
    game.OnWrongAnswer();
    // The wrong answer sets 2 rests and its own close takes one off, which leaves 1 for the next
    // question. The OnThru below closes that question and brings the team back.
    EXPECT_EQ(state.teams[2].teamRest, 1);
    EXPECT_THAT(TeamButtons(), ElementsAre(true, true, false, true));
    game.OnThru();
    EXPECT_EQ(state.teams[2].teamRest, 0);
    EXPECT_THAT(TeamButtons(), ElementsAre(true, true, true, true));
}

// A team that still shows rests (after a restore or an adjustment) gets exactly 2.
TEST_F(QuestionCycle, WrongAnswerSetsTheRestWhateverItHeld) {
    // Starting at 3 tells the possible rules apart: setting 2 and closing gives 1, whereas only
    // counting down would give 2 and adding 2 would give 4.
    state.teams[0].teamRest = 3;
    Select(0);
    game.OnWrongAnswer();
    EXPECT_EQ(state.teams[0].teamRest, 1);
}

TEST_F(QuestionCycle, SetEndExpiresStatusesAndCarriesMarkedOnes) {
    // The close raises the count from 9 to 10, a multiple of ten, which ends the set. Plain codes
    // 1 and 3 fall to 0, while the marked codes 12 and 13 lose their ten and live on as 2 and 3.
    state.questionCount = 9;
    SetStatusCodes(state, {1, 12, 3, 13});
    game.OnThru();
    EXPECT_THAT(StatusCodes(state), ElementsAre(0, 2, 0, 3));
    EXPECT_THAT(screen.Calls("ShowMessage"),
                ElementsAre("ShowMessage(セット終了|ドライバー交代です)"));
}

// The board shows the next question before the message, and the backup already holds it while
// the message is open, so that a crash then loses nothing of the question.
TEST_F(QuestionCycle, SetEndMessageComesAfterTheRefreshAndTheBackup) {
    state.questionCount = 19;
    SetStatusCode(state.teams[1], 11);
    QByteArray backupWhileOpen;
    // Runs inside ShowMessage, before the rules get control back, so it sees the file as it is
    // while the message is up.
    screen.whileMessageOpen = [&] { backupWhileOpen = BackupOnDisk(); };
    game.OnThru();
    const auto refresh = std::find(screen.log.begin(), screen.log.end(), "RefreshTeams");
    const auto message = std::find(screen.log.begin(), screen.log.end(),
                                   "ShowMessage(セット終了|ドライバー交代です)");
    // A missing refresh would be found at the end of the log and fail here. A missing message
    // would pass this line, but backupWhileOpen would then stay empty and fail the comparison
    // below.
    EXPECT_LT(refresh, message);
    const QByteArray closed =
        BackupText(20, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(backupWhileOpen, closed);
    EXPECT_EQ(BackupOnDisk(), closed);
}

TEST_F(QuestionCycle, NoSetEndBetweenMultiplesOfTen) {
    SetStatusCodes(state, {1, 2, 3, 0});
    // Nine closes take the count from 0 to 9, one short of the set end.
    for (int question = 1; question <= 9; ++question) {
        game.OnThru();
    }
    EXPECT_THAT(StatusCodes(state), ElementsAre(1, 2, 3, 0));
    EXPECT_THAT(screen.Calls("ShowMessage"), IsEmpty());
}

TEST_F(QuestionCycle, FinishedTeamKeepsADisabledButton) {
    // finishOrder and finishedCount are set together, as one team home in first place. The team
    // has no rest, so it is the finish alone that keeps its button dark.
    state.teams[1].finishOrder = 1;
    state.finishedCount = 1;
    game.OnThru();
    EXPECT_THAT(TeamButtons(), ElementsAre(true, false, true, true));
}

// A confirmed adjustment is written at once, with the buttons as they stand: a crash right after
// it brings back the adjusted game.
TEST_F(QuestionCycle, AdjustRedrawsTheBoardLeavesTheButtonsAndWritesTheBackup) {
    screen.adjust = [](Adjustment& s) {
        s.teams[2].teamPos = 40;
        s.teams[0].teamRest = 2;
    };
    game.OnAdjust();
    EXPECT_THAT(screen.log, ElementsAre("ShowAdjust", "RefreshTeams", "DrawRoad(0)", "DrawRoad(1)",
                                        "DrawRoad(2)", "DrawRoad(3)", "DrawBuses"));
    EXPECT_TRUE(screen.IsEnabled(Button::Push0)) << "rests govern the buttons from the next close";
    // In each row the position comes first, the rest second and the status last, so team 0 shows
    // its 2 rests and team 2 its stop 40. The count stays 0 because an adjustment closes no
    // question.
    EXPECT_EQ(BackupOnDisk(),
              BackupText(0, {{0, 2, 0, 0}, {0, 0, 0, 0}, {40, 0, 0, 0}, {0, 0, 0, 0}},
                         {5, 5, 5, 5, 0}, {-1, -1, -1, -1}));
}

TEST_F(QuestionCycle, AdjustmentThatChangesNothingWritesNothing) {
    // The marker text stands in for a backup: a write of the game would replace it, even one with
    // unchanged values.
    WriteFile(Folder(), BackupFileName, "untouched");
    game.OnAdjust();
    EXPECT_EQ(BackupOnDisk(), QByteArray("untouched"));
}

struct BadAdjustmentCase {
    const char* name;
    std::function<void(Adjustment&)> spoil;
};

// Joins the started game to a case parameter, so the body below runs once for each bad value.
class BadAdjustment : public QuestionCycle,
                      public ::testing::WithParamInterface<BadAdjustmentCase> {};

// The rules check what the window hands back: a value outside the game's ranges changes nothing,
// writes no backup and leaves no step to take back, even beside values that are fine.
TEST_P(BadAdjustment, IsNotApplied) {
    WriteFile(Folder(), BackupFileName, "untouched");
    const GameState before = state;
    screen.adjust = [](Adjustment& a) {
        // A valid change next to the bad one: if the values were applied one by one, this position
        // would reach the state and the comparison of positions would fail.
        a.teams[0].teamPos = 30;
        GetParam().spoil(a);
    };
    game.OnAdjust();
    EXPECT_EQ(Positions(state), Positions(before));
    EXPECT_EQ(Rests(state), Rests(before));
    EXPECT_EQ(Golds(state), Golds(before));
    EXPECT_EQ(StatusCodes(state), StatusCodes(before));
    EXPECT_EQ(state.questionCount, before.questionCount);
    EXPECT_EQ(BackupOnDisk(), QByteArray("untouched"));
    EXPECT_EQ(game.UndoSteps(), 0U);
}

// The numeric cases lie just outside their range, such as 121 where the goal is stop 120, or -1
// where 0 is the lowest. CaseName makes the test name suffixes, which GoogleTest requires to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, BadAdjustment,
    ::testing::Values(
        BadAdjustmentCase{"PositionPastTheGoal", [](Adjustment& a) { a.teams[1].teamPos = 121; }},
        BadAdjustmentCase{"PositionBeforeTheStart", [](Adjustment& a) { a.teams[2].teamPos = -1; }},
        BadAdjustmentCase{"FourRests", [](Adjustment& a) { a.teams[3].teamRest = 4; }},
        BadAdjustmentCase{"NegativeGold", [](Adjustment& a) { a.teams[1].teamGold = -1; }},
        BadAdjustmentCase{"NegativeQuestionCount", [](Adjustment& a) { a.questionCount = -1; }},
        BadAdjustmentCase{
            "UnknownStatus",
            [](Adjustment& a) { a.teams[0].teamStatus = static_cast<DiceStatus>(4); }}),
    CaseName<BadAdjustmentCase>);

// A status chosen in the window replaces a carried one; a status left unchosen keeps it.
TEST_F(QuestionCycle, AdjustedStatusReplacesACarriedOneAndAnUnchosenOneStays) {
    // Code 12 is a carried status and has no option in the window, so team 0 arrives there unset;
    // choosing SpeedLimit turns it into code 1. Team 1 is left unset and keeps 13. The gold for
    // team 2 is an unrelated change.
    SetStatusCodes(state, {12, 13, 0, 0});
    screen.adjust = [](Adjustment& a) {
        EXPECT_FALSE(a.teams[0].teamStatus.has_value()) << "a carried status has no option";
        a.teams[0].teamStatus = DiceStatus::SpeedLimit;
        a.teams[2].teamGold = 1;
    };
    game.OnAdjust();
    EXPECT_THAT(StatusCodes(state), ElementsAre(1, 13, 0, 0));
}

TEST_F(QuestionCycle, AdjustedQuestionNumberCanEndASetAtTheNextClose) {
    // The close raises 29 to 30, so the set end follows the adjusted number and not the count of
    // questions played.
    screen.adjust = [](Adjustment& s) { s.questionCount = 29; };
    game.OnAdjust();
    game.OnThru();
    EXPECT_THAT(screen.Calls("ShowMessage"),
                ElementsAre("ShowMessage(セット終了|ドライバー交代です)"));
}

TEST_F(QuestionCycle, QuestionCountStopsAtTheLargest16BitValue) {
    // One more would not fit in 16 bits, so the close leaves the count at 32767.
    state.questionCount = Int16Max;
    game.OnThru();
    EXPECT_EQ(state.questionCount, Int16Max);
}

// Team B buzzes, answers correctly, rolls 7 and meets a junction on its fourth stop.
using TypicalQuestion = GameFixture;

TEST_F(TypicalQuestion, JunctionStopsTheBusAndTheQuestionCloses) {
    // The junction is put on the course before StartNewGame, which is why this test starts the
    // game itself instead of using QuestionCycle.
    SetCourse(state, {{14, StopKind::Junction}});
    state.stopName[14] = QStringLiteral("岡谷JCT");
    StartNewGame();
    Place(1, 10);
    game.OnTeamButton(1);
    EXPECT_TRUE(screen.FlashOn());
    // Drops the entries of the start and the buzz, so the comparison covers only what the correct
    // answer causes.
    screen.log.clear();
    // From stop 10 a 7 would reach 17, but the junction at 14 ends the move after four steps. One
    // face is enough: the roll did not end exactly on the junction, so no bonus roll opens the
    // dice window again.
    screen.faces = {7};
    game.OnCorrectAnswer();
    std::vector<std::string> expected = {"ShowDice(10)"};
    for (int step = 0; step < 4; ++step) {
        expected.insert(expected.end(), {"RefreshTeams", "DrawRoad(1)", "DrawBuses"});
    }
    expected.insert(expected.end(),
                    {"ShowMessage(STOP|岡谷JCT 到着です)", "Flash(off)", "Enable(cmdPush(0))",
                     "Enable(cmdPush(1))", "Enable(cmdPush(2))", "Enable(cmdPush(3))",
                     "RefreshTeams", "Enable(cmdThru)", "Enable(cmdAdjust)", "Disable(cmdOK)",
                     "Disable(cmdNo)", "Disable(cmdCancel)"});
    EXPECT_THAT(screen.log, ElementsAreArray(expected));
    EXPECT_EQ(state.teams[1].teamPos, 14);
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {14, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

}  // namespace
}  // namespace zentorra::testing
