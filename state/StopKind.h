#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zentorra {

// Kinds of stop on the course; the course file stores them as the numbers 0..5.
enum class StopKind : int16_t { Plain, Junction, ServiceArea, CardPoint, FinalIC, Goal };

// What the rules make of a kind of stop, beyond what its landing brings.
struct StopKindInfo {
    StopKind kind = StopKind::Plain;
    // A moving bus halts here even with steps of its roll left.
    bool haltsBus = false;
};

// Every kind of stop, in the order of their numbers in the course file. A loop over the kinds
// goes over this table; a switch on a kind names each of them, with no default, so that the
// compiler points to every place a new kind must be handled.
inline constexpr std::array StopKinds{
    StopKindInfo{.kind = StopKind::Plain, .haltsBus = false},
    StopKindInfo{.kind = StopKind::Junction, .haltsBus = true},
    StopKindInfo{.kind = StopKind::ServiceArea, .haltsBus = false},
    StopKindInfo{.kind = StopKind::CardPoint, .haltsBus = false},
    StopKindInfo{.kind = StopKind::FinalIC, .haltsBus = true},
    StopKindInfo{.kind = StopKind::Goal, .haltsBus = true},
};

inline constexpr int StopKindCount = static_cast<int>(StopKinds.size());

// The position of a kind in StopKinds: its number in the course file.
constexpr std::size_t IndexOf(StopKind kind) {
    return static_cast<std::size_t>(kind);
}

static_assert(
    [] {
        for (std::size_t index = 0; index < StopKinds.size(); ++index) {
            if (IndexOf(StopKinds[index].kind) != index) {
                return false;
            }
        }
        return true;
    }(),
    "StopKinds lists every kind once, in the order of their numbers");

// True when a number of the course file stands for a kind of stop.
constexpr bool IsStopKindNumber(int number) {
    return number >= 0 && number < StopKindCount;
}

// True when a moving bus halts on a stop of this kind.
constexpr bool HaltsBus(StopKind kind) {
    return StopKinds[IndexOf(kind)].haltsBus;
}

}  // namespace zentorra
