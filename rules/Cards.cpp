#include "rules/Cards.h"

#include "rules/Standings.h"

namespace zentorra {

// A status set during the tenth question of a set outlives the set end that closes it.
void CardEffects::SetStatus(int team, DiceStatus status) {
    TeamRecord& record = state_.teams[team];
    record.teamStatus = status;
    record.statusCarried = state_.questionCount % QuestionsPerSet == QuestionsPerSet - 1;
}

bool CardEffects::Apply(Card card) {
    const int16_t self = state_.curTeam;
    switch (card) {
        case Card::GoldCoin:
            state_.teams[self].teamGold = SaturatingIncrement(state_.teams[self].teamGold);
            break;
        case Card::ThreeRests:
            state_.teams[self].teamRest = SitsOutThreeQuestions;
            break;
        case Card::BackToServiceArea:
            SendBackToServiceArea(self);
            break;
        case Card::SpeedLimit:
            SetStatus(self, DiceStatus::SpeedLimit);
            break;
        case Card::ToNextServiceArea:
            AdvanceToNext(StopKind::ServiceArea);
            break;
        case Card::FivesOnly:
            SetStatus(self, DiceStatus::GoCard);
            break;
        case Card::ToNextJunction:
            AdvanceToNext(StopKind::Junction);
            break;
        case Card::RollAgain:
            return true;
        case Card::LeadersBack:
            SendLeadersBack();
            break;
        case Card::OthersSpeedLimit:
        case Card::OthersOneRest:
        case Card::LeadersThreeRests:
        case Card::LeadersOnesOnly:
            for (int team = 0; team < TeamCount; ++team) {
                if (team != self && IsRacing(state_, team)) {
                    HitOtherTeam(card, team);
                }
            }
            break;
        case Card::CatchUpTeamAhead:
            CatchUpWithTeamAhead();
            break;
        case Card::CatchUpLeader:
            CatchUpWithLeader();
            break;
        case Card::SwapByRank:
            SwapByRank();
            break;
    }
    return false;
}

// The cards against the others strike the other teams still racing that meet each card's
// condition; a leader is a team ranked first among the teams still racing.
void CardEffects::HitOtherTeam(Card card, int team) {
    const bool leader = state_.teamRank[team] == state_.finishedCount + 1;
    if (card == Card::OthersSpeedLimit && state_.teams[team].teamStatus == DiceStatus::None &&
        !state_.teams[team].statusCarried) {
        SetStatus(team, DiceStatus::SpeedLimit);
    } else if (card == Card::OthersOneRest && state_.teams[team].teamRest < SitsOutOneQuestion) {
        state_.teams[team].teamRest = SitsOutOneQuestion;
    } else if (card == Card::LeadersThreeRests && leader) {
        state_.teams[team].teamRest = SitsOutThreeQuestions;
    } else if (card == Card::LeadersOnesOnly && leader) {
        SetStatus(team, DiceStatus::Turtle);
    }
}

void CardEffects::StepTeam(int team, int16_t step) {
    state_.teams[team].teamPos = static_cast<int16_t>(state_.teams[team].teamPos + step);
    screen_.DrawRoad(static_cast<int16_t>(team));
    screen_.DrawBuses();
}

void CardEffects::MoveTeamTo(int team, int16_t target) {
    while (state_.teams[team].teamPos < target) {
        StepTeam(team, 1);
    }
}

// The nearest stop behind `from` that is a service area, or the start.
int16_t CardEffects::ServiceAreaBehind(int16_t from) const {
    int16_t stop = from;
    do {
        --stop;
    } while (stop > StartStop && state_.stopKind[stop] != StopKind::ServiceArea);
    return stop;
}

void CardEffects::SendBackToServiceArea(int team) {
    if (state_.teams[team].teamPos <= StartStop) {
        return;
    }
    const int16_t target = ServiceAreaBehind(state_.teams[team].teamPos);
    while (state_.teams[team].teamPos > target) {
        StepTeam(team, -1);
    }
}

// To the next service area or junction: a stop of the kind wanted counts from the next stop up
// to stop 119.
void CardEffects::AdvanceToNext(StopKind kindWanted) {
    const int16_t self = state_.curTeam;
    int16_t target = state_.teams[self].teamPos;
    if (target >= GoalStop) {
        return;
    }
    do {
        ++target;
    } while (state_.stopKind[target] != kindWanted && target != GoalStop);
    if (target < GoalStop) {
        MoveTeamTo(self, target);
    }
}

// The other leaders still racing go back, each to the service area behind itself, one
// stop per pass in team order, until every one has arrived. Leaders share a stop unless one holds
// 100 coins or more; then each still ends on its own service area and none goes below the start.
void CardEffects::SendLeadersBack() {
    std::array<int16_t, TeamCount> target{};
    std::array<bool, TeamCount> picked{};
    for (int team = 0; team < TeamCount; ++team) {
        picked[team] = state_.teamRank[team] == 1 && team != state_.curTeam &&
                       IsRacing(state_, team) && state_.teams[team].teamPos > StartStop;
        if (picked[team]) {
            target[team] = ServiceAreaBehind(state_.teams[team].teamPos);
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int team = 0; team < TeamCount; ++team) {
            if (picked[team] && state_.teams[team].teamPos > target[team]) {
                StepTeam(team, -1);
                moved = true;
            }
        }
    }
}

// Up to one stop behind the nearest team still racing ahead.
void CardEffects::CatchUpWithTeamAhead() {
    const int16_t self = state_.curTeam;
    int16_t target = StopCount;
    for (int team = 0; team < TeamCount; ++team) {
        const int16_t pos = state_.teams[team].teamPos;
        if (IsRacing(state_, team) && pos < target && pos > state_.teams[self].teamPos) {
            target = pos;
        }
    }
    if (target < StopCount) {
        MoveTeamTo(self, static_cast<int16_t>(target - 1));
    }
}

// Up to one stop behind the foremost team still racing.
void CardEffects::CatchUpWithLeader() {
    const int16_t self = state_.curTeam;
    int16_t target = state_.teams[self].teamPos;
    for (int team = 0; team < TeamCount; ++team) {
        if (state_.teams[team].teamPos > target && IsRacing(state_, team)) {
            target = state_.teams[team].teamPos;
        }
    }
    if (target > state_.teams[self].teamPos) {
        MoveTeamTo(self, static_cast<int16_t>(target - 1));
    }
}

// Only while nobody has finished: first and fourth, second and third exchange stops.
// Ties are broken by team letter, A first, so the four ranks are distinct.
void CardEffects::SwapByRank() {
    if (state_.finishedCount != 0) {
        return;
    }
    for (int team = 0; team < TeamCount; ++team) {
        state_.rankScore[team] = StandingsScore(state_, team) * 10 + (TeamCount - team);
    }
    std::array<int16_t, TeamCount + 1> posByRank{};
    for (int team = 0; team < TeamCount; ++team) {
        state_.teamRank[team] = StandingsRank(state_, team);
        posByRank[state_.teamRank[team]] = state_.teams[team].teamPos;
    }
    for (int team = 0; team < TeamCount; ++team) {
        state_.teams[team].teamPos = posByRank[TeamCount + 1 - state_.teamRank[team]];
        screen_.DrawRoad(static_cast<int16_t>(team));
        screen_.DrawBuses();
    }
}

}  // namespace zentorra
