// A phone's clock tied to the game's over simulated links: each way a fixed delay plus a random
// queueing delay, a phone clock that starts elsewhere and runs fast or slow, exchanges every
// half second as the server makes them; then presses at known game times, converted back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "phones/ClockSync.h"

namespace zentorra::phones {
namespace {

struct Link {
    double downMs;    // game to phone, at best
    double upMs;      // phone to game, at best
    double jitterMs;  // each way, a queueing delay of up to this much more
};

class SimulatedPhone {
  public:
    SimulatedPhone(double startMs, double driftPpm) : start_(startMs), rate_(1 + driftPpm / 1e6) {}

    double ClockAt(double gameMs) const { return start_ + gameMs * rate_; }

    // Exchanges every 500 ms from the game's time fromMs until toMs over the link.
    void Exchange(ClockSync& sync, const Link& link, double fromMs, double toMs) {
        std::uniform_real_distribution<double> queue(0, link.jitterMs);
        for (double sent = fromMs; sent < toMs; sent += 500) {
            const double atPhone = sent + link.downMs + queue(random_);
            const double back = atPhone + link.upMs + queue(random_);
            sync.Add(static_cast<qint64>(sent), ClockAt(atPhone),
                     static_cast<qint64>(std::ceil(back)));
        }
    }
    // How far the converted time of a press at gameMs lies from it.
    double ErrorOfPressAt(const ClockSync& sync, double gameMs) const {
        return *sync.ToGameMs(ClockAt(gameMs)) - gameMs;
    }

  private:
    double start_;
    double rate_;
    std::mt19937 random_{12345};
};

struct LinkCase {
    const char* name;
    Link link;
    double driftPpm;
    double toleranceMs;
};

class ClockSyncOverLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ClockSyncOverLink, PressTimeLiesNearTheTruth) {
    const LinkCase& c = GetParam();
    SimulatedPhone phone(-7'654'321.0, c.driftPpm);
    ClockSync sync;
    // Ten minutes of a game, with presses checked now and then along the way.
    for (double minute = 0; minute < 10; ++minute) {
        phone.Exchange(sync, c.link, minute * 60'000, (minute + 1) * 60'000);
        const double pressAt = (minute + 1) * 60'000 + 123;
        EXPECT_NEAR(phone.ErrorOfPressAt(sync, pressAt), 0, c.toleranceMs)
            << c.name << " at minute " << minute + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(ClockSync, ClockSyncOverLink,
                         ::testing::Values(LinkCase{"wired", {1, 1, 2}, 0, 2},
                                           LinkCase{"busy Wi-Fi", {15, 15, 30}, 20, 4},
                                           LinkCase{"slow and jittery", {120, 120, 100}, 20, 12},
                                           // Exchanges of thirty seconds ago are 3 ms off at this
                                           // drift; those of ten minutes ago would be 60 ms off.
                                           LinkCase{"fast-running clock", {10, 10, 20}, 100, 4},
                                           LinkCase{"slow-running clock", {10, 10, 20}, -100, 4}),
                         [](const ::testing::TestParamInfo<LinkCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(ClockSync, AnUnevenLinkSkewsByHalfItsDifference) {
    // No exchange of time stamps can see which way is the slower: the error is half the
    // difference, and no more.
    SimulatedPhone phone(500, 0);
    ClockSync sync;
    phone.Exchange(sync, {10, 40, 20}, 0, 30'000);
    EXPECT_NEAR(phone.ErrorOfPressAt(sync, 30'100), 15, 2);
}

TEST(ClockSync, FollowsTheLinkWhenItChanges) {
    SimulatedPhone phone(1e6, 30);
    ClockSync sync;
    phone.Exchange(sync, {5, 5, 4}, 0, 60'000);
    EXPECT_LE(sync.OneWayMs(), 9);
    // The phone walks away from the router: its old short trips age out, and the window it
    // needs grows to the new link's.
    phone.Exchange(sync, {70, 70, 30}, 60'000, 100'000);
    EXPECT_GE(sync.RoundTripMs(), 140);
    EXPECT_GE(sync.OneWayMs(), 90);
    EXPECT_LE(sync.OneWayMs(), 100);
    EXPECT_NEAR(phone.ErrorOfPressAt(sync, 100'050), 0, 4);
    // And back near it: the first short trip is taken at once.
    phone.Exchange(sync, {5, 5, 4}, 100'000, 101'000);
    EXPECT_LE(sync.RoundTripMs(), 18);
    EXPECT_NEAR(phone.ErrorOfPressAt(sync, 101'050), 0, 3);
}

TEST(ClockSync, SpreadIsTheJitterOfTheRoundTrips) {
    SimulatedPhone phone(0, 0);
    ClockSync steady;
    phone.Exchange(steady, {20, 20, 0}, 0, 20'000);
    EXPECT_EQ(steady.RoundTripMs(), 40);
    EXPECT_EQ(steady.SpreadMs(), 0);
    ClockSync jittery;
    phone.Exchange(jittery, {20, 20, 50}, 0, 20'000);
    EXPECT_GE(jittery.SpreadMs(), 60);
    EXPECT_LE(jittery.SpreadMs(), 100);
}

TEST(ClockSync, AReloadedPageStartsAgain) {
    ClockSync sync;
    EXPECT_FALSE(sync.ToGameMs(0));
    EXPECT_EQ(sync.RoundTripMs(), -1);
    EXPECT_EQ(sync.OneWayMs(), -1);
    SimulatedPhone before(3'000'000, 0);
    before.Exchange(sync, {10, 10, 5}, 0, 60'000);
    // The page reloads: its clock counts from 0 again at the game's 60 000 ms.
    sync.Restart();
    EXPECT_FALSE(sync.IsSynced());
    SimulatedPhone after(-60'000, 0);
    after.Exchange(sync, {10, 10, 5}, 60'000, 61'000);
    EXPECT_NEAR(after.ErrorOfPressAt(sync, 61'000), 0, 3);
}

TEST(ClockSync, DropsAnAnswerThatCameBeforeItsQuestion) {
    ClockSync sync;
    sync.Add(1000, 50, 999);
    EXPECT_FALSE(sync.IsSynced());
    sync.Add(1000, 50, 1010);
    EXPECT_EQ(sync.RoundTripMs(), 10);
}

}  // namespace
}  // namespace zentorra::phones
