// Figures for the fairness of the phones' first press, side by side in one run: trials of two
// phones pressing a known time apart over links of different, jittered delays, each judged three
// ways. The game's judgement runs the real code on simulated time stamps: each phone's clock tied
// to the game's by phones::ClockSync from the same sync exchanges the server makes, the presses
// stamped on the phone's own drifting clock, and the rules' PressCollector holding them for the
// collection window. Beside it, the same trials judged by order of arrival, and by arrival time
// less half the mean round trip of the last five pings. Printed, never asserted.
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

#include "phones/BuzzerServer.h"
#include "phones/ClockSync.h"
#include "rules/PressCollector.h"

namespace {

using zentorra::BuzzIn;
using zentorra::BuzzSource;
using zentorra::PressCollector;
using zentorra::phones::ClockSync;

constexpr int Trials = 1000;
constexpr int Deltas[] = {5, 10, 20, 30, 50};
constexpr double ShortestBaseMs = 5;
constexpr double LongestBaseMs = 150;
constexpr double JitterMs = 30;
// A packet takes at least this long, however the jitter falls.
constexpr double FastestPacketMs = 1;
// The server's exchanges: one every half second, for the half minute a phone has been joined.
constexpr qint64 SyncEveryMs = 500;
constexpr qint64 JoinedForMs = 30'000;
constexpr int PingsAveraged = 5;
// Phone clocks run fast or slow by up to this much (quartz: tens of parts per million).
constexpr double MostDrift = 100e-6;

// One link: a base one-way delay and jitter drawn afresh for each packet, the same both ways.
class Link {
  public:
    Link(double baseMs, std::mt19937_64& random) : baseMs_(baseMs), random_(random) {}
    double PacketMs() {
        std::uniform_real_distribution<double> jitter(-JitterMs, JitterMs);
        return std::max(FastestPacketMs, baseMs_ + jitter(random_));
    }

  private:
    double baseMs_;
    std::mt19937_64& random_;
};

// A phone joined for a while: its own clock (started at its page's load, drifting), its link,
// the game's ClockSync fed by the sync exchanges, and the round trips of the last pings.
struct SimulatedPhone {
    double loadedAtMs;
    double drift;
    Link link;
    ClockSync sync;
    std::deque<qint64> roundTrips;

    double PhoneClock(double gameMs) const { return (gameMs - loadedAtMs) * (1 + drift); }

    // The server's exchanges from `fromMs` to `toMs` on the game clock, whole milliseconds.
    void Exchange(qint64 fromMs, qint64 toMs) {
        for (qint64 sent = fromMs; sent < toMs; sent += SyncEveryMs) {
            const double answeredAt = sent + link.PacketMs();
            const double phoneMs = std::round(PhoneClock(answeredAt) * 10) / 10;
            const auto received = static_cast<qint64>(std::floor(answeredAt + link.PacketMs()));
            sync.Add(sent, phoneMs, received);
            roundTrips.push_back(received - sent);
            if (roundTrips.size() > PingsAveraged) {
                roundTrips.pop_front();
            }
        }
    }

    double MeanRoundTrip() const {
        return std::accumulate(roundTrips.begin(), roundTrips.end(), 0.0) /
               static_cast<double>(roundTrips.size());
    }
};

// The press time the server gives the rules, by the server's own rule.
qint64 PressTimeOnGameClock(const SimulatedPhone& phone, double stamp, double arrivedAt) {
    return zentorra::phones::PressOnGameClock(phone.sync, stamp,
                                              static_cast<qint64>(std::floor(arrivedAt)));
}

// One press as it reaches the game.
struct Arrival {
    int16_t team;
    double arrivedAt;  // on the game's true clock
    BuzzIn buzz;       // stamped by the game from the phone's clock
};

struct Verdicts {
    int byPressTime = 0;
    int byArrival = 0;
    int byArrivalLessHalfPing = 0;
    int laterPastWindow = 0;
    qint64 windowSumMs = 0;
};

// The game's judgement: the presses offered in their order of arrival, the collection window
// fixed by the first, and the presses held when it closes handed on earliest pressed first.
int16_t JudgedByPressTime(const std::vector<Arrival>& arrivals,
                          const std::vector<SimulatedPhone*>& phones, Verdicts& verdicts) {
    // The server's window, from the same figures its phones' links give it.
    PressCollector collector([&] {
        qint64 slowest = 0;
        for (const SimulatedPhone* phone : phones) {
            slowest = std::max<qint64>(slowest, phone->sync.OneWayMs());
        }
        return zentorra::phones::CollectionWindowFor(slowest);
    });
    const auto arrivedMs = [](const Arrival& a) {
        return static_cast<qint64>(std::floor(a.arrivedAt));
    };
    collector.Offer(arrivals[0].buzz, arrivedMs(arrivals[0]));
    const qint64 due = collector.DueAtMs().value_or(arrivedMs(arrivals[0]));
    verdicts.windowSumMs += due - arrivedMs(arrivals[0]);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        if (arrivedMs(arrivals[i]) <= due) {
            collector.Offer(arrivals[i].buzz, arrivedMs(arrivals[i]));
        } else {
            ++verdicts.laterPastWindow;
        }
    }
    return collector.TakeInPressOrder().front().team;
}

