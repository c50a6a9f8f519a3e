#include "rules/Adjustment.h"

namespace zentorra {

namespace {

bool InRange(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

}  // namespace

Adjustment AdjustmentOf(const GameState& state) {
    Adjustment adjustment;
    adjustment.questionCount = state.questionCount;
    for (int team = 0; team < TeamCount; ++team) {
        // Every value of the record is named, so that a new one is decided on here.
        const auto& [pos, rest, gold, status, carried, place] = state.teams[team];
        std::optional<DiceStatus> shown;
        if (!carried) {
            shown = status;
        }
        adjustment.teams[team] = {pos, rest, gold, shown};
    }
    return adjustment;
}

bool IsValid(const Adjustment& adjustment) {
    if (adjustment.questionCount < 0) {
        return false;
    }
    for (const TeamAdjustment& team : adjustment.teams) {
        const bool statusKnown = !team.teamStatus || InRange(static_cast<int>(*team.teamStatus),
                                                             static_cast<int>(DiceStatus::None),
                                                             static_cast<int>(DiceStatus::GoCard));
        if (!InRange(team.teamPos, StartStop, GoalStop) || !InRange(team.teamRest, 0, MostRests) ||
            team.teamGold < 0 || !statusKnown) {
            return false;
        }
    }
    return true;
}

void ApplyAdjustment(const Adjustment& adjustment, GameState& state) {
    state.questionCount = adjustment.questionCount;
    for (int team = 0; team < TeamCount; ++team) {
        const auto& [pos, rest, gold, status] = adjustment.teams[team];
        TeamRecord& record = state.teams[team];
        record.teamPos = pos;
        record.teamRest = rest;
        record.teamGold = gold;
        if (status) {
            record.teamStatus = *status;
            record.statusCarried = false;
        }
    }
}

}  // namespace zentorra
