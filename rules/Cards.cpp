#include "Game.h"
#include "Standings.h"

namespace zentorra {

void Game::ApplyCard() {
    screen_.ShowCard();
    screen_.RefreshTeams();
    ApplyCardEffect(state_.drawnCard);
    screen_.RefreshTeams();
}

// A status set during the tenth question of a set outlives the set end that closes it.
int16_t Game::WithCarry(int16_t status) const {
    const bool lastOfSet = state_.questionCount % QuestionsPerSet == QuestionsPerSet - 1;
    return lastOfSet ? static_cast<int16_t>(status + StatusCarry) : status;
}

void Game::ApplyCardEffect(int16_t card) {
    const int16_t self = state_.curTeam;
    switch (card) {
        case 0:
            state_.teamGold[self] = SaturatingIncrement(state_.teamGold[self]);
            break;
        case 1:
            state_.teamRest[self] = 4;
            break;
        case 2:
            SendBackToServiceArea(self);
            break;
        case 3:
            state_.teamStatus[self] = WithCarry(StatusSpeedLimit);
            break;
        case 4:
            AdvanceToNext(KindServiceArea);
            break;
        case 5:
            state_.teamStatus[self] = WithCarry(StatusGoCard);
            break;
        case 6:
            AdvanceToNext(KindJunction);
            break;
        case 8:
            SendLeadersBack();
            break;
        case 9:
        case 10:
        case 11:
        case 12:
            for (int team = 0; team < TeamCount; ++team) {
                if (team != self && IsRacing(state_, team)) {
                    HitOtherTeam(card, team);
                }
            }
            break;
        case 13:
            CatchUpWithTeamAhead();
            break;
        case 14:
            CatchUpWithLeader();
            break;
        case 15:
            SwapByRank();
            break;
        default:  // card 7 gives a new roll, which the roll itself handles
            break;
    }
}

// Cards 9 to 12 strike the other teams still racing that meet each card's condition.
void Game::HitOtherTeam(int16_t card, int team) {
    const bool leader = state_.teamRank[team] == state_.finishedCount + 1;
    if (card == 9 && state_.teamStatus[team] == StatusNone) {
        state_.teamStatus[team] = WithCarry(StatusSpeedLimit);
    } else if (card == 10 && state_.teamRest[team] < 2) {
        state_.teamRest[team] = 2;
    } else if (card == 11 && leader) {
        state_.teamRest[team] = 4;
    } else if (card == 12 && leader) {
        state_.teamStatus[team] = WithCarry(StatusTurtle);
    }
}

void Game::StepTeam(int team, int16_t step) {
    state_.teamPos[team] = static_cast<int16_t>(state_.teamPos[team] + step);
    screen_.DrawRoad(static_cast<int16_t>(team));
    screen_.DrawBuses();
}

void Game::MoveTeamTo(int team, int16_t target) {
    while (state_.teamPos[team] < target) {
        StepTeam(team, 1);
    }
}

// The nearest stop behind `from` that is a service area, or the start.
int16_t Game::ServiceAreaBehind(int16_t from) const {
    int16_t stop = from;
    do {
        --stop;
    } while (stop > StartStop && state_.stopKind[stop] != KindServiceArea);
    return stop;
}

void Game::SendBackToServiceArea(int team) {
    if (state_.teamPos[team] <= StartStop) {
        return;
    }
    const int16_t target = ServiceAreaBehind(state_.teamPos[team]);
    while (state_.teamPos[team] > target) {
        StepTeam(team, -1);
    }
}

// Cards 4 and 6: a stop of the kind wanted counts from the next stop up to stop 119.
void Game::AdvanceToNext(int16_t kindWanted) {
    const int16_t self = state_.curTeam;
    targetPos_ = state_.teamPos[self];
    if (targetPos_ >= GoalStop) {
        return;
    }
    do {
        ++targetPos_;
    } while (state_.stopKind[targetPos_] != kindWanted && targetPos_ != GoalStop);
    if (targetPos_ < GoalStop) {
        MoveTeamTo(self, targetPos_);
    }
}

// Card 8: the other leaders still racing go back, each to the service area behind itself, one
// stop per pass in team order, until every one has arrived. Leaders share a stop unless one holds
// 100 coins or more; then each still ends on its own service area and none goes below the start.
void Game::SendLeadersBack() {
    std::array<int16_t, TeamCount> target{};
    std::array<bool, TeamCount> picked{};
    for (int team = 0; team < TeamCount; ++team) {
        picked[team] = state_.teamRank[team] == 1 && team != state_.curTeam &&
                       IsRacing(state_, team) && state_.teamPos[team] > StartStop;
        if (picked[team]) {
            target[team] = ServiceAreaBehind(state_.teamPos[team]);
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int team = 0; team < TeamCount; ++team) {
            if (picked[team] && state_.teamPos[team] > target[team]) {
                StepTeam(team, -1);
                moved = true;
            }
        }
    }
}

// Card 13: up to one stop behind the nearest team still racing ahead.
void Game::CatchUpWithTeamAhead() {
    const int16_t self = state_.curTeam;
    targetPos_ = StopCount;
    for (int team = 0; team < TeamCount; ++team) {
        const int16_t pos = state_.teamPos[team];
        if (IsRacing(state_, team) && pos < targetPos_ && pos > state_.teamPos[self]) {
            targetPos_ = pos;
        }
    }
    if (targetPos_ < StopCount) {
        MoveTeamTo(self, static_cast<int16_t>(targetPos_ - 1));
    }
}

// Card 14: up to one stop behind the foremost team still racing.
void Game::CatchUpWithLeader() {
    const int16_t self = state_.curTeam;
    targetPos_ = state_.teamPos[self];
    for (int team = 0; team < TeamCount; ++team) {
        if (state_.teamPos[team] > targetPos_ && IsRacing(state_, team)) {
            targetPos_ = state_.teamPos[team];
        }
    }
    if (targetPos_ > state_.teamPos[self]) {
        MoveTeamTo(self, static_cast<int16_t>(targetPos_ - 1));
    }
}

// Card 15, only while nobody has finished: first and fourth, second and third exchange stops.
// Ties are broken by team letter, A first, so the four ranks are distinct.
void Game::SwapByRank() {
    if (state_.finishedCount != 0) {
        return;
    }
    for (int team = 0; team < TeamCount; ++team) {
        state_.rankScore[team] = StandingsScore(state_, team) * 10 + (TeamCount - team);
    }
    std::array<int16_t, TeamCount + 1> posByRank{};
    for (int team = 0; team < TeamCount; ++team) {
        state_.teamRank[team] = StandingsRank(state_, team);
        posByRank[state_.teamRank[team]] = state_.teamPos[team];
    }
    for (int team = 0; team < TeamCount; ++team) {
        state_.teamPos[team] = posByRank[TeamCount + 1 - state_.teamRank[team]];
        screen_.DrawRoad(static_cast<int16_t>(team));
        screen_.DrawBuses();
    }
}

}  // namespace zentorra
