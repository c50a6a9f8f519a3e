#pragma once

#include <QtGlobal>

#include <deque>

namespace zentorra::screens {

// Stamps a key press with when it was pressed, on the game clock. A key event carries its own
// time, on the window system's clock, whose base differs from the game clock's; the key is often
// handled later than it was pressed (the event loop was busy drawing). The offset between the
// clocks is estimated as the smallest (time handled - event time) seen recently: the press
// handled soonest after it was made shows the offset best, as the clocks of a network are tied.
class KeyStamps {
  public:
    // The game-clock time of a key pressed at eventMs on the window system's clock and handled at
    // handledMs on the game clock. An event without a time (0) is stamped when it was handled;
    // the stamp is never later than handling, nor earlier than MostDelayMs before it.
    qint64 Stamp(quint64 eventMs, qint64 handledMs);

    // How long ago a press may be stamped at most: more than a busy event loop holds a key.
    static constexpr qint64 MostDelayMs = 500;
    // How long an offset seen counts, and how far the offset may grow before the clocks are
    // taken to have changed their bases (the window system's clock restarted, a suspend).
    static constexpr qint64 RecentMs = 60'000;
    static constexpr qint64 BaseChangeMs = 2'000;
    // Offsets kept at most, so that a jammed key cannot fill memory.
    static constexpr std::size_t MostSeen = 256;

  private:
    struct Seen {
        qint64 handledMs;
        qint64 offsetMs;
    };
    std::deque<Seen> seen_;
};

}  // namespace zentorra::screens
