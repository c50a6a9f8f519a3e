/*
 * Copies the correctable values out of a GameState, checks a corrected set and writes it back.
 * Both directions use the one AdjustedTeamValues map, so they cover the same plain values; the
 * status goes by hand because it may be absent. ApplyAdjustment checks nothing itself, so IsValid
 * has to be asked first.
 */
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
        const TeamRecord& record = state.teams[team];
        TeamAdjustment& values = adjustment.teams[team];
        CopyValues(AdjustedTeamValues, record, values);
        // Filling in a carried status here would make even an unchanged adjustment clear the carry
        // when it is applied.
        if (!record.statusCarried) {
            values.teamStatus = record.teamStatus;
        }
    }
    return adjustment;
}

bool IsValid(const Adjustment& adjustment) {
    if (adjustment.questionCount < 0) {
        return false;
    }
    for (const TeamAdjustment& team : adjustment.teams) {
        // An empty status passes. One that is given is compared as a number, so every value from
        // None to GoCard counts as known.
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
        const TeamAdjustment& values = adjustment.teams[team];
        TeamRecord& record = state.teams[team];
        CopyValuesBack(AdjustedTeamValues, values, record);
        if (values.teamStatus) {
            record.teamStatus = *values.teamStatus;
            record.statusCarried = false;
        }
    }
}

}  // namespace zentorra
