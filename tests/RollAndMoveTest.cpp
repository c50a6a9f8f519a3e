/*
 * Plays correct answers on a small course and checks what follows: the die shown, the bus moving
 * stop by stop, and what the stop it ends on sets off. A roll goes in through OnCorrectAnswer,
 * which takes its faces from the scripted screen; results are read from the shared game state and
 * the screen's log of calls. Some landings roll again within the same question, and a face of 0
 * abandons the roll and leaves the question open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A course with a junction on 20, service areas on 19, 30 and 99, a card point on 40, the last
// interchange on 118, and the goal on 120.
class RollAndMove : public GameFixture {
  protected:
    void SetUp() override {
        SetCourse(state, {{19, StopKind::ServiceArea},
                          {20, StopKind::Junction},
                          {30, StopKind::ServiceArea},
                          {40, StopKind::CardPoint},
                          {99, StopKind::ServiceArea},
                          {118, StopKind::FinalIC}});
        StartNewGame();
    }

    // Team `team` on stop `stop` answers correctly with the scripted faces.
    void Roll(int16_t team, int stop, std::deque<int16_t> faces) {
        Place(team, stop);
        Select(team);
        // One face is used per roll, so a landing that rolls again needs a second one, in place
        // before OnCorrectAnswer starts the move.
        screen.faces = std::move(faces);
        game.OnCorrectAnswer();
    }

    // Holds only after the first closed question of a test: the count starts at 0 and must be
    // exactly 1, with no team selected any more.
    bool QuestionClosed() const { return state.questionCount == 1 && state.curTeam == NoTeam; }
};

struct StatusDieCase {
    int16_t status;
    const char* dice;
};

class DieOfTheStatus : public RollAndMove, public ::testing::WithParamInterface<StatusDieCase> {};

TEST_P(DieOfTheStatus, IsChosenBeforeTheRoll) {
    SetStatusCode(state.teams[0], GetParam().status);
    Roll(0, 0, {1});
    EXPECT_EQ(screen.log.front(), GetParam().dice);
}

// Codes 1, 2 and 3 ask for dice 6, 1 and 5; code 13 gets the same 10 as code 0.
INSTANTIATE_TEST_SUITE_P(Statuses, DieOfTheStatus,
                         ::testing::Values(StatusDieCase{0, "ShowDice(10)"},
                                           StatusDieCase{1, "ShowDice(6)"},
                                           StatusDieCase{2, "ShowDice(1)"},
                                           StatusDieCase{3, "ShowDice(5)"},
                                           StatusDieCase{13, "ShowDice(10)"}));

TEST_F(RollAndMove, EveryStepRedrawsPanelsRoadAndBuses) {
    Roll(2, 0, {3});
    EXPECT_EQ(state.teams[2].teamPos, 3);
    // Entry 0 is the die; the next nine are three steps of three calls each, so entries 1 to 9 are
    // copied.
    const std::vector<std::string> steps(screen.log.begin() + 1, screen.log.begin() + 10);
    EXPECT_THAT(
        steps, ElementsAre("RefreshTeams", "DrawRoad(2)", "DrawBuses", "RefreshTeams",
                           "DrawRoad(2)", "DrawBuses", "RefreshTeams", "DrawRoad(2)", "DrawBuses"));
    EXPECT_TRUE(QuestionClosed());
}

// One step is announced for every stop the bus moves, once it stands there; none for the steps a
// forced stop takes away.
TEST_F(RollAndMove, EachStopMovedIsOneBusStep) {
    struct Case {
        const char* name;
        int stop;
        std::deque<int16_t> faces;
        std::vector<int16_t> steps;
    };
    // In the second case 18 + 7 would be 25, but the bus stops on 20 after two steps. In the
    // third, 17 + 3 lands exactly on 20, so face 2 carries it on to 22, and both rolls add to one
    // list.
    const std::vector<Case> cases = {
        {"plain", 0, {3}, {1, 2, 3}},
        {"junction stops the bus", 18, {7}, {19, 20}},
        {"exact junction rolls again", 17, {3, 2}, {18, 19, 20, 21, 22}},
        {"abandoned roll", 5, {0}, {}},
        {"last interchange stops the bus", 116, {10}, {117, 118}},
        {"goal stops the bus", 119, {10}, {120}},
    };
    for (const Case& c : cases) {
        screen.busSteps.clear();
        // An abandoned roll leaves its team selected, so the selection is cleared before the next
        // case.
        state.curTeam = NoTeam;
        Roll(1, c.stop, c.faces);
        EXPECT_THAT(screen.busSteps, ::testing::ElementsAreArray(c.steps)) << c.name;
    }
}

TEST_F(RollAndMove, JunctionStopsTheBusAndTheStepsLeftAreLost) {
    Roll(0, 18, {7});
    EXPECT_EQ(state.teams[0].teamPos, 20);
    EXPECT_THAT(screen.Calls("ShowMessage"), ElementsAre("ShowMessage(STOP|S20 到着です)"));
    EXPECT_THAT(screen.Calls("ShowDice"), ElementsAre("ShowDice(10)"));
    EXPECT_TRUE(QuestionClosed());
}

// 17 + 3 uses up the face exactly on 20, which earns the second roll of 4 to 24. The speed limit
// holds for both rolls, so the 6 is shown twice.
TEST_F(RollAndMove, ExactLandingOnAJunctionRollsAgainWithinTheQuestion) {
    state.teams[1].teamStatus = DiceStatus::SpeedLimit;
    Roll(1, 17, {3, 4});
    EXPECT_THAT(screen.Calls("ShowMessage"),
                ElementsAre("ShowMessage(STOP|S20 到着です)",
                            "ShowMessage(ジャストボーナス|サイコロをもう一度)"));
    EXPECT_THAT(screen.Calls("ShowDice"), ElementsAre("ShowDice(6)", "ShowDice(6)"));
    EXPECT_EQ(state.teams[1].teamPos, 24) << "the new roll leaves the junction";
    EXPECT_EQ(state.questionCount, 1) << "one question, closed once";
}

TEST_F(RollAndMove, PassingSpecialStopsGivesNothing) {
    Roll(3, 28, {10});  // passes the service area on 30 and ends on 38
    EXPECT_EQ(state.teams[3].teamPos, 38);
    EXPECT_THAT(screen.Calls("ShowMessage"), IsEmpty());
    EXPECT_EQ(state.teams[3].teamRest, 0);
}

TEST_F(RollAndMove, ServiceAreaGivesTwoRestsAfterItsMessage) {
    Roll(0, 25, {5});
    EXPECT_THAT(screen.Calls("ShowMessage"), ElementsAre("ShowMessage(S30|2回休みです。)"));
    EXPECT_EQ(state.teams[0].teamRest, 2) << "set to 3, counted down at the close";
    EXPECT_FALSE(screen.IsEnabled(Button::Push0));
}

// Stops 19 and 99 have the same StopKind as 30 but a different outcome, so the kind alone does not
// decide about rests.
TEST_F(RollAndMove, SnackStopsGiveNoRest) {
    for (const auto& [from, face, expected] :
         {std::tuple{14, 5, "ShowMessage(S19|軽食タイム！)"},
          std::tuple{95, 4, "ShowMessage(S99|軽食タイム！)"}}) {
        screen.log.clear();
        Roll(0, from, {static_cast<int16_t>(face)});
        EXPECT_THAT(screen.Calls("ShowMessage"), ElementsAre(expected));
        EXPECT_EQ(state.teams[0].teamRest, 0);
    }
}

TEST_F(RollAndMove, LastInterchangeIsAForcedStopThatTheNextRollLeaves) {
    Roll(2, 115, {10});
    EXPECT_EQ(state.teams[2].teamPos, 118);
    EXPECT_THAT(screen.Calls("ShowMessage"),
                ElementsAre("ShowMessage(高井戸IC|ゴールまであと一息!!)"));
    // No Place this time: the second roll must start from 118, where the first one left the bus,
    // and must not be held there again.
    Select(2);
    screen.faces = {1};
    game.OnCorrectAnswer();
    EXPECT_EQ(state.teams[2].teamPos, 119);
}

TEST_F(RollAndMove, GoalGivesFinishingPlacesInOrder) {
    Roll(1, 119, {6});
    EXPECT_EQ(state.teams[1].teamPos, 120);
    EXPECT_THAT(screen.Calls("ShowMessage"), ElementsAre("ShowMessage(ゴール|ゴールイン!!)"));
    EXPECT_EQ(state.teams[1].finishOrder, 1);
    EXPECT_FALSE(screen.IsEnabled(Button::Push1));
    Roll(3, 119, {2});
    EXPECT_EQ(state.teams[3].finishOrder, 2);
    EXPECT_EQ(state.finishedCount, 2);
}

TEST_F(RollAndMove, CardSevenRollsAgainWithoutAMessage) {
    screen.cards = {7};
    Roll(0, 36, {4, 2});
    EXPECT_THAT(screen.log, ::testing::Contains("ShowCard"));
    const auto card = std::find(screen.log.begin(), screen.log.end(), "ShowCard");
    // The search starts at the card because the first roll has already logged the same die.
    const auto secondDice = std::find(card, screen.log.end(), "ShowDice(10)");
    ASSERT_NE(secondDice, screen.log.end());
    EXPECT_TRUE(std::none_of(
        card, secondDice, [](const std::string& call) { return call.starts_with("ShowMessage"); }));
    EXPECT_EQ(state.teams[0].teamPos, 42);
}

TEST_F(RollAndMove, AbandonedRollLeavesTheQuestionOpen) {
    const QByteArray backup = BackupOnDisk();
    Roll(0, 5, {0});
    EXPECT_THAT(screen.log, ElementsAre("ShowDice(10)"));
    EXPECT_EQ(state.teams[0].teamPos, 5);
    EXPECT_EQ(state.curTeam, 0);
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_TRUE(screen.FlashOn());
    EXPECT_TRUE(screen.IsEnabled(Button::OK));
    EXPECT_FALSE(screen.IsEnabled(Button::Thru));
    EXPECT_EQ(BackupOnDisk(), backup);
    // The team is still selected, so a second correct answer rolls from stop 5 without another
    // Select.
    screen.faces = {2};
    game.OnCorrectAnswer();
    EXPECT_EQ(state.teams[0].teamPos, 7);
    EXPECT_TRUE(QuestionClosed());
}

// 17 + 3 moves the bus to 20 before the bonus roll is abandoned; that move is not taken back, yet
// the question stays open and uncounted.
TEST_F(RollAndMove, AbandonedBonusRollKeepsWhatTheFirstRollDid) {
    Roll(0, 17, {3, 0});
    EXPECT_EQ(state.teams[0].teamPos, 20);
    EXPECT_EQ(state.curTeam, 0);
    EXPECT_EQ(state.questionCount, 0);
}

TEST_F(RollAndMove, TeamOnTheGoalWithoutAPlaceArrivesWithoutADie) {
    state.teams[0].finishOrder = 1;  // A finished normally
    // Count and place are set together, as a normal finish would leave them, so the next arrival
    // takes place 2.
    state.finishedCount = 1;
    Place(2, 120);  // C stands on the goal after an adjustment
    Select(2);
    game.OnCorrectAnswer();
    EXPECT_THAT(screen.Calls("ShowDice"), IsEmpty());
    EXPECT_THAT(screen.Calls("ShowMessage"), ElementsAre("ShowMessage(ゴール|ゴールイン!!)"));
    EXPECT_EQ(state.teams[2].teamPos, 120);
    EXPECT_EQ(state.teams[2].finishOrder, 2);
    EXPECT_TRUE(QuestionClosed());
}

// The bus already stands on 20, so the forced stop must apply only to stops it moves onto;
// otherwise it could never get away.
TEST_F(RollAndMove, FirstStepAlwaysLeavesAJunction) {
    Roll(0, 20, {2});
    EXPECT_EQ(state.teams[0].teamPos, 22);
}

}  // namespace
}  // namespace zentorra::testing
