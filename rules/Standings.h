#pragma once

#include <QString>

#include "state/GameState.h"

namespace zentorra {

// The ranking score of a team: finishers first in finishing order, then teams still racing by
// stop, with gold breaking ties (100 coins weigh as much as one stop).
int32_t StandingsScore(const GameState& state, int team);

// The competition rank of a team from the current scores: 1 + the number of teams scoring more.
int16_t StandingsRank(const GameState& state, int team);

// The four characters shown for a rank 1..4: "1st." .. "4th.".
QString RankText(int16_t rank);

// Stores every team's score, then every team's rank, as each refresh of the board does.
void UpdateStandings(GameState& state);

}  // namespace zentorra
