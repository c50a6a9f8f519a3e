#include "rules/Undo.h"

namespace zentorra {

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
