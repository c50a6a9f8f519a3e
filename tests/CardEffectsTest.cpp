/*
 * Checks what each of the sixteen cards does to positions, coins, rests and dice statuses, and
 * which screen calls it makes. Most tests set up the shared game state, then have Draw apply one
 * card directly, so the roll, the card point and the close of the question play no part. The later
 * tests go the whole way instead: a scripted roll lands a team on a card point through
 * OnCorrectAnswer, and the question closes after the effect. In both, positions, coins and
 * finishes must be set before the draw, because the ranks that choose a card's targets are worked
 * out from them at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "TestCourse.h"
#include "rules/Cards.h"
#include "rules/Standings.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Service areas on 10 and 50, junctions on 30 and 70; each card's effect is carried out for the
// selected team with the standings of the moment, as the roll does on a card point.
class CardEffectsOf : public GameFixture {
  protected:
    void SetUp() override {
        SetCourse(state, {{10, StopKind::ServiceArea},
                          {30, StopKind::Junction},
                          {50, StopKind::ServiceArea},
                          {70, StopKind::Junction},
                          {110, StopKind::FinalIC}});
        StartNewGame();
    }

    void PlaceTeams(const TeamColumn& stops) { SetPositions(state, stops); }

    // The current team draws `card`.
    void Draw(int16_t team, Card card) {
        // The order matters: the ranks are worked out here from whatever the test has just placed,
        // since leader and swap cards pick their teams by standing. A test that changes positions,
        // coins or finishes after Draw would be checking an effect based on the earlier ones.
        state.curTeam = team;
        UpdateStandings(state);
        // Drops the calls logged by the new game and by earlier draws, so EffectCalls holds those
        // of this one effect and an empty log proves that it drew nothing.
        screen.log.clear();
        rollAgain = effects.Apply(card);
    }

    // What the effect asked of the screen.
    std::vector<std::string> EffectCalls() const { return screen.log; }

    CardEffects effects{state, screen};
    // The answer of the last Apply: true when the card gives the team another roll.
    bool rollAgain = false;
};

// Team 0 goes from 99 to 100, while team 3 already holds the largest int16_t and must stay there
// instead of wrapping to a negative count.
TEST_F(CardEffectsOf, Card0AddsAGoldCoinUpToThe16BitLimit) {
    SetGolds(state, {99, 0, 0, Int16Max});
    Draw(0, Card::GoldCoin);
    Draw(3, Card::GoldCoin);
    EXPECT_THAT(Golds(state), ElementsAre(100, 0, 0, Int16Max));
}

TEST_F(CardEffectsOf, Card1SitsOutThreeQuestions) {
    Draw(1, Card::ThreeRests);
    // The close of the question in which the card is drawn already counts one rest down, so 4 is
    // stored to leave three questions to sit out.
    EXPECT_EQ(state.teams[1].teamRest, 4);
    game.OnThru();
    EXPECT_EQ(state.teams[1].teamRest, 3);
}

// From 53 the bus passes 52 and 51 to reach 50. Each of the three steps redraws the team's road
// and then the buses, which gives the six calls expected below.
TEST_F(CardEffectsOf, Card2GoesBackStopByStopToTheServiceAreaBehind) {
    PlaceTeams({53, 0, 0, 0});
    Draw(0, Card::BackToServiceArea);
    EXPECT_EQ(state.teams[0].teamPos, 50);
    EXPECT_THAT(EffectCalls(), ElementsAre("DrawRoad(0)", "DrawBuses", "DrawRoad(0)", "DrawBuses",
                                           "DrawRoad(0)", "DrawBuses"));
    EXPECT_EQ(state.teams[0].teamRest, 0) << "no service-area rest";
}

// The first service area is on 10, so a team on 7 has none behind it and the search ends at stop
// 0.
TEST_F(CardEffectsOf, Card2WithNoServiceAreaBehindGoesToTheStart) {
    PlaceTeams({0, 7, 0, 0});
    Draw(1, Card::BackToServiceArea);
    EXPECT_EQ(state.teams[1].teamPos, 0);
}

TEST_F(CardEffectsOf, Card2LeavesTheServiceAreaItStandsNextTo) {
    PlaceTeams({0, 0, 51, 0});
    Draw(2, Card::BackToServiceArea);
    EXPECT_EQ(state.teams[2].teamPos, 50);
}

// One card drawn at a given question count. `stored` is the status code, with 10 added when the
// status is carried over the set end: SpeedLimit is 1, or 11 when carried.
struct CarryCase {
    Card card;
    int16_t questionCount;
    int16_t stored;
};

class StatusCards : public CardEffectsOf, public ::testing::WithParamInterface<CarryCase> {};

// During the tenth question of a set the status is marked to outlive the set end.
TEST_P(StatusCards, SetTheOwnStatusWithCarryOver) {
    // Must be set before the draw. The count is of questions already closed, so a last digit of 9
    // means the tenth of a set is being played: 19 and 29 carry, 12 and 0 do not. The Turtle
    // status given next shows that the card replaces the team's own status.
    state.questionCount = GetParam().questionCount;
    state.teams[2].teamStatus = DiceStatus::Turtle;
    Draw(2, GetParam().card);
    EXPECT_EQ(StatusCode(state.teams[2]), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(OwnStatus, StatusCards,
                         ::testing::Values(CarryCase{Card::SpeedLimit, 12, 1},
                                           CarryCase{Card::SpeedLimit, 19, 11},
                                           CarryCase{Card::FivesOnly, 0, 3},
                                           CarryCase{Card::FivesOnly, 29, 13}));

TEST_F(CardEffectsOf, CarriedSpeedLimitShowsAfterTheSetEndAndLastsTheNextSet) {
    state.questionCount = 19;
    Draw(0, Card::SpeedLimit);
    // Closes question 20 and with it the set. The carry mark is used up here, so the status
    // survives this set end but not the next one.
    game.OnThru();
    EXPECT_EQ(state.teams[0].teamStatus, DiceStatus::SpeedLimit);
    EXPECT_FALSE(state.teams[0].statusCarried);
    // Nine more closes bring the count to 29, still inside the set. The close after the loop makes
    // it 30, which ends the set and clears the status.
    for (int question = 21; question <= 29; ++question) {
        game.OnThru();
    }
    EXPECT_EQ(state.teams[0].teamStatus, DiceStatus::SpeedLimit);
    game.OnThru();
    EXPECT_EQ(state.teams[0].teamStatus, DiceStatus::None);
}

TEST_F(CardEffectsOf, Card4AdvancesToTheNextServiceArea) {
    PlaceTeams({12, 0, 0, 0});
    Draw(0, Card::ToNextServiceArea);
    EXPECT_EQ(state.teams[0].teamPos, 50);
    // From 12 to 50 is 38 steps with two screen calls each. The junction on 30 is passed without a
    // stop.
    EXPECT_EQ(EffectCalls().size(), 2U * 38);
}

TEST_F(CardEffectsOf, Card4WithNoServiceAreaAheadDoesNotMove) {
    PlaceTeams({55, 0, 0, 0});
    Draw(0, Card::ToNextServiceArea);
    EXPECT_EQ(state.teams[0].teamPos, 55);
    EXPECT_THAT(EffectCalls(), IsEmpty());
}

// The junction on 30 lies just behind the team, so the next one is 70, past the service area on
// 50. Arriving by card must not set off what a junction does after a normal roll, hence no message
// and no dice.
TEST_F(CardEffectsOf, Card6AdvancesToTheNextJunctionWithoutItsEvents) {
    PlaceTeams({0, 31, 0, 0});
    Draw(1, Card::ToNextJunction);
    EXPECT_EQ(state.teams[1].teamPos, 70);
    EXPECT_THAT(screen.Calls("ShowMessage"), IsEmpty());
    EXPECT_THAT(screen.Calls("ShowDice"), IsEmpty());
}

// The card itself moves nothing and shows no dice. It reports the extra roll through its return
// value and leaves the rolling to the caller.
TEST_F(CardEffectsOf, Card7OnlyGivesAnotherRoll) {
    PlaceTeams({40, 30, 20, 10});
    Draw(0, Card::RollAgain);
    EXPECT_TRUE(rollAgain);
    EXPECT_THAT(Positions(state), ElementsAre(40, 30, 20, 10));
    EXPECT_THAT(EffectCalls(), IsEmpty());
}

// The drawing team is the sole leader, so it is spared; otherwise it would go from 60 back to 50.
TEST_F(CardEffectsOf, Card8WhenTheCurrentTeamAloneLeadsHasNoEffect) {
    PlaceTeams({60, 40, 20, 10});
    Draw(0, Card::LeadersBack);
    EXPECT_THAT(Positions(state), ElementsAre(60, 40, 20, 10));
}

// Teams 0 and 3 share the lead on 53 and move in turn, one stop each per round. Three rounds of
// two teams with two calls each give the twelve calls, and neither bus arrives ahead of the other.
TEST_F(CardEffectsOf, Card8SendsSharedLeadersBackTogetherInTeamOrder) {
    PlaceTeams({53, 20, 40, 53});
    Draw(2, Card::LeadersBack);
    EXPECT_THAT(Positions(state), ElementsAre(50, 20, 40, 50));
    EXPECT_THAT(EffectCalls(),
                ElementsAreArray({"DrawRoad(0)", "DrawBuses", "DrawRoad(3)", "DrawBuses",
                                  "DrawRoad(0)", "DrawBuses", "DrawRoad(3)", "DrawBuses",
                                  "DrawRoad(0)", "DrawBuses", "DrawRoad(3)", "DrawBuses"}));
}

// Teams 1 and 2 lead those still racing, yet they stay on 60: one finished team is enough to
// switch the card off.
TEST_F(CardEffectsOf, Card8WhenAnyTeamHasFinishedHasNoEffect) {
    PlaceTeams({120, 60, 60, 10});
    state.teams[0].finishOrder = 1;
    state.finishedCount = 1;
    Draw(3, Card::LeadersBack);
    EXPECT_THAT(Positions(state), ElementsAre(120, 60, 60, 10));
}

// With 100 coins a tied leader can stand a stop behind: each goes to its own service area.
TEST_F(CardEffectsOf, Card8LeadersOnDifferentStopsEachReachTheirOwnServiceArea) {
    PlaceTeams({52, 51, 5, 0});
    SetGolds(state, {0, 100, 0, 0});
    Draw(2, Card::LeadersBack);  // A (5200) and B (5100 + 100 coins) share rank 1
    // A needs two steps and B one. Each leader has to stop by itself, since an equal number of
    // steps for both would take B on to 49.
    EXPECT_EQ(state.teams[0].teamPos, 50);
    EXPECT_EQ(state.teams[1].teamPos, 50);
}

// A scores 300 and B 200 plus 100 coins, so both lead. No service area lies behind them, and B
// reaches 0 a step before A and must wait there instead of going to -1.
TEST_F(CardEffectsOf, Card8NeverGoesBelowTheStart) {
    PlaceTeams({3, 2, 0, 0});
    SetGolds(state, {0, 100, 0, 0});
    Draw(3, Card::LeadersBack);
    EXPECT_THAT(Positions(state), ElementsAre(0, 0, 0, 0));
}

// Each team shows one case: team 0 is limited, team 1 keeps its status 2, team 2 has finished and
// team 3 drew the card.
TEST_F(CardEffectsOf, Card9LimitsOtherRacingTeamsWithoutAStatus) {
    SetStatusCodes(state, {0, 2, 0, 0});
    state.teams[2].finishOrder = 1;
    state.finishedCount = 1;
    Draw(3, Card::OthersSpeedLimit);
    EXPECT_THAT(StatusCodes(state), ElementsAre(1, 2, 0, 0));
}

// Code 12 is status 2 with the carry mark, and it counts as having a status. The tenth question is
// being played at count 9, so the new limits are stored as 11.
TEST_F(CardEffectsOf, Card9KeepsACarriedStatusAndCarriesOnTheTenthQuestion) {
    state.questionCount = 9;
    SetStatusCodes(state, {0, 12, 0, 0});
    Draw(0, Card::OthersSpeedLimit);
    EXPECT_THAT(StatusCodes(state), ElementsAre(0, 12, 11, 11));
}

// Rests of 0 and 1 become 2, of which the close of this question takes one. A longer rest of 3 is
// neither shortened nor added to.
TEST_F(CardEffectsOf, Card10RestsOtherTeamsWithShortRests) {
    SetRests(state, {0, 1, 3, 0});
    Draw(3, Card::OthersOneRest);
    EXPECT_THAT(Rests(state), ElementsAre(2, 2, 3, 0));
}

// The finished team on 120 is passed over, so the leaders are the two on 80. Team 0's rest of 1 is
// replaced by 4, not raised to 5.
TEST_F(CardEffectsOf, Card11RestsTheLeadersStillRacing) {
    PlaceTeams({80, 120, 60, 80});
    state.teams[1].finishOrder = 1;
    state.finishedCount = 1;
    SetRests(state, {1, 0, 0, 0});
    Draw(2, Card::LeadersThreeRests);
    EXPECT_THAT(Rests(state), ElementsAre(4, 0, 0, 4));
}

TEST_F(CardEffectsOf, Card11DrawnByTheOnlyLeaderAffectsNobody) {
    PlaceTeams({80, 10, 60, 20});
    Draw(0, Card::LeadersThreeRests);
    EXPECT_THAT(Rests(state), ElementsAre(0, 0, 0, 0));
}

// Unlike card 9, this one overwrites a status the target already has: 1 becomes 2, stored as 12
// because question 40 closes a set.
TEST_F(CardEffectsOf, Card12CursesTheLeaderWithCarryOver) {
    PlaceTeams({10, 90, 60, 20});
    SetStatusCodes(state, {0, 1, 0, 0});
    state.questionCount = 39;
    Draw(0, Card::LeadersOnesOnly);
    EXPECT_THAT(StatusCodes(state), ElementsAre(0, 12, 0, 0));
}

struct CatchUpCase {
    const char* name;
    Card card;
    TeamColumn before;
    int finished;  // team that has finished, or -1
    std::array<int16_t, 4> after;
};

class CatchUpCards : public CardEffectsOf, public ::testing::WithParamInterface<CatchUpCase> {};

// Team A draws; cards 13 and 14 end one stop behind a team still racing, or do not move.
TEST_P(CatchUpCards, MoveTheCurrentTeam) {
    PlaceTeams(GetParam().before);
    // The finish has to be recorded before the draw, because a position of 120 alone does not make
    // a team finished. Two rows with the same positions differ in nothing else.
    if (GetParam().finished >= 0) {
        state.teams[GetParam().finished].finishOrder = 1;
        state.finishedCount = 1;
    }
    Draw(0, GetParam().card);
    EXPECT_THAT(Positions(state), ElementsAreArray(GetParam().after));
}

// The target stop is the other team's stop less one. From 20 the nearest team ahead is on 31, so A
// ends on 30; with that team on 21 the target is 20 and A stays. A team sharing the foremost stop
// must not be pulled back from 90 to 89.
INSTANTIATE_TEST_SUITE_P(
    Cards13And14, CatchUpCards,
    ::testing::Values(
        CatchUpCase{"NearestAhead", Card::CatchUpTeamAhead, {20, 50, 31, 90}, -1, {30, 50, 31, 90}},
        CatchUpCase{"NobodyAhead", Card::CatchUpTeamAhead, {90, 50, 31, 20}, -1, {90, 50, 31, 20}},
        CatchUpCase{
            "NearestOneStopAhead", Card::CatchUpTeamAhead, {20, 21, 60, 0}, -1, {20, 21, 60, 0}},
        CatchUpCase{"FinishedTeamIsNoTarget",
                    Card::CatchUpTeamAhead,
                    {100, 120, 0, 0},
                    1,
                    {100, 120, 0, 0}},
        CatchUpCase{"RacingTeamOnTheGoalIsATarget",
                    Card::CatchUpTeamAhead,
                    {100, 120, 0, 0},
                    -1,
                    {119, 120, 0, 0}},
        CatchUpCase{
            "ForemostRacingTeam", Card::CatchUpLeader, {20, 50, 31, 90}, -1, {89, 50, 31, 90}},
        CatchUpCase{"FinishedForemostIgnored",
                    Card::CatchUpLeader,
                    {20, 120, 31, 90},
                    1,
                    {89, 120, 31, 90}},
        CatchUpCase{
            "DrawnByTheForemost", Card::CatchUpLeader, {90, 50, 31, 20}, -1, {90, 50, 31, 20}},
        CatchUpCase{
            "SharingTheForemostStop", Card::CatchUpLeader, {90, 90, 31, 20}, -1, {90, 90, 31, 20}}),
    CaseName<CatchUpCase>);

// B leads with 5500, A and C tie on 4003 and D is last with 1209. B and D exchange stops, and the
// tied pair still counts as second and third. All four roads are redrawn in team order, even where
// the stop stays the same.
TEST_F(CardEffectsOf, Card15SwapsFirstWithFourthAndSecondWithThird) {
    PlaceTeams({40, 55, 40, 12});
    SetGolds(state, {3, 0, 3, 9});
    Draw(1, Card::SwapByRank);
    EXPECT_THAT(Positions(state), ElementsAre(40, 12, 40, 55));
    EXPECT_THAT(EffectCalls(), ElementsAre("DrawRoad(0)", "DrawBuses", "DrawRoad(1)", "DrawBuses",
                                           "DrawRoad(2)", "DrawBuses", "DrawRoad(3)", "DrawBuses"));
}

TEST_F(CardEffectsOf, Card15OnOneStopWithEqualGoldMovesNothingVisibly) {
    PlaceTeams({33, 33, 33, 33});
    Draw(0, Card::SwapByRank);
    EXPECT_THAT(Positions(state), ElementsAre(33, 33, 33, 33));
}

TEST_F(CardEffectsOf, Card15AfterAnyFinishHasNoEffect) {
    PlaceTeams({120, 55, 40, 12});
    state.teams[0].finishOrder = 1;
    state.finishedCount = 1;
    Draw(1, Card::SwapByRank);
    EXPECT_THAT(Positions(state), ElementsAre(120, 55, 40, 12));
    EXPECT_THAT(EffectCalls(), IsEmpty());
}

// The order is A, C, D, B, so A changes with B and C with D. B receives stop 120 without a
// finishing place: being put on the goal by this card does not count as finishing.
TEST_F(CardEffectsOf, Card15HandsTheGoalStopToATeamThatHasNotFinished) {
    PlaceTeams({120, 5, 40, 12});
    Draw(2, Card::SwapByRank);
    EXPECT_THAT(Positions(state), ElementsAre(5, 120, 12, 40));
    EXPECT_THAT(Places(state), ::testing::Each(NotFinished));
}

// Team A rolls a 1 from stop 39 onto the card point on 40 and draws the card of the row. B on 60
// leads, C on 45 is second, A third and D on 5 fourth; service areas on 10 and 50, junctions on
// 30 and 70. The question then closes, unless the card gives another roll: that roll is
// abandoned, which leaves the question open with what the card did.
struct DrawnCardCase {
    const char* name;
    Card card;
    // When true, a second dice roll is expected and team A stays the current team, because the
    // question is not closed.
    bool rollsAgain;
    std::array<int16_t, 4> pos;
    std::array<int16_t, 4> rest;  // after the close of the question, which counts rests down
    std::array<int16_t, 4> status;
    std::array<int16_t, 4> gold;
};

class CardPointGame : public GameFixture {
  protected:
    void SetUp() override {
        SetCourse(state, {{10, StopKind::ServiceArea},
                          {30, StopKind::Junction},
                          {40, StopKind::CardPoint},
                          {50, StopKind::ServiceArea},
                          {70, StopKind::Junction}});
        StartNewGame();
    }

    void DrawOnTheCardPoint(Card card) {
        SetPositions(state, {39, 60, 45, 5});
        Select(0);
        // The 1 takes team A from 39 to the card point on 40. The 0 is used up only by a card that
        // gives another roll, and stands for that roll being abandoned.
        screen.faces = {1, 0};
        screen.cards = {NumberOf(card)};
        game.OnCorrectAnswer();
    }
};

class DrawnCard : public CardPointGame, public ::testing::WithParamInterface<DrawnCardCase> {};

TEST_P(DrawnCard, DoesWhatItSaysThroughTheCorrectAnswer) {
    const DrawnCardCase& row = GetParam();
    DrawOnTheCardPoint(row.card);
    EXPECT_EQ(screen.Calls("ShowDice").size(), row.rollsAgain ? 2U : 1U);
    EXPECT_EQ(state.curTeam, row.rollsAgain ? 0 : NoTeam) << "the question closes";
    // The card point's own message must be the only one, even for cards that end on a service area
    // or a junction: a move made by a card sets off no further stop events.
    EXPECT_THAT(screen.messages, ElementsAre(Message::CardPoint));
    EXPECT_THAT(Positions(state), ElementsAreArray(row.pos));
    EXPECT_THAT(Rests(state), ElementsAreArray(row.rest));
    EXPECT_THAT(StatusCodes(state), ElementsAreArray(row.status));
    EXPECT_THAT(Golds(state), ElementsAreArray(row.gold));
}

// The board is refreshed after the card window and again with the standings of the stops the
// effect left.
TEST_F(CardPointGame, StandingsAreWorkedOutAfterTheCardWindowAndAfterTheEffect) {
    DrawOnTheCardPoint(Card::SwapByRank);
    const auto card = std::find(screen.log.begin(), screen.log.end(), "ShowCard");
    // Has to stop the test here, since the next check reads the log entry after the one found.
    ASSERT_NE(card, screen.log.end());
    EXPECT_EQ(*(card + 1), "RefreshTeams");
    EXPECT_THAT(Positions(state), ElementsAre(45, 5, 40, 60)) << "B and D, A and C exchange";
    // Ranks for the exchanged stops: D on 60 is first, A on 45 second, C on 40 third and B on 5
    // last. Ranks left over from before the effect would read 3, 1, 2, 4.
    EXPECT_THAT(state.teamRank, ElementsAre(2, 4, 3, 1));
}

// Positions once team A has rolled its 1, so A stands on 40 and not on 39. Rows whose card moves
// nobody expect exactly this.
constexpr std::array<int16_t, 4> Start{40, 60, 45, 5};
constexpr std::array<int16_t, 4> None{0, 0, 0, 0};

// Expected values are those after the question has closed, so rests are one lower than the card
// stored: 4 shows as 3, and 2 as 1. Statuses carry no added 10, as this is not the tenth question.
// Going back from 40 leads to 10, because the service area on 50 is ahead; catching up ends on 44
// behind C or on 59 behind B.
INSTANTIATE_TEST_SUITE_P(
    SixteenCards, DrawnCard,
    ::testing::Values(
        DrawnCardCase{"GoldCoin", Card::GoldCoin, false, Start, None, None, {1, 0, 0, 0}},
        DrawnCardCase{"ThreeRests", Card::ThreeRests, false, Start, {3, 0, 0, 0}, None, None},
        DrawnCardCase{
            "BackToServiceArea", Card::BackToServiceArea, false, {10, 60, 45, 5}, None, None, None},
        DrawnCardCase{"SpeedLimit", Card::SpeedLimit, false, Start, None, {1, 0, 0, 0}, None},
        DrawnCardCase{
            "ToNextServiceArea", Card::ToNextServiceArea, false, {50, 60, 45, 5}, None, None, None},
        DrawnCardCase{"FivesOnly", Card::FivesOnly, false, Start, None, {3, 0, 0, 0}, None},
        DrawnCardCase{
            "ToNextJunction", Card::ToNextJunction, false, {70, 60, 45, 5}, None, None, None},
        DrawnCardCase{"RollAgain", Card::RollAgain, true, Start, None, None, None},
        DrawnCardCase{"LeadersBack", Card::LeadersBack, false, {40, 50, 45, 5}, None, None, None},
        DrawnCardCase{
            "OthersSpeedLimit", Card::OthersSpeedLimit, false, Start, None, {0, 1, 1, 1}, None},
        DrawnCardCase{"OthersOneRest", Card::OthersOneRest, false, Start, {0, 1, 1, 1}, None, None},
        DrawnCardCase{
            "LeadersThreeRests", Card::LeadersThreeRests, false, Start, {0, 3, 0, 0}, None, None},
        DrawnCardCase{
            "LeadersOnesOnly", Card::LeadersOnesOnly, false, Start, None, {0, 2, 0, 0}, None},
        DrawnCardCase{
            "CatchUpTeamAhead", Card::CatchUpTeamAhead, false, {44, 60, 45, 5}, None, None, None},
        DrawnCardCase{
            "CatchUpLeader", Card::CatchUpLeader, false, {59, 60, 45, 5}, None, None, None},
        DrawnCardCase{"SwapByRank", Card::SwapByRank, false, {45, 5, 40, 60}, None, None, None}),
    testing::CaseName<DrawnCardCase>);

}  // namespace
}  // namespace zentorra::testing
