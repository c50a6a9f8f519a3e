// The game's side of the backup: writing it after every step, and offering it at start-up.
#include "rules/Game.h"

namespace zentorra {

namespace {

const QString BackupCaption = QStringLiteral("バックアップファイル");
const QString DamagedBackupAdvice = QStringLiteral(
    "バックアップファイルが壊れているため、復元できません。新しいゲームを始めます。\n"
    "終えた問題はすべて記録ファイルに残っています。説明書の「5. 異常終了したら」にある"
    "「バックアップが壊れていると」の手順で、記録から続けられます。");

}  // namespace

void Game::SaveBackup() {
    NoteBackupWrite(backup_.Write(TakeSnapshot(state_, TeamButtons())));
}

// A failing backup is said once, not at every question in front of the audience; the board
// shows it quietly until a write works again, and that is said once too.
void Game::NoteBackupWrite(const QString& error) {
    const bool wasFailing = backupStatus_.failing;
    if (error.isEmpty()) {
        backupStatus_ = {false, QDateTime::currentDateTimeUtc(), QString()};
    } else {
        backupStatus_.failing = true;
        backupStatus_.lastError = error;
    }
    screen_.ShowBackupStatus(backupStatus_);
    if (error.isEmpty() && wasFailing) {
        screen_.ShowWarning(
            BackupCaption,
            QStringLiteral("バックアップファイル「%1」をまた書き込めるようになりました。")
                .arg(BackupFileName));
    } else if (!error.isEmpty() && !wasFailing) {
        screen_.ShowWarning(
            BackupCaption,
            QStringLiteral(
                "バックアップファイル「%1」を書き込めませんでした（%2）。\n"
                "ゲームはこのまま続けられますが、異常終了すると復元できません。\n"
                "書き込めない間はタイトルバーとボードの下に表示し、書き込めるようになったら"
                "お知らせします。")
                .arg(BackupFileName, error));
    }
}

bool Game::RestoreBackup() {
    const std::optional<OpenedBackup> opened = backup_.OpenForReading();
    if (!opened) {
        const QString error = backup_.Write(GameSnapshot{});
        if (!error.isEmpty()) {
            screen_.ReportStartupFailure(
                QStringLiteral("バックアップファイル「%1」を作成できません（%2）。")
                    .arg(QDir::toNativeSeparators(backup_.Path()), error));
            return false;
        }
        NoteBackupWrite(error);
        return true;
    }
    if (!opened->refused.isEmpty()) {
        screen_.ReportStartupFailure(
            QStringLiteral("%1\nこのファイルはバックアップファイルとして使えません。中身を確かめ、"
                           "別の場所に移すか消してから、もう一度起動してください。")
                .arg(opened->refused));
        return false;
    }
    QString problem = QStringLiteral("ファイルを最後まで読み込めません。");
    const std::optional<GameSnapshot> values =
        opened->complete ? ParseBackup(opened->bytes, problem) : std::nullopt;
    if (!screen_.AskRestore(DescribeBackup(values, opened->saved))) {
        return true;
    }
    // What is wrong inside the file helps nobody at the event: the way on from the record does.
    if (!values) {
        screen_.ShowWarning(BackupCaption, DamagedBackupAdvice);
        return true;
    }
    RestoreSnapshot(*values, state_);
    restored_ = true;
    // The buttons as the last close of a question left them: rests and finishers.
    for (int team = 0; team < TeamCount; ++team) {
        SetTeamButton(team, values->teamButtons[team]);
    }
    // The file holds the game as it now stands, as written when it was saved.
    backupStatus_.lastGoodWrite = opened->saved.toUTC();
    screen_.ShowBackupStatus(backupStatus_);
    return true;
}

}  // namespace zentorra
