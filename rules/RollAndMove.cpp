#include "Draws.h"
#include "Game.h"

namespace zentorra {

void Game::RollAndMove() {
    bool rollAgain = true;
    while (rollAgain) {
        if (!RollOnce(rollAgain)) {
            return;
        }
    }
    EndQuestion();
}

// A bus can stand on the goal without a finishing place only after an adjustment or a restored
// backup. Such a team counts as arriving at the goal: it rolls no die, since no stop lies beyond.
bool Game::RollOnce(bool& rollAgain) {
    const int16_t team = state_.curTeam;
    if (state_.teamPos[team] >= GoalStop) {
        ArriveAtGoal();
        rollAgain = false;
        return true;
    }
    state_.diceMax = DiceMaxFor(state_.teamStatus[team]);
    screen_.ShowDice();
    if (state_.diceResult <= 0) {
        return false;
    }
    MoveBus();
    rollAgain = RunLandingEvent();
    return true;
}

// Steps the bus one stop at a time until the roll is used up or a forced stop comes first.
void Game::MoveBus() {
    const int16_t team = state_.curTeam;
    justBonus_ = false;
    targetPos_ = static_cast<int16_t>(state_.teamPos[team] + state_.diceResult);
    for (;;) {
        --state_.diceResult;
        ++state_.teamPos[team];
        screen_.RefreshTeams();
        screen_.DrawRoad(team);
        screen_.DrawBuses();
        const int16_t kind = KindUnder(state_, team);
        if (state_.diceResult == 0 && kind == KindJunction) {
            justBonus_ = true;
        }
        const int16_t pos = state_.teamPos[team];
        if (pos == targetPos_ || kind == KindJunction || kind > KindCardPoint || pos >= GoalStop) {
            return;
        }
    }
}

// The event of the stop the bus came to rest on; returns true when it earns a new roll.
bool Game::RunLandingEvent() {
    const int16_t team = state_.curTeam;
    const int16_t pos = state_.teamPos[team];
    const QString& name = state_.stopName[pos];
    switch (state_.stopKind[pos]) {
        case KindJunction:
            screen_.ShowMessage(QStringLiteral("STOP"), name + QStringLiteral(" 到着です"));
            if (justBonus_) {
                screen_.ShowMessage(QStringLiteral("ジャストボーナス"),
                                    QStringLiteral("サイコロをもう一度"));
            }
            return justBonus_;
        case KindServiceArea:
            if (pos == SnackStopFirst || pos == SnackStopSecond) {
                screen_.ShowMessage(name, QStringLiteral("軽食タイム！"));
            } else {
                screen_.ShowMessage(name, QStringLiteral("2回休みです。"));
                state_.teamRest[team] = 3;
            }
            return false;
        case KindCardPoint:
            screen_.ShowMessage(QStringLiteral("カードポイント"),
                                QStringLiteral("カードポイントです"));
            ApplyCard();
            return state_.drawnCard == 7;
        case KindFinalIC:
            screen_.ShowMessage(QStringLiteral("高井戸IC"), QStringLiteral("ゴールまであと一息!!"));
            return false;
        case KindGoal:
            ArriveAtGoal();
            return false;
        default:
            return false;
    }
}

void Game::ArriveAtGoal() {
    screen_.ShowMessage(QStringLiteral("ゴール"), QStringLiteral("ゴールイン!!"));
    if (IsRacing(state_, state_.curTeam)) {
        ++state_.finishedCount;
        state_.finishOrder[state_.curTeam] = state_.finishedCount;
    }
}

}  // namespace zentorra
