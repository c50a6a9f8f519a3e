/*
 * Plays a correct answer through: roll, move stop by stop, run the event of the stop reached, and
 * repeat while that event grants another roll. RollAndMove loops over RollOnce, which hands the
 * die to MoveBus and the landing to RunLandingEvent; the question is ended once, after the last
 * roll. The steps share state_, where diceResult first holds the face and then counts down as the
 * bus moves.
 */
#include "rules/Draws.h"
#include "rules/Game.h"
#include "state/CardTexts.h"

namespace zentorra {

void Game::RollAndMove() {
    const bool raceWasOn = state_.finishedCount < TeamCount;
    bool rollAgain = true;
    while (rollAgain) {
        // No face was taken, so EndQuestion and the results are skipped.
        if (!RollOnce(rollAgain)) {
            return;
        }
    }
    EndQuestion();
    // Compared with the count before the first roll, so the results come up only for the question
    // that brings in the last team, not for later ones.
    if (raceWasOn && state_.finishedCount >= TeamCount) {
        screen_.ShowResults();
    }
}

// A bus can stand on the goal without a finishing place only after an adjustment or a restored
// backup. Such a team counts as arriving at the goal: it rolls no die, since no stop lies beyond.
bool Game::RollOnce(bool& rollAgain) {
    const int16_t team = state_.curTeam;
    if (state_.teams[team].teamPos >= GoalStop) {
        ArriveAtGoal();
        rollAgain = false;
        return true;
    }
    state_.diceMax = DiceMaxFor(StatusInForce(state_.teams[team]));
    state_.diceResult = screen_.ShowDice(DieToRoll{state_.diceMax});
    if (state_.diceResult <= 0) {
        return false;
    }
    // Kept for the note, because MoveBus counts diceResult down.
    const int16_t face = state_.diceResult;
    const int16_t from = state_.teams[team].teamPos;
    const bool justBonus = MoveBus();
    NoteDetail(QStringLiteral("サイコロ %1（%2面）: %3→%4")
                   .arg(face)
                   .arg(state_.diceMax)
                   .arg(from)
                   .arg(state_.teams[team].teamPos));
    rollAgain = RunLandingEvent(justBonus);
    return true;
}

// Steps the bus one stop at a time until the roll is used up or a forced stop comes first.
bool Game::MoveBus() {
    const int16_t team = state_.curTeam;
    const auto target = static_cast<int16_t>(state_.teams[team].teamPos + state_.diceResult);
    for (;;) {
        --state_.diceResult;
        ++state_.teams[team].teamPos;
        Refresh();
        screen_.DrawRoad(team);
        screen_.DrawBuses();
        screen_.BusStep(team);
        const StopKind kind = KindUnder(state_, team);
        const int16_t pos = state_.teams[team].teamPos;
        if (pos == target || HaltsBus(kind) || pos >= GoalStop) {
            // The bonus needs a junction reached with nothing left of the roll. From stop 10 a 4
            // aims at 14: a junction there leaves 0 and earns it, while a halt at 12 leaves 2 and
            // does not.
            return state_.diceResult == 0 && kind == StopKind::Junction;
        }
    }
}

// Returns whether the team rolls again, which only a junction reached exactly or a card can grant.
bool Game::RunLandingEvent(bool justBonus) {
    const int16_t team = state_.curTeam;
    const int16_t pos = state_.teams[team].teamPos;
    const QString& name = state_.stopName[pos];
    switch (state_.stopKind[pos]) {
        case StopKind::Plain:
            return false;
        case StopKind::Junction:
            Announce(Message::Junction, QStringLiteral("STOP"), name + QStringLiteral(" 到着です"));
            if (justBonus) {
                Announce(Message::JustBonus, QStringLiteral("ジャストボーナス"),
                         QStringLiteral("サイコロをもう一度"));
            }
            return justBonus;
        case StopKind::ServiceArea:
            if (pos == SnackStopFirst || pos == SnackStopSecond) {
                Announce(Message::SnackBreak, name, QStringLiteral("軽食タイム！"));
            } else {
                Announce(Message::ServiceArea, name, QStringLiteral("2回休みです。"));
                state_.teams[team].teamRest = SitsOutTwoQuestions;
            }
            return false;
        case StopKind::CardPoint:
            Announce(Message::CardPoint, QStringLiteral("カードポイント"),
                     QStringLiteral("カードポイントです"));
            return ApplyCard();
        case StopKind::FinalIC:
            Announce(Message::FinalInterchange, QStringLiteral("高井戸IC"),
                     QStringLiteral("ゴールまであと一息!!"));
            return false;
        case StopKind::Goal:
            ArriveAtGoal();
            return false;
    }
    return false;
}

void Game::ArriveAtGoal() {
    Announce(Message::Goal, QStringLiteral("ゴール"), QStringLiteral("ゴールイン!!"));
    // A team that already has its place keeps it and is not counted twice. The count goes up
    // first, so the first arrival gets place 1.
    if (IsRacing(state_, state_.curTeam)) {
        ++state_.finishedCount;
        state_.teams[state_.curTeam].finishOrder = state_.finishedCount;
        NoteDetail(QStringLiteral("%1着").arg(state_.finishedCount));
    }
}

// The standings after the card window count the team on the card point it has reached; the
// effects read them.
bool Game::ApplyCard() {
    const Card card = screen_.ShowCard(CardsToDraw(state_));
    state_.drawnCard = NumberOf(card);
    Refresh();
    // Taken after the move and just before the card acts, so the changes described leave out the
    // roll that led here.
    const GameSnapshot before = TakeSnapshot(state_, TeamButtons());
    const bool rollAgain = cards_.Apply(card);
    Refresh();
    const QString& title = state_.cardTitle[state_.drawnCard];
    NoteDetail(QStringLiteral("カード「%1」").arg(title));
    const QString changes = DescribeChanges(before, TakeSnapshot(state_, TeamButtons()));
    // Title, instruction and changes go into one arg call, which fills them in a single pass: a
    // percent sign with a digit inside a title is not taken for a placeholder.
    stepCards_.push_back(QStringLiteral("カード%1「%2」（%3）: %4")
                             .arg(state_.drawnCard)
                             .arg(title, CardInstruction(state_.drawnCard),
                                  changes.isEmpty() ? QStringLiteral("変化なし") : changes));
    return rollAgain;
}

}  // namespace zentorra
