/*
 * Turns answered time-stamp exchanges into a clock offset and into delay figures for one phone.
 * Add stores each exchange as a round trip and an offset and then drops old ones; the queries
 * compute their results afresh from what is left. Ageing happens only in Add, so a phone that
 * stops answering keeps its last figures.
 */
#include "phones/ClockSync.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentorra::phones {

void ClockSync::Add(qint64 sentMs, double phoneMs, qint64 receivedMs) {
    if (receivedMs < sentMs) {
        return;
    }
    // Sent 1000, received 1040 and phone 5020 give midpoint 1020 and offset 4000; ToGameMs(5100)
    // is then 1100.
    const double midpoint = (static_cast<double>(sentMs) + static_cast<double>(receivedMs)) / 2;
    samples_.push_back({receivedMs, receivedMs - sentMs, phoneMs - midpoint});
    Forget(receivedMs);
}

void ClockSync::Forget(qint64 nowMs) {
    // Samples stand in order of arrival, so the front is the oldest. The size test in the second
    // condition keeps at least one, so a synced clock stays synced until Restart.
    while (samples_.size() > static_cast<size_t>(MaxSamples) ||
           (samples_.size() > 1 && nowMs - samples_.front().receivedMs > WindowMs)) {
        samples_.pop_front();
    }
}

std::optional<double> ClockSync::ToGameMs(double phoneMs) const {
    if (samples_.empty()) {
        return std::nullopt;
    }
    // The few shortest round trips, the latest first among equals (they have drifted least);
    // their offsets averaged, which halves the error of a single one on a jittery link.
    std::vector<const Sample*> shortest;
    shortest.reserve(samples_.size());
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
        shortest.push_back(&*it);
    }
    // With fewer exchanges than OffsetsAveraged, all of them are averaged; the divisor below is
    // never 0, as the empty case has returned.
    const size_t taken = std::min<size_t>(OffsetsAveraged, shortest.size());
    std::partial_sort(
        shortest.begin(), shortest.begin() + static_cast<std::ptrdiff_t>(taken), shortest.end(),
        [](const Sample* a, const Sample* b) { return a->roundTripMs < b->roundTripMs; });
    double offset = 0;
    for (size_t i = 0; i < taken; ++i) {
        offset += shortest[i]->offsetMs;
    }
    return phoneMs - offset / static_cast<double>(taken);
}

int ClockSync::RoundTripMs() const {
    if (samples_.empty()) {
        return -1;
    }
    return static_cast<int>(
        std::min_element(samples_.begin(), samples_.end(), [](const Sample& a, const Sample& b) {
            return a.roundTripMs < b.roundTripMs;
        })->roundTripMs);
}

int ClockSync::LongestRoundTripMs() const {
    if (samples_.empty()) {
        return -1;
    }
    return static_cast<int>(
        std::max_element(samples_.begin(), samples_.end(), [](const Sample& a, const Sample& b) {
            return a.roundTripMs < b.roundTripMs;
        })->roundTripMs);
}

// Needs at least one sample, which callers check first. The index stays in range: 1 sample gives
// 0, 10 give 9 (the longest), 64 give 57.
double ClockSync::Percentile90RoundTrip() const {
    std::vector<qint64> trips;
    trips.reserve(samples_.size());
    for (const Sample& sample : samples_) {
        trips.push_back(sample.roundTripMs);
    }
    const size_t at = (trips.size() * 9) / 10;
    std::nth_element(trips.begin(), trips.begin() + static_cast<std::ptrdiff_t>(at), trips.end());
    return static_cast<double>(trips[at]);
}

int ClockSync::OneWayMs() const {
    if (samples_.empty()) {
        return -1;
    }
    // A 90th percentile round trip of 25 ms gives 13.
    return static_cast<int>(std::ceil(Percentile90RoundTrip() / 2));
}

int ClockSync::SpreadMs() const {
    if (samples_.empty()) {
        return 0;
    }
    return static_cast<int>(Percentile90RoundTrip()) - RoundTripMs();
}

}  // namespace zentorra::phones
