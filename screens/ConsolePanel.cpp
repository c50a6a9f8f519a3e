/*
 * Builds the column of labels that stands right of the board: stage, last closed step, what an
 * undo takes back, backup state and keys. The constructor makes every label once at fixed twip
 * positions and keeps pointers to those whose text changes. The Show methods then only rewrite
 * text and colour, each for its own labels, so they may come in any order.
 */
#include "ConsolePanel.h"

#include <QTimeZone>

#include "BoardLayout.h"
#include "Controls.h"
#include "KeyHelp.h"

namespace zentorra::screens {

namespace {

// Headings, each with its value on the line below; then the keys, one row each.
constexpr int Margin = 120;
constexpr int ValueWidth = ConsolePanelWidth - 2 * Margin;
constexpr int LineHeight = 255;
// A block takes 600 twips: the first heading runs from 120 to 375, its value to 630, and the next
// block starts at 720. The backup block has a third line, 2430 to 2685, hence the later start of
// the keys.
constexpr int StageTop = 120;
constexpr int LastStepTop = 720;
constexpr int UndoTop = 1320;
constexpr int BackupTop = 1920;
constexpr int KeysTop = 2760;
constexpr int KeyWidth = 2280;
constexpr int KeyPitch = 255;
constexpr LabelLook Heading{.points = 9, .bold = true};
constexpr LabelLook Value{.points = 9};
constexpr LabelLook Warning{.points = 9, .bold = true, .fore = BgrRed};

// Time of day without the date; ShowBackup calls it only for a valid time.
QString LocalTime(const QDateTime& utc) {
    return utc.toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

ConsolePanel::ConsolePanel(const QList<KeyHelp>& keys, QWidget* board) : QWidget(board) {
    setObjectName(QStringLiteral("console"));
    PlaceAt(this, {BoardWidth, 0, ConsolePanelWidth, BoardHeight});
    lblStage_ = AddValue(StageTop, QStringLiteral("ステージ（客席の画面）"));
    lblLastStep_ = AddValue(LastStepTop, QStringLiteral("最後に閉じた手順"));
    lblUndo_ = AddValue(UndoTop, QStringLiteral("Ctrl+Z で取り消すもの"));
    lblBackupTime_ = AddValue(BackupTop, QStringLiteral("バックアップ"));
    lblBackupError_ =
        MakeLabel(this, QStringLiteral("lblConsoleBackupError"),
                  {Margin, BackupTop + 2 * LineHeight, ValueWidth, LineHeight}, QString(), Warning);
    AddKeys(keys);
    // Both step labels read なし from the start; the stage stays blank until ShowStage.
    ShowLastStep(QString(), false);
    ShowBackup({});
}

// A heading and, below it, the label of its value, which is returned.
QLabel* ConsolePanel::AddValue(int top, const QString& heading) {
    MakeLabel(this, QString(), {Margin, top, ValueWidth, LineHeight}, heading, Heading);
    return MakeLabel(this, QString(), {Margin, top + LineHeight, ValueWidth, LineHeight}, QString(),
                     Value);
}

void ConsolePanel::AddKeys(const QList<KeyHelp>& keys) {
    MakeLabel(this, QString(), {Margin, KeysTop, ValueWidth, LineHeight}, QStringLiteral("キー"),
              Heading);
    // The first key row is at 3015, the next at 3270; the actions start at 2400, where the key
    // column ends.
    int top = KeysTop + LineHeight;
    for (const KeyHelp& key : keys) {
        SetFittedText(MakeLabel(this, QString(), {Margin, top, KeyWidth, LineHeight}, {}, Value),
                      key.keys);
        SetFittedText(
            MakeLabel(this, QString(), {Margin + KeyWidth, top, ValueWidth - KeyWidth, LineHeight},
                      {}, Value),
            key.action);
        top += KeyPitch;
    }
}

void ConsolePanel::ShowStage(const QString& stage) {
    SetFittedText(lblStage_, stage);
}

void ConsolePanel::ShowLastStep(const QString& step, bool canUndo) {
    SetFittedText(lblLastStep_, step.isEmpty() ? QStringLiteral("なし") : step);
    // Without canUndo a closed step still stands in the upper label, and the undo label names the
    // team selection as the reason that nothing can be taken back.
    if (canUndo) {
        SetFittedText(lblUndo_, step);
    } else {
        SetFittedText(lblUndo_, step.isEmpty() ? QStringLiteral("なし")
                                               : QStringLiteral("なし（チームの選択中）"));
    }
}

void ConsolePanel::ShowBackup(const BackupStatus& status) {
    const bool written = status.lastGoodWrite.isValid();
    // While writes fail, the last good time stays in view, as in 未保存（最後の保存 14:05:09）. The other
    // branch has to restore black and empty the error label, because labels keep what an earlier
    // call gave them.
    if (status.failing) {
        SetLabelColors(lblBackupTime_, BgrRed);
        SetFittedText(
            lblBackupTime_,
            written ? QStringLiteral("未保存（最後の保存 %1）").arg(LocalTime(status.lastGoodWrite))
                    : QStringLiteral("未保存"));
        SetFittedText(lblBackupError_, status.lastError);
    } else {
        SetLabelColors(lblBackupTime_, BgrBlack);
        SetFittedText(lblBackupTime_,
                      written ? QStringLiteral("%1 に保存").arg(LocalTime(status.lastGoodWrite))
                              : QStringLiteral("まだ保存していません"));
        SetFittedText(lblBackupError_, QString());
    }
}

}  // namespace zentorra::screens
