/*
 * Fills a game state from a table row, lets UpdateStandings derive a score and a rank for each of
 * the four teams, and compares both with the row. The scores are checked as exact numbers, so a
 * change of their weights fails here even if the ranking stays the same. The texts shown for ranks
 * 1 to 4 are checked apart from this, without a game state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"

#include "rules/Standings.h"

namespace zentorra {
namespace {

using testing::CaseName;

using ::testing::ElementsAreArray;

// What one team brings into the scoring. The test narrows pos and gold to int16_t, so a row must
// keep them within 32767.
struct TeamLine {
    int pos;
    int gold;
    int finishOrder;
};

struct StandingsCase {
    const char* name;
    std::array<TeamLine, 4> teams;
    // By team, not by place. A racing team has 100 * pos + gold: stop 30 with 2 gold gives 3002. A
    // finisher gets (5 - finishOrder) * 100000 on top: first at stop 120 with 1 gold gives 400000
    // + 12000 + 1 = 412001.
    std::array<int32_t, 4> scores;
    // One more than the number of teams with a higher score: 3002, 3000, 4500, 3002 give 2, 4, 1,
    // 2, and no team is third.
    std::array<int16_t, 4> ranks;
};

class StandingsTable : public ::testing::TestWithParam<StandingsCase> {};

// Finishers first in finishing order, then stop, then gold; ties share the better rank.
TEST_P(StandingsTable, ScoresAndRanksTheTeams) {
    GameState state;
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].teamPos = static_cast<int16_t>(GetParam().teams[team].pos);
        state.teams[team].teamGold = static_cast<int16_t>(GetParam().teams[team].gold);
        state.teams[team].finishOrder = GetParam().teams[team].finishOrder;
    }
    UpdateStandings(state);
    EXPECT_THAT(state.rankScore, ElementsAreArray(GetParam().scores));
    EXPECT_THAT(state.teamRank, ElementsAreArray(GetParam().ranks));
}

constexpr int R = NotFinished;

// The rows also pin the limits of the weights. 150 gold at stop 30 (3150) beats 49 gold at stop 31
// (3149), while the largest int16_t gold at stop 120 (44767) stays below a fourth finisher at stop
// 0 (100000).
INSTANTIATE_TEST_SUITE_P(
    Examples, StandingsTable,
    ::testing::Values(StandingsCase{"AllAtTheStart",
                                    {{{0, 0, R}, {0, 0, R}, {0, 0, R}, {0, 0, R}}},
                                    {0, 0, 0, 0},
                                    {1, 1, 1, 1}},
                      StandingsCase{"GoldBreaksTiesAndRanksAreSkipped",
                                    {{{30, 2, R}, {30, 0, R}, {45, 0, R}, {30, 2, R}}},
                                    {3002, 3000, 4500, 3002},
                                    {2, 4, 1, 2}},
                      StandingsCase{"FinishersRankByFinishingOrder",
                                    {{{119, 0, R}, {120, 1, 1}, {100, 25, R}, {120, 7, 2}}},
                                    {11900, 412001, 10025, 312007},
                                    {3, 1, 4, 2}},
                      StandingsCase{"HundredCoinsWeighOneStop",
                                    {{{30, 150, R}, {31, 49, R}, {31, 0, R}, {0, 0, R}}},
                                    {3150, 3149, 3100, 0},
                                    {1, 2, 3, 4}},
                      StandingsCase{"TwoLeadersThenThird",
                                    {{{50, 0, R}, {50, 0, R}, {20, 0, R}, {10, 0, R}}},
                                    {5000, 5000, 2000, 1000},
                                    {1, 1, 3, 4}},
                      StandingsCase{"FinisherMovedBackKeepsItsPlace",
                                    {{{3, 0, 1}, {119, 99, R}, {0, 0, R}, {0, 0, R}}},
                                    {400300, 11999, 0, 0},
                                    {1, 2, 3, 3}},
                      StandingsCase{"LargestGoldStaysBelowAFinisher",
                                    {{{120, 32767, R}, {0, 0, 4}, {0, 0, R}, {0, 0, R}}},
                                    {44767, 100000, 0, 0},
                                    {2, 1, 3, 3}}),
    CaseName<StandingsCase>);

TEST(RankText, CutsTheFourCharactersOfTheRank) {
    EXPECT_EQ(RankText(1), QStringLiteral("1st."));
    EXPECT_EQ(RankText(2), QStringLiteral("2nd."));
    EXPECT_EQ(RankText(3), QStringLiteral("3rd."));
    EXPECT_EQ(RankText(4), QStringLiteral("4th."));
}

}  // namespace
}  // namespace zentorra
