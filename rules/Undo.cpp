#include "Undo.h"

namespace zentorra {

GameSnapshot TakeSnapshot(const GameState& state, const std::array<bool, TeamCount>& teamButtons) {
    GameSnapshot snapshot;
    snapshot.teamPos = state.teamPos;
    snapshot.teamRest = state.teamRest;
    snapshot.teamStatus = state.teamStatus;
    snapshot.teamGold = state.teamGold;
    snapshot.questionCount = state.questionCount;
    snapshot.finishOrder = state.finishOrder;
    snapshot.finishedCount = state.finishedCount;
    snapshot.teamButtons = teamButtons;
    return snapshot;
}

void RestoreSnapshot(const GameSnapshot& snapshot, GameState& state) {
    state.teamPos = snapshot.teamPos;
    state.teamRest = snapshot.teamRest;
    state.teamStatus = snapshot.teamStatus;
    state.teamGold = snapshot.teamGold;
    state.questionCount = snapshot.questionCount;
    state.finishOrder = snapshot.finishOrder;
    state.finishedCount = snapshot.finishedCount;
}

QString Describe(const UndoStep& step) {
    const QChar team = QChar(u'A' + step.team);
    switch (step.kind) {
        case StepKind::Adjustment:
            return QStringLiteral("ADJUSTでの修正");
        case StepKind::WrongAnswer:
            return QStringLiteral("%1問目（チーム%2の誤答）").arg(step.question).arg(team);
        case StepKind::CorrectAnswer:
            return QStringLiteral("%1問目（チーム%2の正解）").arg(step.question).arg(team);
        default:
            return QStringLiteral("%1問目（THRU）").arg(step.question);
    }
}

}  // namespace zentorra
