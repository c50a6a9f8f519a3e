#include "rules/PressCollector.h"

#include <algorithm>

namespace zentorra {

PressCollector::PressCollector(Window window) : window_(std::move(window)) {}

void PressCollector::Offer(const BuzzIn& buzz, qint64 arrivedAtMs) {
    if (held_.empty()) {
        dueAtMs_ = arrivedAtMs + std::max<qint64>(0, window_ ? window_() : 0);
    }
    if (held_.size() < MostHeld) {
        held_.push_back(buzz);
    }
}

std::optional<qint64> PressCollector::DueAtMs() const {
    if (held_.empty()) {
        return std::nullopt;
    }
    return dueAtMs_;
}

std::vector<BuzzIn> PressCollector::TakeInPressOrder() {
    std::vector<BuzzIn> taken;
    taken.swap(held_);
    // Held in their order of arrival: a stable sort keeps it for equal press times.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const BuzzIn& a, const BuzzIn& b) { return a.atMs < b.atMs; });
    return taken;
}

}  // namespace zentorra
