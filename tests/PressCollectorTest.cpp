// The judgement of the first press: presses held for the collection window and handed to the
// first buzz's lock-out in the order they were pressed, whatever order they arrived in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "TestCourse.h"
#include "rules/PressCollector.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr BuzzSource Key = BuzzSource::Key;
constexpr BuzzSource Phone = BuzzSource::Phone;

// A press made at atMs that reaches the game at arrivedMs.
struct Press {
    int16_t team;
    qint64 atMs;
    qint64 arrivedMs;
    BuzzSource source = Phone;
};

struct JudgementCase {
    std::string name;
    qint64 windowMs;
    // A team that answered the last question wrongly and sits this one out.
    int16_t resting;
    // In the order they arrive.
    std::vector<Press> presses;
    int16_t selected;
    std::vector<LateBuzz> later;
};

// The console's part, played by hand: each press is offered as it arrives, and whatever is due by
// then is handed to the rules first; what is left is handed on when its window ends.
class Judgement : public GameFixture, public ::testing::WithParamInterface<JudgementCase> {
  protected:
    void Play(PressCollector& collector, const std::vector<Press>& presses) {
        for (const Press& press : presses) {
            HandOnDue(collector, press.arrivedMs);
            collector.Offer({press.team, press.atMs, press.source}, press.arrivedMs);
            HandOnDue(collector, press.arrivedMs);
        }
        HandOnDue(collector, std::numeric_limits<qint64>::max());
    }
    void HandOnDue(PressCollector& collector, qint64 nowMs) {
        const std::optional<qint64> due = collector.DueAtMs();
        if (due && *due <= nowMs) {
            for (const BuzzIn& buzz : collector.TakeInPressOrder()) {
                game.OnTeamBuzz(buzz);
            }
        }
    }
};

TEST_P(Judgement, TheEarliestEligiblePressWins) {
    const JudgementCase& row = GetParam();
    StartNewGame();
    if (row.resting != NoTeam) {
        game.OnTeamButton(row.resting);
        game.OnWrongAnswer();
    }
    PressCollector collector([&row] { return row.windowMs; });
    Play(collector, row.presses);
    EXPECT_EQ(state.curTeam, row.selected);
    EXPECT_EQ(game.Buzzes().first, row.selected);
    EXPECT_THAT(game.Buzzes().later, ElementsAreArray(row.later));
    EXPECT_EQ(collector.DueAtMs(), std::nullopt) << "nothing is left held";
}

