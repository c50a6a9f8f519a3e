/*
 * Reduces a game's record to the point where play goes on: StreamRecordFile hands over the steps
 * one by one, TellNextQuestion keeps just the latest, and TeamLabel and TeamValues put its values
 * into words. The answer goes to out, errors and notes go to err, so redirecting one stream keeps
 * them apart.
 */
#include "course/NextQuestion.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

#include "course/StandardStreams.h"
#include "record/GameRecord.h"

namespace zentorra::course {

namespace {

// Gives the free functions below a tr() whose translations are looked up under the context
// NextQuestion.
struct NextQuestionText {
    Q_DECLARE_TR_FUNCTIONS(NextQuestion)
};

constexpr int ExitFine = 0;
constexpr int ExitNoRecord = 1;

// "A 赤組" for a team named in teams.csv, "A" for one that kept its letter.
QString TeamLabel(const TeamNames& names, int team) {
    const QString letter(QChar(u'A' + team));
    return names[team] == letter ? letter : letter + u' ' + names[team];
}

// One team's values as the record's last line leaves them, in the words of the adjustment window
// ("現在地 12、休み（×）0、金貨 1、状態 なし"), and its finishing place when it has one.
QString TeamValues(const RecordedTeam& team) {
    const QString status = StatusText(team.status, team.statusCarried);
    QString values =
        NextQuestionText::tr("stop %1, rests %2, gold %3, status %4")
            .arg(QString::number(team.pos), QString::number(team.rest), QString::number(team.gold),
                 status.isEmpty() ? NextQuestionText::tr("none") : status);
    // NotFinished marks a team without a place; its line then ends after the status.
    if (team.finishOrder != NotFinished) {
        values += NextQuestionText::tr(", finishing place %1").arg(team.finishOrder);
    }
    return values;
}

}  // namespace

int TellNextQuestion(const QString& recordPath, QTextStream& out, QTextStream& err) {
    // Each step overwrites the one before, so no list of steps builds up here; last stays empty
    // when the record holds no step.
    std::optional<RecordedStep> last;
    const RecordStream read =
        StreamRecordFile(recordPath, [&last](RecordedStep&& step) { last = std::move(step); });
    // Checked before anything goes to out, so a record that cannot be read leaves out empty.
    if (!read.error.isEmpty()) {
        err << MessagePrefix << read.error << '\n';
        return ExitNoRecord;
    }
    const QString file = QDir::toNativeSeparators(recordPath);
    // A torn last line or a closed game is only noted: the answer still follows and the status
    // stays ExitFine.
    if (read.tornLastLine) {
        err << MessagePrefix
            << NextQuestionText::tr(
                   "warning: the last line of \"%1\" was cut off as it was written (a power cut "
                   "or a crash) and is left out")
                   .arg(file)
            << '\n';
    }
    if (read.closed) {
        err << MessagePrefix
            << NextQuestionText::tr("note: the game of \"%1\" ended with the board closed")
                   .arg(file)
            << '\n';
    }
    // Without any step the teams are printed with the values of a default RecordedStep, and the
    // next question is 1.
    const RecordedStep step = last.value_or(RecordedStep{});
    const int next = last ? NextQuestion(step.event, step.question) : 1;
    out << NextQuestionText::tr("The next question is %1.").arg(next) << '\n'
        << NextQuestionText::tr(
               "The teams after the record's last line, to set with ADJUST "
               "(Ctrl+Shift+A):")
        << '\n';
    bool anyFinished = false;
    for (int team = 0; team < TeamCount; ++team) {
        out << QStringLiteral("  %1: %2")
                   .arg(TeamLabel(read.teamNames, team), TeamValues(step.teams[team]))
            << '\n';
        anyFinished = anyFinished || step.teams[team].finishOrder != NotFinished;
    }
    if (anyFinished) {
        out << NextQuestionText::tr(
                   "ADJUST cannot give back the finishing places: announce them from this record.")
            << '\n';
    }
    return ExitFine;
}

}  // namespace zentorra::course
