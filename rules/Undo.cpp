/*
 * Words an undo step by its kind, adding the question number for closed questions and the team for
 * answers.
 */
#include "rules/Undo.h"

namespace zentorra {

QString Describe(const UndoStep& step, const std::array<QString, TeamCount>& teamNames) {
    const auto team = [&] {
        // NoTeam is 4, one past the last name, so it yields an empty text instead of a lookup.
        return step.team >= 0 && step.team < TeamCount ? TeamInWords(teamNames, step.team)
                                                       : QString();
    };
    switch (step.kind) {
        case StepKind::Adjustment:
            return QStringLiteral("ADJUSTでの修正");
        case StepKind::WrongAnswer:
            return QStringLiteral("%1問目（%2の誤答）").arg(step.question).arg(team());
        case StepKind::CorrectAnswer:
            return QStringLiteral("%1問目（%2の正解）").arg(step.question).arg(team());
        case StepKind::Thru:
            break;
    }
    return QStringLiteral("%1問目（THRU）").arg(step.question);
}

}  // namespace zentorra