const std::vector<JudgementCase>& JudgementCases() {
    static const std::vector<JudgementCase> cases = {
        // No phone joined: each key goes on as it comes, and the first to arrive wins, with the
        // others late by when they were pressed, as the keys always did.
        {"NoWindowKeysAsBefore",
         0,
         NoTeam,
         {{1, 1'000, 1'000, Key}, {2, 1'085, 1'085, Key}, {0, 1'240, 1'240, Key}},
         1,
         {{2, 85, Key}, {0, 240, Key}}},
        // Without a window the first arrival wins even if it was pressed later.
        {"NoWindowFirstArrivalWins",
         0,
         NoTeam,
         {{0, 1'050, 1'060}, {3, 1'000, 1'100}},
         0,
         {{3, -50, Phone}}},
        // B pressed first over a slow link; A pressed later over a fast one and arrived first.
        {"EarliestPressWinsOverASlowLink",
         120,
         NoTeam,
         {{0, 1'030, 1'040}, {1, 1'000, 1'140}},
         1,
         {{0, 30, Phone}}},
        {"KeyAndPhoneCompareOnOneClock",
         100,
         NoTeam,
         {{2, 1'020, 1'020, Key}, {3, 1'005, 1'090}},
         3,
         {{2, 15, Key}}},
        // A press arriving after the window is late: counted against the first press's time.
        {"APressAfterTheWindowIsLate",
         50,
         NoTeam,
         {{0, 1'000, 1'010}, {1, 990, 1'200}},
         0,
         {{1, -10, Phone}}},
        // Equal times: the one that arrived first.
        {"EqualTimesGoByArrival",
         80,
         NoTeam,
         {{3, 1'000, 1'010}, {0, 1'000, 1'020}},
         3,
         {{0, 0, Phone}}},
        // C sits out: its press, the earliest, is not counted and the next earliest wins.
        {"ARestingTeamsEarlierPressDoesNotCount",
         100,
         2,
         {{3, 1'040, 1'050}, {2, 1'000, 1'060}, {1, 1'020, 1'070}},
         1,
         {{3, 20, Phone}}},
        // Several phones of one team: the team's first press selects, the others are late.
        {"OneTeamsOtherPhonesAreLate",
         100,
         NoTeam,
         {{2, 1'000, 1'030}, {2, 1'012, 1'020}},
         2,
         {{2, 12, Phone}}},
        // The window is fixed by the first arrival: a press after it waits for the next batch and
        // is late by its press time.
        {"ALaterBatchIsLateByPressTime",
         60,
         NoTeam,
         {{0, 1'000, 1'010}, {1, 1'100, 1'120}, {3, 1'090, 1'130}},
         0,
         {{3, 90, Phone}, {1, 100, Phone}}},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Presses, Judgement, ::testing::ValuesIn(JudgementCases()),
                         CaseName<JudgementCase>);

TEST(PressCollector, TheWindowIsAskedWhenTheFirstPressArrives) {
    qint64 window = 100;
    PressCollector collector([&window] { return window; });
    EXPECT_EQ(collector.DueAtMs(), std::nullopt);
    collector.Offer({0, 500, Phone}, 510);
    window = 300;
    collector.Offer({1, 505, Phone}, 560);
    EXPECT_EQ(collector.DueAtMs(), 610) << "a later arrival does not move the batch";
    EXPECT_EQ(collector.TakeInPressOrder().size(), 2U);
    collector.Offer({1, 900, Phone}, 900);
    EXPECT_EQ(collector.DueAtMs(), 1'200) << "the next batch asks again";
}

TEST(PressCollector, AFloodIsHeldUpToItsBound) {
    PressCollector collector([] { return qint64{50}; });
    for (std::size_t press = 0; press < 3 * PressCollector::MostHeld; ++press) {
        collector.Offer({1, static_cast<qint64>(10'000 - press), Phone}, 100);
    }
    const std::vector<BuzzIn> taken = collector.TakeInPressOrder();
    EXPECT_EQ(taken.size(), PressCollector::MostHeld);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end(),
                               [](const BuzzIn& a, const BuzzIn& b) { return a.atMs < b.atMs; }));
    EXPECT_THAT(collector.TakeInPressOrder(), IsEmpty());
}

TEST(LateBy, ShowsTheMarginWithItsSign) {
    EXPECT_EQ(LateBy({0, 85, Key}), QStringLiteral("+0.085秒"));
    EXPECT_EQ(LateBy({0, 12'340, Key}), QStringLiteral("+12.340秒"));
    EXPECT_EQ(LateBy({0, -20, Phone}), QStringLiteral("-0.020秒"));
}

// A phone buzz is the rules' buzz like a key's: it takes the lock-out and names its source.
TEST_F(Judgement, ABuzzWithItsSourceIsRecorded) {
    StartNewGame();
    EXPECT_TRUE(game.OnTeamBuzz({1, 5'000, Phone}));
    EXPECT_FALSE(game.OnTeamBuzz({0, 5'040, Key}));
    EXPECT_EQ(game.Buzzes().firstSource, Phone);
    EXPECT_FALSE(game.OnTeamBuzz({7, 5'050, Phone})) << "no such team";
    EXPECT_FALSE(game.OnTeamBuzz({-1, 5'050, Phone})) << "no such team";
    EXPECT_THAT(game.Buzzes().later, ElementsAreArray({LateBuzz{0, 40, Key}}));
    game.OnTeamButton(2);
    EXPECT_EQ(game.Buzzes().firstSource, Phone) << "a click moving the selection is no buzz";
}

}  // namespace
}  // namespace zentorra::testing
