/*
 * Checks how a fraction from 0 up to but not including 1 becomes a die face or a card, and how a
 * team's status sets the highest face. The fractions are passed in directly, so every result is
 * fixed. The card tests start from evenly spaced thresholds and overwrite single ones.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TestCourse.h"
#include "rules/Draws.h"

namespace zentorra {
namespace {

struct DieCase {
    int16_t status;
    int16_t diceMax;
};

class DieByStatus : public ::testing::TestWithParam<DieCase> {};

// Only the exact statuses 1, 2 and 3 change the die; carried codes roll the ordinary one.
TEST_P(DieByStatus, ChoosesTheFaces) {
    TeamRecord team;
    testing::SetStatusCode(team, GetParam().status);
    EXPECT_EQ(DiceMaxFor(StatusInForce(team)), GetParam().diceMax);
}

// Codes 11 to 13 expect the ten faces of code 0, so a code must not be reduced to its last digit.
INSTANTIATE_TEST_SUITE_P(Statuses, DieByStatus,
                         ::testing::Values(DieCase{0, 10}, DieCase{1, 6}, DieCase{2, 1},
                                           DieCase{3, 5}, DieCase{11, 10}, DieCase{12, 10},
                                           DieCase{13, 10}));

TEST(DiceFace, CoversEveryFaceFromOneToTheMaximum) {
    EXPECT_EQ(DiceFace(0.0, 10), 1);
    EXPECT_EQ(DiceFace(0.0999, 10), 1);
    EXPECT_EQ(DiceFace(0.1, 10), 2);
    EXPECT_EQ(DiceFace(0.5, 6), 4);
    // As a float this fraction would round to 1.0 and give face 11.
    EXPECT_EQ(DiceFace(0.9999999999, 10), 10);
    EXPECT_EQ(DiceFace(0.9999999999, 6), 6);
}

class CardDraw : public ::testing::Test {
  protected:
    CardDraw() { testing::SetEvenCards(state); }
    GameState state;
};

TEST_F(CardDraw, DrawsTheCardWhoseBandHoldsTheNumber) {
    state.cardThreshold[1] = 8.0F;
    state.cardThreshold[2] = 15.0F;
    // Thresholds are percentages and a band includes its lower bound: 0.079 is 7.9, below 8, so
    // card 0; 0.08 reaches 8, so card 1.
    EXPECT_EQ(DrawCard(state, 0.125), 1);
    EXPECT_EQ(DrawCard(state, 0.079), 0);
    EXPECT_EQ(DrawCard(state, 0.08), 1);
    EXPECT_EQ(DrawCard(state, 0.15), 2);
    EXPECT_EQ(DrawCard(state, 0.0), 0);
}

TEST_F(CardDraw, DrawsTheLastCardFromItsThresholdUp) {
    EXPECT_EQ(DrawCard(state, 0.9374), 14);
    EXPECT_EQ(DrawCard(state, 0.9375), 15);
    EXPECT_EQ(DrawCard(state, 0.9999999), 15);
}

TEST_F(CardDraw, NeverConsultsTheFirstThreshold) {
    for (float first : {-50.0F, 0.0F, 99.0F, 1000.0F, std::numeric_limits<float>::quiet_NaN()}) {
        state.cardThreshold[0] = first;
        EXPECT_EQ(DrawCard(state, 0.01), 0);
        EXPECT_EQ(DrawCard(state, 0.07), 1);
    }
}

// With a threshold that falls, the scan still stops at the first successor above the number.
TEST_F(CardDraw, StopsAtTheFirstThresholdAboveTheNumber) {
    state.cardThreshold[5] = 90.0F;
    state.cardThreshold[6] = 20.0F;
    // 50 is past card 4's threshold of 25 but below the 90 that follows; 95 passes the 90, the 20
    // and all the rest.
    EXPECT_EQ(DrawCard(state, 0.50), 4);
    EXPECT_EQ(DrawCard(state, 0.95), 15);
}

}  // namespace
}  // namespace zentorra
