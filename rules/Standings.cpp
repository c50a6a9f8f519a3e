/*
 * Packs finishing place, stop and gold into one number per team and ranks the teams by comparing
 * these numbers.
 */
#include "rules/Standings.h"

namespace zentorra {

int32_t StandingsScore(const GameState& state, int team) {
    // First at the goal with 50 gold: 4 * 100000 + 12000 + 50 = 412050.
    return (NotFinished - state.teams[team].finishOrder) * 100000 +
           static_cast<int32_t>(state.teams[team].teamPos) * 100 + state.teams[team].teamGold;
}

int16_t StandingsRank(const GameState& state, int team) {
    int16_t rank = 1;
    for (int other = 0; other < TeamCount; ++other) {
        // Equal scores share a rank: 500, 500, 300 give 1, 1, 3.
        if (state.rankScore[other] > state.rankScore[team]) {
            ++rank;
        }
    }
    return rank;
}

QString RankText(int16_t rank) {
    static const QString ranks = QStringLiteral("1st.2nd.3rd.4th.");
    return ranks.mid((rank - 1) * 4, 4);
}

void UpdateStandings(GameState& state) {
    for (int team = 0; team < TeamCount; ++team) {
        state.rankScore[team] = StandingsScore(state, team);
    }
    // A separate pass, since each rank compares all four scores.
    for (int team = 0; team < TeamCount; ++team) {
        state.teamRank[team] = StandingsRank(state, team);
    }
}

}  // namespace zentorra
