#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

#include "rules/BuzzIns.h"

namespace zentorra {

// Presses reach the game later than they were made, a phone's by its link's delay, so the first
// to arrive need not be the first pressed. The collector holds the presses that arrive within a
// short window after the first of them, then hands them on in the order they were pressed, for
// the first buzz's lock-out to judge. Pure logic: the caller passes the time and runs the timer.
class PressCollector {
  public:
    // How long to wait after a first press arrives, in milliseconds, asked when it arrives: the
    // slowest joined phone's delay; 0 with no phone, and a key is handed on at once.
    using Window = std::function<qint64()>;
    explicit PressCollector(Window window);

    // A press pressed at buzz.atMs reached the game at arrivedAtMs. The first of a batch fixes
    // when the batch is due.
    void Offer(const BuzzIn& buzz, qint64 arrivedAtMs);
    // When the presses held are to be handed on, or none while none is held.
    std::optional<qint64> DueAtMs() const;
    // The presses held, earliest pressed first (equal times in their order of arrival); the
    // collector is empty afterwards.
    std::vector<BuzzIn> TakeInPressOrder();

    // Presses held at most in one batch; more than every phone and key can make in a window, so
    // that a flood cannot fill memory.
    static constexpr std::size_t MostHeld = 1024;

  private:
    Window window_;
    std::vector<BuzzIn> held_;
    qint64 dueAtMs_ = 0;
};

}  // namespace zentorra
