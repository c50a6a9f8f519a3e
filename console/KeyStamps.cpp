#include "console/KeyStamps.h"

#include <algorithm>

namespace zentorra::screens {

qint64 KeyStamps::Stamp(quint64 eventMs, qint64 handledMs) {
    if (eventMs == 0) {
        return handledMs;
    }
    const qint64 offset = handledMs - static_cast<qint64>(eventMs);
    while (!seen_.empty() && seen_.front().handledMs < handledMs - RecentMs) {
        seen_.pop_front();
    }
    qint64 smallest = offset;
    for (const Seen& seen : seen_) {
        smallest = std::min(smallest, seen.offsetMs);
    }
    if (offset - smallest > BaseChangeMs) {
        // The event clock jumped back against the game clock: what was seen before holds no more.
        seen_.clear();
        smallest = offset;
    }
    if (seen_.size() >= MostSeen) {
        seen_.pop_front();
    }
    seen_.push_back({handledMs, offset});
    const qint64 stamp = static_cast<qint64>(eventMs) + smallest;
    return std::clamp(stamp, handledMs - MostDelayMs, handledMs);
}

}  // namespace zentorra::screens
