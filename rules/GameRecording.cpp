// The game's side of its record: which step writes which line, and what the line says.
#include "rules/Game.h"

#include <QFileInfo>

#include <algorithm>

namespace zentorra {

namespace {

const QString RecordCaption = QStringLiteral("記録ファイル");
const QString Separator = QStringLiteral(" / ");

// A record of nothing but a game's start, its buzz-ins and cancels: a game begun after the
// restore question was declined and broken off before its first question closed, so that the
// backup still holds the declined game.
bool HoldsOnlyItsStart(const RecordedGame& game) {
    return !game.steps.empty() && game.steps.front().event == RecordEvent::Start &&
           std::all_of(game.steps.begin(), game.steps.end(), [](const RecordedStep& step) {
               return step.event == RecordEvent::Start || step.event == RecordEvent::BuzzIn ||
                      step.event == RecordEvent::Cancel;
           });
}

// Where a restored game's record goes on, and the records it takes over from.
struct Continuation {
    // The record of the game the backup holds, when there is one to go on in.
    std::optional<QString> record;
    // Newer records of games begun after a declined restore and broken off at their start.
    std::vector<QString> leftBehind;
};

// The record a restored game goes on in: the newest unclosed one that ends where the backup
// stands (also with the clock set back since, so that an older name holds the newer game); else
// the newest unclosed one. Records of games begun after the restore was declined, holding only
// their start, never hold the backup's game: they are passed over, to be closed.
Continuation FindContinuation(const QDir& folder, const GameState& state) {
    std::array<RecordedTeam, TeamCount> teams;
    for (int index = 0; index < TeamCount; ++index) {
        teams[index] = RecordedTeamOf(state.teams[index], state.teamRank[index]);
    }
    Continuation found;
    const std::optional<QString> ending =
        UnclosedRecordEndingAs(folder, teams, state.questionCount);
    std::optional<QString> newest;
    for (const QString& path : RecordPathsNewestFirst(folder)) {
        if (path == ending) {
            break;
        }
        const ReadRecordResult read = ReadRecordFile(path);
        const bool unclosed = read.error.isEmpty() && !read.game.closed;
        if (unclosed && HoldsOnlyItsStart(read.game)) {
            found.leftBehind.push_back(path);
            continue;
        }
        if (unclosed) {
            newest = path;
        }
        break;
    }
    found.record = ending ? ending : newest;
    return found;
}

// Closes the record of a game begun after a declined restore, for the restored game whose record
// goes on in continued. Returns an empty text on success, else what went wrong.
QString CloseLeftBehind(const QString& path, const QString& continued) {
    ReadRecordResult read = ReadRecordFile(path);
    if (!read.error.isEmpty() || read.wholeLines.isEmpty()) {
        return read.error;  // another program saved it again: it is left as it is
    }
    RecordedStep step = read.game.steps.back();
    const QDateTime now = QDateTime::currentDateTime();
    step.time = now.addMSecs(-now.time().msec());
    step.event = RecordEvent::Close;
    step.team = NoTeam;
    step.details =
        QStringLiteral("バックアップから前のゲームを復元したため、ここで終了（続きの記録は「%1」）")
            .arg(QFileInfo(continued).fileName());
    RecordFile file(path, read.game.teamNames, read.wholeLines);
    return file.Append(step);
}

}  // namespace

void Game::BeginRecord() {
    Continuation continuation;
    if (restored_) {
        continuation = FindContinuation(folder_, state_);
        if (const std::optional<QString>& path = continuation.record) {
            ReadRecordResult read = ReadRecordFile(*path);
            // A record of other team names is not continued: its lines would name teams that its
            // header does not.
            if (read.error.isEmpty() && read.game.teamNames == record_.teamNames) {
                record_.steps = std::move(read.game.steps);
                // A record a spreadsheet saved again is left as it is: its steps go on in a new
                // file beside it.
                recordFile_ = RecordFile(read.wholeLines.isEmpty() ? QString() : *path,
                                         record_.teamNames, read.wholeLines);
            }
        }
    }
    if (!recordFile_.IsOpen()) {
        recordFile_ =
            RecordFile(NewRecordPath(folder_, QDateTime::currentDateTime()), record_.teamNames);
        recordFile_.Carry(record_.steps);
    }
    recordStatus_.path = recordFile_.Path();
    if (restored_) {
        WriteRecord(
            RecordEvent::Restore, NoTeam,
            QStringLiteral("バックアップから復元（%1問目まで終了）").arg(state_.questionCount));
        for (const QString& path : continuation.leftBehind) {
            const QString error = CloseLeftBehind(path, recordFile_.Path());
            if (!error.isEmpty()) {
                screen_.ShowWarning(
                    RecordCaption,
                    QStringLiteral("記録ファイル「%1」を閉じられませんでした（%2）。")
                        .arg(QDir::toNativeSeparators(path), error));
            }
        }
    } else {
        WriteRecord(RecordEvent::Start, NoTeam, QStringLiteral("新しいゲーム"));
    }
}

void Game::OnExitConfirmed() {
    WriteRecord(RecordEvent::Close, NoTeam, QStringLiteral("ボードを閉じた"));
    record_.closed = keepRecord_;
    backup_.Delete();
}

void Game::WriteRecord(RecordEvent event, int16_t team, const QString& details) {
    if (!keepRecord_) {
        return;
    }
    RecordedStep step;
    // To the second, as the file writes it: the game's record and its file read the same.
    const QDateTime now = QDateTime::currentDateTime();
    step.time = now.addMSecs(-now.time().msec());
    step.question =
        ClosesQuestion(event) ? state_.questionCount : SaturatingIncrement(state_.questionCount);
    step.event = event;
    step.team = team;
    step.details = details;
    for (int index = 0; index < TeamCount; ++index) {
        step.teams[index] = RecordedTeamOf(state_.teams[index], state_.teamRank[index]);
    }
    const QString error = recordFile_.Append(step);
    NoteRecordMoved();
    NoteRecordWrite(error);
    record_.steps.push_back(std::move(step));
}

// A failing record is said once, as a failing backup is; the lines not written are kept and
// written with the next line that can be.
void Game::NoteRecordWrite(const QString& error) {
    const bool wasFailing = recordStatus_.failing;
    recordStatus_.failing = !error.isEmpty();
    recordStatus_.lastError = error;
    screen_.ShowRecordStatus(recordStatus_);
    const QString file = QDir::toNativeSeparators(recordStatus_.path);
    if (error.isEmpty() && wasFailing) {
        screen_.ShowWarning(RecordCaption,
                            QStringLiteral("記録ファイル「%1」にまた書き込めるようになりました。"
                                           "書き込めなかった分もまとめて書き込みました。")
                                .arg(file));
    } else if (!error.isEmpty() && !wasFailing) {
        screen_.ShowWarning(
            RecordCaption,
            QStringLiteral(
                "記録ファイル「%1」に書き込めませんでした（%2）。\n"
                "ゲームはこのまま続けられます。書き込めない間の記録はゲームが覚えておき、"
                "書き込めるようになったらまとめて書き込みます。\n"
                "書き込めない間はタイトルバーとコンソールに表示します。")
                .arg(file, error));
    }
}

// Another program changed the record (a spreadsheet saved it again): it is left as it is and the
// record goes on, whole, in a new file. Said once for each move.
void Game::NoteRecordMoved() {
    if (recordFile_.Path() == recordStatus_.path) {
        return;
    }
    const QString changed = QDir::toNativeSeparators(recordStatus_.path);
    recordStatus_.path = recordFile_.Path();
    screen_.ShowRecordStatus(recordStatus_);
    screen_.ShowWarning(RecordCaption,
                        QStringLiteral("記録ファイル「%1」がほかのプログラムで書き換えられました。"
                                       "そのファイルには手を付けず、記録を新しいファイル「%2」に"
                                       "はじめから書き直して続けます。")
                            .arg(changed, QDir::toNativeSeparators(recordStatus_.path)));
}

void Game::NoteDetail(const QString& text) {
    stepDetails_.push_back(text);
}

QString Game::TakeDetails(bool withLateKeys) {
    const BuzzRecord& buzzes = firstBuzz_.Record();
    if (withLateKeys && (!buzzes.later.empty() || buzzes.moreLater > 0)) {
        QStringList later;
        for (const LateBuzz& buzz : buzzes.later) {
            later.push_back(record_.teamNames[buzz.team] + u' ' + LateBy(buzz) +
                            SourceInWords(buzz.source));
        }
        if (buzzes.moreLater > 0) {
            later.push_back(QStringLiteral("ほか%1回").arg(buzzes.moreLater));
        }
        stepDetails_.push_back(QStringLiteral("あとから届いたキー: ") +
                               later.join(QStringLiteral("、")));
    }
    const QString details = stepDetails_.join(Separator);
    stepDetails_.clear();
    return details;
}

void Game::RecordQuestionEnd(const GameSnapshot& beforeSetEnd) {
    switch (closing_) {
        case StepKind::WrongAnswer:
            NoteDetail(QStringLiteral("次の問題は休み"));
            WriteRecord(RecordEvent::WrongAnswer, closingTeam_, TakeDetails(true));
            break;
        case StepKind::CorrectAnswer:
            WriteRecord(RecordEvent::CorrectAnswer, closingTeam_, TakeDetails(true));
            break;
        default:
            WriteRecord(RecordEvent::Thru, NoTeam, TakeDetails(false));
            break;
    }
    for (const QString& card : stepCards_) {
        WriteRecord(RecordEvent::Card, closingTeam_, card);
    }
    stepCards_.clear();
    if (state_.questionCount % QuestionsPerSet == 0) {
        const QString expired = DescribeChanges(beforeSetEnd, TakeSnapshot(state_, TeamButtons()));
        WriteRecord(RecordEvent::SetEnd, NoTeam,
                    QStringLiteral("セット終了「ドライバー交代です」") +
                        (expired.isEmpty() ? QString() : Separator + expired));
    }
}

QString Game::DescribeChanges(const GameSnapshot& before, const GameSnapshot& after) const {
    QStringList changes;
    if (before.questionCount != after.questionCount) {
        changes.push_back(QStringLiteral("問題 %1→%2")
                              .arg(before.questionCount + 1)
                              .arg(after.questionCount + 1));
    }
    const auto status = [](const TeamRecord& team) {
        const QString text = StatusText(team.teamStatus, team.statusCarried);
        return text.isEmpty() ? QStringLiteral("なし") : text;
    };
    const auto place = [](const TeamRecord& team) {
        return team.finishOrder == NotFinished ? QStringLiteral("なし")
                                               : QStringLiteral("%1着").arg(team.finishOrder);
    };
    for (int team = 0; team < TeamCount; ++team) {
        const TeamRecord& old = before.teams[team];
        const TeamRecord& now = after.teams[team];
        QStringList values;
        const auto compare = [&values](const QString& name, const QString& from,
                                       const QString& to) {
            if (from != to) {
                values.push_back(QStringLiteral("%1 %2→%3").arg(name, from, to));
            }
        };
        compare(QStringLiteral("位置"), QString::number(old.teamPos), QString::number(now.teamPos));
        compare(QStringLiteral("休み"), QString::number(old.teamRest),
                QString::number(now.teamRest));
        compare(QStringLiteral("金貨"), QString::number(old.teamGold),
                QString::number(now.teamGold));
        compare(QStringLiteral("状態"), status(old), status(now));
        compare(QStringLiteral("ゴール"), place(old), place(now));
        if (!values.isEmpty()) {
            changes.push_back(record_.teamNames[team] + QStringLiteral(": ") +
                              values.join(QStringLiteral("、")));
        }
    }
    return changes.join(Separator);
}

}  // namespace zentorra
