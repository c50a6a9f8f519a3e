#include "results/ReportTable.h"

#include "record/GameRecord.h"

namespace zentorra::results {

QStringList ReportNotes(const RecordedGame& game, const QString& recordName) {
    QStringList notes{QStringLiteral("記録ファイル: %1").arg(recordName)};
    if (!game.steps.empty()) {
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
        notes << QStringLiteral("開始: %1　最後の記録: %2")
                     .arg(game.steps.front().time.toString(format),
                          game.steps.back().time.toString(format));
    }
    if (game.tornLastLine) {
        notes << QStringLiteral("記録の最後の行は書きかけで読めなかったため、除いてあります。");
    }
    return notes;
}

QString UnfinishedNote() {
    return QStringLiteral("途中経過: このゲームはまだ終わっていません。");
}

QString StopText(const RecordedTeam& team) {
    if (team.finishOrder != NotFinished) {
        return QStringLiteral("%1（%2着）").arg(team.pos).arg(team.finishOrder);
    }
    return QString::number(team.pos);
}

QStringList StepHeadings(const RecordedGame& game) {
    QStringList headings{QStringLiteral("時刻"), QStringLiteral("問題"), QStringLiteral("出来事"),
                         QStringLiteral("チーム"), QStringLiteral("内容")};
    for (const QString& name : game.teamNames) {
        headings << name;
    }
    return headings;
}

QStringList StepCells(const RecordedGame& game, const RecordedStep& step) {
    QStringList cells{
        step.time.toString(QStringLiteral("HH:mm:ss")), QString::number(step.question),
        RecordEventWord(step.event),
        step.team >= 0 && step.team < TeamCount ? game.teamNames[step.team] : QString(),
        step.details};
    for (const RecordedTeam& team : step.teams) {
        cells << StopText(team);
    }
    return cells;
}

}  // namespace zentorra::results
