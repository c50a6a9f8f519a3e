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
    const bool justBonus = MoveBus();
    rollAgain = RunLandingEvent(justBonus);
    return true;
}

// Steps the bus one stop at a time until the roll is used up or a forced stop comes first.
bool Game::MoveBus() {
    const int16_t team = state_.curTeam;
    const auto target = static_cast<int16_t>(state_.teamPos[team] + state_.diceResult);
    for (;;) {
        --state_.diceResult;
        ++state_.teamPos[team];
        Refresh();
        screen_.DrawRoad(team);
        screen_.DrawBuses();
        screen_.BusStep(team);
        const int16_t kind = KindUnder(state_, team);
        const int16_t pos = state_.teamPos[team];
        if (pos == target || kind == KindJunction || kind > KindCardPoint || pos >= GoalStop) {
            return state_.diceResult == 0 && kind == KindJunction;
        }
    }
}

bool Game::RunLandingEvent(bool justBonus) {
    const int16_t team = state_.curTeam;
    const int16_t pos = state_.teamPos[team];
    const QString& name = state_.stopName[pos];
    switch (state_.stopKind[pos]) {
        case KindJunction:
            screen_.ShowMessage(Message::Junction, QStringLiteral("STOP"),
                                name + QStringLiteral(" 到着です"));
            if (justBonus) {
                screen_.ShowMessage(Message::JustBonus, QStringLiteral("ジャストボーナス"),
                                    QStringLiteral("サイコロをもう一度"));
            }
            return justBonus;
        case KindServiceArea:
            if (pos == SnackStopFirst || pos == SnackStopSecond) {
                screen_.ShowMessage(Message::SnackBreak, name, QStringLiteral("軽食タイム！"));
            } else {
                screen_.ShowMessage(Message::ServiceArea, name, QStringLiteral("2回休みです。"));
                state_.teamRest[team] = 3;
            }
            return false;
        case KindCardPoint:
            screen_.ShowMessage(Message::CardPoint, QStringLiteral("カードポイント"),
                                QStringLiteral("カードポイントです"));
            return ApplyCard();
        case KindFinalIC:
            screen_.ShowMessage(Message::FinalInterchange, QStringLiteral("高井戸IC"),
                                QStringLiteral("ゴールまであと一息!!"));
            return false;
        case KindGoal:
            ArriveAtGoal();
            return false;
        default:
            return false;
    }
}

void Game::ArriveAtGoal() {
    screen_.ShowMessage(Message::Goal, QStringLiteral("ゴール"), QStringLiteral("ゴールイン!!"));
    if (IsRacing(state_, state_.curTeam)) {
        ++state_.finishedCount;
        state_.finishOrder[state_.curTeam] = state_.finishedCount;
    }
}

// The standings after the card window count the team on the card point it has reached; the
// effects read them.
bool Game::ApplyCard() {
    screen_.ShowCard();
    Refresh();
    const bool rollAgain = cards_.Apply(CardNumbered(state_.drawnCard));
    Refresh();
    return rollAgain;
}

}  // namespace zentorra
