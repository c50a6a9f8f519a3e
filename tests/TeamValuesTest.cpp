// The maps that carry a team's values from its record to the adjustment, a record line and the
// results: each value must land in its own place, and the check at compile time must refuse a
// list that leaves a value out or names one twice.
#include <gtest/gtest.h>

#include <optional>

#include "record/RecordedGame.h"
#include "record/Results.h"
#include "rules/Adjustment.h"
#include "state/TeamValues.h"

namespace zentorra {
namespace {

struct ThreeValues {
    int16_t a = 0;
    std::optional<DiceStatus> b;
    bool c = false;
};

static_assert(MemberCount<ThreeValues> == 3);
static_assert(MemberCount<TeamRecord> == 6);
static_assert(NamesEveryMemberOnce<ThreeValues>(std::tuple{&ThreeValues::a, &ThreeValues::b,
                                                           &ThreeValues::c}));
static_assert(!NamesEveryMemberOnce<ThreeValues>(std::tuple{&ThreeValues::a, &ThreeValues::c}),
              "a value left out is refused");
static_assert(!NamesEveryMemberOnce<ThreeValues>(std::tuple{&ThreeValues::a, &ThreeValues::a,
                                                            &ThreeValues::c}),
              "a value named twice is refused, even when the count is right");

// Every value differs from the others and from its default, so that two values swapped in a map
// show.
constexpr TeamRecord Distinct{.teamPos = 17,
                              .teamRest = 2,
                              .teamGold = 5,
                              .teamStatus = DiceStatus::Turtle,
                              .statusCarried = true,
                              .finishOrder = 3};

TEST(TeamValues, ALineKeepsEachValueInItsPlace) {
    EXPECT_EQ(RecordedTeamOf(Distinct, 4), (RecordedTeam{.pos = 17,
                                                         .rest = 2,
                                                         .status = DiceStatus::Turtle,
                                                         .gold = 5,
                                                         .rank = 4,
                                                         .finishOrder = 3,
                                                         .statusCarried = true}));
}

TEST(TeamValues, TheAdjustmentShowsAndSetsEachValueInItsPlace) {
    GameState state;
    state.teams[1] = Distinct;
    state.teams[1].statusCarried = false;
    const Adjustment shown = AdjustmentOf(state);
    EXPECT_EQ(shown.teams[1],
              (TeamAdjustment{
                  .teamPos = 17, .teamRest = 2, .teamGold = 5, .teamStatus = DiceStatus::Turtle}));

    Adjustment changed = shown;
    changed.teams[1] = {.teamPos = 40, .teamRest = 1, .teamGold = 9, .teamStatus = std::nullopt};
    ApplyAdjustment(changed, state);
    const TeamRecord& after = state.teams[1];
    EXPECT_EQ(after.teamPos, 40);
    EXPECT_EQ(after.teamRest, 1);
    EXPECT_EQ(after.teamGold, 9);
    EXPECT_EQ(after.teamStatus, DiceStatus::Turtle) << "a status left empty is kept";
    EXPECT_EQ(after.finishOrder, 3) << "the finishing place is kept";
}

TEST(TeamValues, AResultShowsEachValueOfTheLastLineInItsPlace) {
    RecordedGame game;
    RecordedStep step;
    step.question = 12;
    step.event = RecordEvent::CorrectAnswer;
    step.teams[2] = RecordedTeamOf(Distinct, 4);
    for (int team : {0, 1, 3}) {
        step.teams[team].rank = static_cast<int16_t>(team < 2 ? team + 1 : 3);
    }
    game.steps.push_back(step);
    const GameResults results = ResultsOf(game);
    const TeamResult* third = nullptr;
    for (const TeamResult& result : results.places) {
        third = result.team == 2 ? &result : third;
    }
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(*third, (TeamResult{.team = 2, .place = 4, .finishedAt = 12, .gold = 5, .pos = 17}));
}

}  // namespace
}  // namespace zentorra
