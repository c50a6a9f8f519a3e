/*
 * Reads one value of the four teams out of a GameState as an array, or writes such an array back.
 * The readers go through ColumnOf, which applies a small function to each team record; the setters
 * loop over the teams themselves. They write straight into the state without a step of the rules,
 * so the screen, the backup and the undo history do not follow until the game next acts.
 */
#pragma once

#include <array>

#include "state/GameState.h"

namespace zentorra::testing {

// One value of every team, A to D, so that a test sets or checks the four teams in one line.
using TeamColumn = std::array<int, TeamCount>;

// A status as the backup writes it: 0..3, and 10 more for a carried one (11..13).
inline int StatusCode(const TeamRecord& team) {
    return static_cast<int>(team.teamStatus) + (team.statusCarried ? 10 : 0);
}
// The reverse of StatusCode: 12 gives status 12 % 10 = 2, carried; 3 gives status 3, not carried.
// Both fields are written, so an earlier carried mark does not linger.
inline void SetStatusCode(TeamRecord& team, int code) {
    team.teamStatus = static_cast<DiceStatus>(code % 10);
    team.statusCarried = code >= 10;
}

template <class Read>
TeamColumn ColumnOf(const GameState& state, Read read) {
    TeamColumn column{};
    for (int team = 0; team < TeamCount; ++team) {
        column[team] = read(state.teams[team]);
    }
    return column;
}

inline TeamColumn Positions(const GameState& state) {
    return ColumnOf(state, [](const TeamRecord& t) { return t.teamPos; });
}
inline TeamColumn Rests(const GameState& state) {
    return ColumnOf(state, [](const TeamRecord& t) { return t.teamRest; });
}
inline TeamColumn Golds(const GameState& state) {
    return ColumnOf(state, [](const TeamRecord& t) { return t.teamGold; });
}
inline TeamColumn StatusCodes(const GameState& state) {
    return ColumnOf(state, [](const TeamRecord& t) { return StatusCode(t); });
}
inline TeamColumn Places(const GameState& state) {
    return ColumnOf(state, [](const TeamRecord& t) { return t.finishOrder; });
}

inline void SetPositions(GameState& state, const TeamColumn& values) {
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].teamPos = static_cast<int16_t>(values[team]);
    }
}
inline void SetRests(GameState& state, const TeamColumn& values) {
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].teamRest = static_cast<int16_t>(values[team]);
    }
}
inline void SetGolds(GameState& state, const TeamColumn& values) {
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].teamGold = static_cast<int16_t>(values[team]);
    }
}
inline void SetStatusCodes(GameState& state, const TeamColumn& codes) {
    for (int team = 0; team < TeamCount; ++team) {
        SetStatusCode(state.teams[team], codes[team]);
    }
}
// Leaves finishedCount alone: a test that sets places by hand sets the count to match, as 3 for
// {1, 2, 3, NotFinished}.
inline void SetPlaces(GameState& state, const TeamColumn& places) {
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].finishOrder = places[team];
    }
}

}  // namespace zentorra::testing
