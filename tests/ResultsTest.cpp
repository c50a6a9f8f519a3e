#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "TestCourse.h"
#include "record/Results.h"

namespace zentorra {
namespace {

using testing::CaseName;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::MakeRecord;
using testing::TeamColumn;
using enum RecordEvent;

constexpr int R = NotFinished;

struct ResultsCase {
    const char* name;
    RecordedGame game;
    // The teams in the order of their places, and the places themselves.
    TeamColumn order;
    TeamColumn places;
    // The question at which each team A..D finished, 0 for none.
    TeamColumn finishedAt;
    int questions;
    // The stops after the last closed question.
    TeamColumn lastPositions;
    std::vector<int16_t> setEnds;
    bool raceOver;
};

class ResultsTable : public ::testing::TestWithParam<ResultsCase> {};

TeamColumn Column(const std::array<int16_t, TeamCount>& values) {
    return {values[0], values[1], values[2], values[3]};
}

// The places follow the board's standing after the last line; each question's stops are those
// of the line that closed it, as later lines left them.
TEST_P(ResultsTable, TellsPlacesFinishesAndTheRace) {
    const ResultsCase& c = GetParam();
    const GameResults results = ResultsOf(c.game);
    TeamColumn order{};
    TeamColumn places{};
    TeamColumn finishedAt{};
    for (int i = 0; i < TeamCount; ++i) {
        order[i] = results.places[i].team;
        places[i] = results.places[i].place;
        finishedAt[results.places[i].team] = results.places[i].finishedAt;
    }
    EXPECT_THAT(order, ElementsAreArray(c.order));
    EXPECT_THAT(places, ElementsAreArray(c.places));
    EXPECT_THAT(finishedAt, ElementsAreArray(c.finishedAt));
    EXPECT_EQ(results.questions, c.questions);
    ASSERT_EQ(results.positions.size(), static_cast<size_t>(c.questions) + 1);
    EXPECT_THAT(results.positions.front(), ElementsAre(0, 0, 0, 0)) << "the race starts at 0";
    EXPECT_THAT(Column(results.positions.back()), ElementsAreArray(c.lastPositions));
    EXPECT_THAT(results.setEnds, ElementsAreArray(c.setEnds));
    EXPECT_EQ(results.raceOver, c.raceOver);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ResultsTable,
    ::testing::Values(
        ResultsCase{"AWholeGameEndsInFinishingOrder",
                    testing::FourTeamsFinish(),
                    {2, 0, 3, 1},
                    {1, 2, 3, 4},
                    {10, 12, 8, 11},
                    12,
                    {120, 120, 120, 120},
                    {10},
                    true},
        ResultsCase{"NoLinesYet",
                    MakeRecord({}),
                    {0, 1, 2, 3},
                    {1, 1, 1, 1},
                    {0, 0, 0, 0},
                    0,
                    {0, 0, 0, 0},
                    {},
                    false},
        ResultsCase{"RacingTeamsFollowTheFinishersByStanding",
                    MakeRecord({
                        {CorrectAnswer, 1, 3, {0, 0, 0, 120}, {R, R, R, 1}, {2, 2, 2, 1}},
                        {CorrectAnswer, 2, 0, {50, 0, 0, 120}, {R, R, R, 1}, {2, 3, 3, 1}},
                        {CorrectAnswer, 3, 2, {50, 0, 70, 120}, {R, R, R, 1}, {3, 4, 2, 1}},
                    }),
                    {3, 2, 0, 1},
                    {1, 2, 3, 4},
                    {0, 0, 0, 1},
                    3,
                    {50, 0, 70, 120},
                    {},
                    false},
        // A buzz-in and a cancel belong to the question under way, which is not yet counted;
        // the cards drawn are written as their question closes.
        ResultsCase{"AQuestionUnderWayIsNotCounted",
                    MakeRecord({
                        {CorrectAnswer, 1, 0, {35, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                        {Card, 1, 0, {35, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                        {BuzzIn, 2, 1, {35, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                        {Cancel, 2, 1, {35, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                    }),
                    {0, 1, 2, 3},
                    {1, 2, 2, 2},
                    {0, 0, 0, 0},
                    1,
                    {35, 0, 0, 0},
                    {},
                    false},
        // The goal taken back: the question is open again and the team races on.
        ResultsCase{"AnUndoneGoalCountsNoMore",
                    MakeRecord({
                        {CorrectAnswer, 9, 0, {115, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                        {CorrectAnswer, 10, 0, {120, 0, 0, 0}, {1, R, R, R}, {1, 2, 2, 2}},
                        {SetEnd, 10, NoTeam, {120, 0, 0, 0}, {1, R, R, R}, {1, 2, 2, 2}},
                        {Undo, 10, NoTeam, {115, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                        {Thru, 10, NoTeam, {115, 0, 0, 0}, {R, R, R, R}, {1, 2, 2, 2}},
                    }),
                    {0, 1, 2, 3},
                    {1, 2, 2, 2},
                    {0, 0, 0, 0},
                    10,
                    {115, 0, 0, 0},
                    {},
                    false},
        // An adjustment that sets the question counter back drops the questions after it.
        ResultsCase{"AnAdjustmentSetsTheQuestionsBack",
                    MakeRecord({
                        {Thru, 1, NoTeam, {0, 0, 0, 0}},
                        {CorrectAnswer, 2, 1, {0, 9, 0, 0}, {R, R, R, R}, {2, 1, 2, 2}},
                        {Thru, 3, NoTeam, {0, 9, 0, 0}, {R, R, R, R}, {2, 1, 2, 2}},
                        {Adjustment, 3, NoTeam, {5, 9, 0, 0}, {R, R, R, R}, {2, 1, 3, 3}},
                    }),
                    {1, 0, 2, 3},
                    {1, 2, 3, 3},
                    {0, 0, 0, 0},
                    2,
                    {5, 9, 0, 0},
                    {},
                    false}),
    CaseName<ResultsCase>);

// Each question of the whole game has its row, also those at which no bus moved.
TEST(Results, EveryQuestionHasTheStopsAfterIt) {
    const GameResults results = ResultsOf(testing::FourTeamsFinish());
    EXPECT_THAT(results.positions[1], ElementsAre(0, 0, 30, 0));
    EXPECT_THAT(results.positions[3], ElementsAre(20, 0, 30, 0)) << "THRU moves no bus";
    EXPECT_THAT(results.positions[8], ElementsAre(90, 0, 120, 25));
    EXPECT_EQ(results.teamNames[2], QStringLiteral("緑組"));
    EXPECT_EQ(results.places[0].gold, 5);
}

}  // namespace
}  // namespace zentorra
