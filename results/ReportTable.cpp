/*
 * Reduces a record of any length to what a report shows, and words the cells and notes that the
 * HTML page and the PDF share. Steps enter ReportedRecordBuilder one at a time, from a game in
 * memory or from a file as it is read. Each step counts towards the results, but only those at the
 * two ends of the record are kept for the table. Finish joins the two ends and notes where the gap
 * lies, which the report's writers use to place the row about omitted lines.
 */
#include "results/ReportTable.h"

#include <QLocale>
#include "record/GameRecord.h"

namespace zentorra::results {

namespace {

// The Japanese locale groups the digits: 12345 becomes "12,345".
QString Count(qint64 count) {
    return QLocale(QLocale::Japanese).toString(count);
}

// Details longer than a cell shows are cut, whole characters kept, with the number left out.
void ShortenDetails(QString& details) {
    if (details.size() <= CellCharacters) {
        return;
    }
    qsizetype kept = CellCharacters;
    // Never cuts a surrogate pair in two. Of 350 units 300 are kept and 50 counted as left out; if
    // a pair straddles the cut, 299 are kept and 51 counted.
    if (details[kept - 1].isHighSurrogate()) {
        --kept;
    }
    const qsizetype rest = details.size() - kept;
    // A new text, not a truncated one: truncating keeps the whole field's memory, and the table
    // holds thousands of lines.
    details = details.first(kept) + QStringLiteral("…（ほか%1文字）").arg(Count(rest));
}

}  // namespace

void ReportedRecordBuilder::Add(RecordedStep step) {
    // The tally comes first, while the step still has its full details and has not been moved
    // away.
    tally_.Add(step);
    ++steps_;
    ShortenDetails(step.details);
    if (first_.size() < static_cast<size_t>(TableSteps / 2)) {
        first_.push_back(std::move(step));
        return;
    }
    last_.push_back(std::move(step));
    // Once full, this end drops its oldest step for each new one. After 6000 steps the table holds
    // 1 to 2500 and 3501 to 6000. The subtraction keeps the total at TableSteps even if that is
    // odd.
    if (last_.size() > static_cast<size_t>(TableSteps - TableSteps / 2)) {
        last_.pop_front();
    }
}

// The names and the two flags are passed in here because a file's reader has them only once the
// whole file is read.
ReportedRecord ReportedRecordBuilder::Finish(const TeamNames& names, bool closed,
                                             bool tornLastLine) const {
    ReportedRecord record;
    record.listed.teamNames = names;
    record.listed.closed = closed;
    record.listed.tornLastLine = tornLastLine;
    record.results = tally_.Results(names, closed, tornLastLine);
    record.steps = steps_;
    record.listed.steps.reserve(first_.size() + last_.size());
    record.listed.steps.insert(record.listed.steps.end(), first_.begin(), first_.end());
    record.listed.steps.insert(record.listed.steps.end(), last_.begin(), last_.end());
    record.leftOutAfter = static_cast<qsizetype>(first_.size());
    // Zero while both ends together still hold every step; for 6000 steps it is 6000 - 5000 =
    // 1000.
    record.leftOut = steps_ - static_cast<qint64>(record.listed.steps.size());
    return record;
}

// Goes through the same builder as a file, so both ways cut and count alike. The builder gets
// copies, and the game keeps its full details.
ReportedRecord ReportOf(const RecordedGame& game) {
    ReportedRecordBuilder builder;
    for (const RecordedStep& step : game.steps) {
        builder.Add(step);
    }
    return builder.Finish(game.teamNames, game.closed, game.tornLastLine);
}

QString ReadReportedRecord(const QString& path, ReportedRecord& record) {
    ReportedRecordBuilder builder;
    const RecordStream read =
        StreamRecordFile(path, [&builder](RecordedStep&& step) { builder.Add(std::move(step)); });
    // On an error the caller's record stays untouched, though steps may already have been
    // gathered.
    if (read.error.isEmpty()) {
        record = builder.Finish(read.teamNames, read.closed, read.tornLastLine);
    }
    return read.error;
}

QStringList ReportNotes(const ReportedRecord& record, const QString& recordName) {
    const RecordedGame& game = record.listed;
    QStringList notes{QStringLiteral("記録ファイル: %1").arg(recordName)};
    // The first and last steps listed are also those of the whole record, because the builder
    // keeps both ends. An empty record has no times to show.
    if (!game.steps.empty()) {
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
        notes << QStringLiteral("開始: %1　最後の記録: %2")
                     .arg(game.steps.front().time.toString(format),
                          game.steps.back().time.toString(format));
    }
    if (game.tornLastLine) {
        notes << QStringLiteral("記録の最後の行は書きかけで読めなかったため、除いてあります。");
    }
    if (record.leftOut > 0) {
        notes << QStringLiteral(
                     "記録が%1行と長いため、全記録の表には最初の%2行と最後の%3行を載せ、"
                     "間の%4行は省いてあります。")
                     .arg(Count(record.steps), Count(record.leftOutAfter),
                          Count(static_cast<qint64>(game.steps.size()) - record.leftOutAfter),
                          Count(record.leftOut));
    }
    return notes;
}

QString LeftOutRow(const ReportedRecord& record) {
    return QStringLiteral("（ここで%1行を省いてあります）").arg(Count(record.leftOut));
}

// The heading above already says 途中経過.
QString UnfinishedNote() {
    return QStringLiteral("このゲームはまだ終わっていません。");
}

QString StopText(const RecordedTeam& team) {
    if (team.finishOrder != NotFinished) {
        return QStringLiteral("%1（%2着）").arg(team.pos).arg(team.finishOrder);
    }
    return QString::number(team.pos);
}

// The order of the columns must match StepCells, and the PDF's column widths go by the same
// positions.
QStringList StepHeadings(const RecordedGame& game) {
    QStringList headings{QStringLiteral("時刻"), QStringLiteral("問題"), QStringLiteral("出来事"),
                         QStringLiteral("チーム"), QStringLiteral("内容")};
    // Each team's column holds its stop, headed as in the record ("A 位置").
    for (const QString& name : game.teamNames) {
        headings << name + QStringLiteral(" 位置");
    }
    return headings;
}

QStringList StepCells(const RecordedGame& game, const RecordedStep& step) {
    // A step whose team is outside 0 to TeamCount - 1 gets an empty cell, which keeps the later
    // cells under their headings.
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