// One trial: two phones with links of their own; team `first` presses deltaMs before the other.
void Trial(int deltaMs, std::mt19937_64& random, Verdicts& verdicts) {
    std::uniform_real_distribution<double> base(ShortestBaseMs, LongestBaseMs);
    std::uniform_real_distribution<double> drift(-MostDrift, MostDrift);
    std::uniform_real_distribution<double> loaded(-3'600'000, -JoinedForMs);
    std::uniform_real_distribution<double> phase(0, SyncEveryMs);
    SimulatedPhone a{loaded(random), drift(random), Link(base(random), random), {}, {}};
    SimulatedPhone b{loaded(random), drift(random), Link(base(random), random), {}, {}};
    const double pressedAt = phase(random);
    a.Exchange(-JoinedForMs, static_cast<qint64>(pressedAt));
    b.Exchange(-JoinedForMs, static_cast<qint64>(pressedAt));

    const int16_t first = std::bernoulli_distribution(0.5)(random) ? 0 : 1;
    std::vector<Arrival> arrivals;
    for (int16_t team : {int16_t{0}, int16_t{1}}) {
        SimulatedPhone& phone = team == 0 ? a : b;
        const double at = pressedAt + (team == first ? 0 : deltaMs);
        const double arrivedAt = at + phone.link.PacketMs();
        const double stamp = std::round(phone.PhoneClock(at) * 10) / 10;
        arrivals.push_back(
            {team, arrivedAt,
             BuzzIn{team, PressTimeOnGameClock(phone, stamp, arrivedAt), BuzzSource::Phone}});
    }
    std::sort(arrivals.begin(), arrivals.end(),
              [](const Arrival& x, const Arrival& y) { return x.arrivedAt < y.arrivedAt; });

    verdicts.byPressTime += JudgedByPressTime(arrivals, {&a, &b}, verdicts) == first;
    verdicts.byArrival += arrivals.front().team == first;
    const auto lessHalfPing = [&](const Arrival& arrival) {
        const SimulatedPhone& phone = arrival.team == 0 ? a : b;
        return arrival.arrivedAt - phone.MeanRoundTrip() / 2;
    };
    const Arrival& earlierEstimate =
        lessHalfPing(arrivals[0]) <= lessHalfPing(arrivals[1]) ? arrivals[0] : arrivals[1];
    verdicts.byArrivalLessHalfPing += earlierEstimate.team == first;
}

double Percent(int count) {
    return 100.0 * count / Trials;
}

}  // namespace

int main() {
    std::mt19937_64 random(20270105);
    std::printf(
        "Fairness of the first press: %d trials per gap, two phones on links of one-way "
        "delay %.0f-%.0f ms (each drawn per trial), +-%.0f ms jitter per packet\n",
        Trials, ShortestBaseMs, LongestBaseMs, JitterMs);
    std::printf("share of trials won by the phone that pressed first, judged by:\n");
    std::printf("%8s %14s %14s %20s %12s %14s\n", "gap", "press time", "arrival",
                "arrival-RTT/2 (5)", "mean window", "2nd past window");
    for (const int delta : Deltas) {
        Verdicts verdicts;
        for (int trial = 0; trial < Trials; ++trial) {
            Trial(delta, random, verdicts);
        }
        std::printf("%5d ms %13.1f%% %13.1f%% %19.1f%% %9.0f ms %13.1f%%\n", delta,
                    Percent(verdicts.byPressTime), Percent(verdicts.byArrival),
                    Percent(verdicts.byArrivalLessHalfPing),
                    static_cast<double>(verdicts.windowSumMs) / Trials,
                    Percent(verdicts.laterPastWindow));
    }
    return 0;
}
