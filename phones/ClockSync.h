#pragma once

// Ties one phone's monotonic clock to the game's, from exchanges of time stamps: the game sends
// its time s, the phone answers with s and its own time c, the game receives the answer at r.
// The round trip is r - s and, if the two halves took as long, the phone's clock read c at the
// game's (s + r) / 2. The exchanges with the shortest round trips are the ones least spoilt by
// queueing, so the offset is taken from the shortest round trips among the recent ones (the
// mean of the few shortest, which steadies it on a jittery link): old exchanges age out, which
// follows a drifting clock and a link that changed.

#include <QtGlobal>

#include <deque>
#include <optional>

namespace zentorra::phones {

class ClockSync {
  public:
    // The exchanges kept: at most this many, and none older than this.
    static constexpr int MaxSamples = 64;
    static constexpr qint64 WindowMs = 30'000;
    // The offsets of this many shortest round trips are averaged.
    static constexpr int OffsetsAveraged = 4;

    // Forgets every exchange: the phone's clock starts again (a reload restarts
    // performance.now() at 0).
    void Restart() { samples_.clear(); }
    // One answered exchange; an answer received before it was sent is dropped.
    void Add(qint64 sentMs, double phoneMs, qint64 receivedMs);

    bool IsSynced() const { return !samples_.empty(); }
    // The game's time when the phone's clock read phoneMs; nothing before the first exchange.
    std::optional<double> ToGameMs(double phoneMs) const;
    // The shortest recent round trip, -1 before the first exchange.
    int RoundTripMs() const;
    // How long a message from the phone may take to arrive: the 90th percentile of the recent
    // half round trips, rounded up; -1 before the first exchange.
    int OneWayMs() const;
    // How much the recent round trips vary: the 90th percentile less the shortest.
    int SpreadMs() const;
    // The longest recent round trip, -1 before the first exchange.
    int LongestRoundTripMs() const;

  private:
    struct Sample {
        qint64 receivedMs;
        qint64 roundTripMs;
        double offsetMs;  // phone time less game time
    };
    void Forget(qint64 nowMs);
    double Percentile90RoundTrip() const;

    std::deque<Sample> samples_;
};

}  // namespace zentorra::phones
