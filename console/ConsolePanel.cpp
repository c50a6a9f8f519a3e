/*
 * Builds the text panel that stands right of the board and rewrites its lines whenever a Show
 * method is handed new state. The constructor lays everything out once in the board's twips:
 * status blocks from the top down, then the key list, and over that list a box for the phones that
 * starts hidden. Afterwards the Show methods only change the text, colour or visibility of those
 * widgets, so each call must bring the whole state of its block. FreeForHelp reads the same layout
 * back to tell how much of the panel a help window may cover.
 */
#include "console/ConsolePanel.h"

#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

#include "board/BoardLayout.h"
#include "record/TeamNames.h"
#include "widgets/Controls.h"
#include "widgets/QrCodeView.h"
#include "windows/KeyHelp.h"

namespace zentorra::screens {

namespace {

// Headings, each with its value on the line below; then the keys, one row each.
constexpr int Margin = 120;
// The margin is taken off on both sides, so values, key rows and the phones' lines all end at the
// same right edge.
constexpr int ValueWidth = ConsolePanelWidth - 2 * Margin;
constexpr int LineHeight = 255;
// The tops are fixed by hand and must leave room for the lines of the block above. A heading with
// one value takes 2 * 255 = 510, so the next block can start 540 further down. The buzzes and the
// backup have a third line: 660 + 3 * 255 = 1425, just above LastStepTop at 1455. Adding a line to
// a block means moving every top below it.
constexpr int StageTop = 120;
constexpr int BuzzTop = 660;
constexpr int LastStepTop = 1455;
constexpr int UndoTop = 1995;
constexpr int BackupTop = 2535;
constexpr int RecordTop = 3330;
constexpr int KeysTop = 3600;
constexpr int KeyWidth = 2280;
constexpr int KeyPitch = 210;
// The phones' block over the keys: four lines, the team lines beside the QR code.
constexpr int PhonesTeamsTop = 3 * LineHeight;
constexpr int PhonesCodeSide = 1500;
// The last 60 twips are the gap between the team lines and the QR code, which is set against the
// right margin.
constexpr int PhonesTeamsWidth = ValueWidth - PhonesCodeSide - 60;
// The later keys named one by one; more are counted.
constexpr std::size_t LateBuzzesShown = 6;
constexpr LabelLook Heading{.points = 9, .bold = true};
constexpr LabelLook Value{.points = 9};
constexpr LabelLook Warning{.points = 9, .bold = true, .fore = BgrRed};

// Only the time of day is shown; the date is dropped.
QString LocalTime(const QDateTime& utc) {
    return utc.toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// The labels have to exist before the Show calls at the end, which write into them to give each
// block its text for the empty state. The key list is read only here, so keys bound later do not
// appear in the panel.
ConsolePanel::ConsolePanel(const QList<KeyHelp>& keys, QWidget* board) : QWidget(board) {
    setObjectName(QStringLiteral("console"));
    PlaceAt(this, {BoardWidth, 0, ConsolePanelWidth, BoardHeight});
    lblStage_ = AddValue(StageTop, QStringLiteral("ステージ（会場の画面）"));
    lblFirstBuzz_ =
        AddValue(BuzzTop, QStringLiteral("早押し（最初のチームと、あとから届いたキー）"));
    lblLateBuzzes_ =
        MakeLabel(this, QStringLiteral("lblConsoleLateBuzzes"),
                  {Margin, BuzzTop + 2 * LineHeight, ValueWidth, LineHeight}, QString(), Value);
    lblLastStep_ = AddValue(LastStepTop, QStringLiteral("直前の操作"));
    lblUndo_ = AddValue(UndoTop, QStringLiteral("Ctrl+Z で取り消せる操作"));
    lblBackupTime_ = AddValue(BackupTop, QStringLiteral("バックアップ"));
    lblBackupError_ =
        MakeLabel(this, QStringLiteral("lblConsoleBackupError"),
                  {Margin, BackupTop + 2 * LineHeight, ValueWidth, LineHeight}, QString(), Warning);
    lblRecord_ = MakeLabel(this, QStringLiteral("lblConsoleRecord"),
                           {Margin, RecordTop, ValueWidth, LineHeight}, QString(), Value);
    AddKeys(keys);
    AddPhones();
    ShowLastStep(QString(), false);
    ShowBackup({});
    ShowRecord({});
    ShowBuzzes({});
    NoteLaidOut(this);
}

// A heading and, below it, the label of its value, which is returned.
QLabel* ConsolePanel::AddValue(int top, const QString& heading) {
    // The heading's pointer is not kept: its text never changes, and the panel owns it as its
    // parent.
    MakeLabel(this, QString(), {Margin, top, ValueWidth, LineHeight}, heading, Heading);
    return MakeLabel(this, QString(), {Margin, top + LineHeight, ValueWidth, LineHeight}, QString(),
                     Value);
}

void ConsolePanel::AddKeys(const QList<KeyHelp>& keys) {
    MakeLabel(this, QString(), {Margin, KeysTop, ValueWidth, LineHeight}, QStringLiteral("キー"),
              Heading);
    int top = KeysTop + LineHeight;
    // The rows share what is left of the panel when they are more than its height holds.
    const int rows = std::max<int>(1, static_cast<int>(keys.size()));
    // The row count is at least 1, so an empty list does not divide by zero. The division rounds
    // down, so the rows together never pass the bottom: with 3000 twips left, 20 rows would get
    // 150 each, while 10 rows would keep the usual 210 instead of 300.
    const int pitch = std::min(KeyPitch, (BoardHeight - top) / rows);
    for (const KeyHelp& key : keys) {
        SetFittedText(MakeLabel(this, QString(), {Margin, top, KeyWidth, pitch}, {}, Value),
                      key.keys);
        SetFittedText(MakeLabel(this, QString(),
                                {Margin + KeyWidth, top, ValueWidth - KeyWidth, pitch}, {}, Value),
                      key.action);
        top += pitch;
    }
}

// Laid over the keys, and shown only while the phones are on.
void ConsolePanel::AddPhones() {
    // Positions inside the box count from its own corner, so a top of 0 here is KeysTop on the
    // panel. The filled background keeps the key rows beneath from showing through.
    phonesBox_ = new QWidget(this);
    phonesBox_->setObjectName(QStringLiteral("consolePhones"));
    phonesBox_->setAutoFillBackground(true);
    PlaceAt(phonesBox_, {0, KeysTop, ConsolePanelWidth, BoardHeight - KeysTop});
    MakeLabel(phonesBox_, QString(), {Margin, 0, ValueWidth, LineHeight},
              QStringLiteral("スマホ早押し（P で切る、Q で QR コードをステージに、キーは F1）"),
              Heading);
    lblPhonesAddress_ = MakeLabel(phonesBox_, QStringLiteral("lblConsolePhonesAddress"),
                                  {Margin, LineHeight, ValueWidth, LineHeight}, QString(), Value);
    lblPhonesProblem_ =
        MakeLabel(phonesBox_, QStringLiteral("lblConsolePhonesProblem"),
                  {Margin, 2 * LineHeight, ValueWidth, LineHeight}, QString(), Warning);
    for (int team = 0; team < TeamCount; ++team) {
        lblPhonesTeams_[team] =
            MakeLabel(phonesBox_, IndexedName(QStringLiteral("lblConsolePhonesTeam"), team),
                      {Margin, PhonesTeamsTop + team * LineHeight, PhonesTeamsWidth, LineHeight},
                      QString(), Value);
    }
    phonesCode_ = new QrCodeView(phonesBox_);
    phonesCode_->setObjectName(QStringLiteral("qrConsoleJoinCode"));
    PlaceAt(phonesCode_, {ConsolePanelWidth - Margin - PhonesCodeSide, PhonesTeamsTop,
                          PhonesCodeSide, PhonesCodeSide});
    phonesBox_->hide();
}

void ConsolePanel::ShowPhones(bool on, const QString& address, const QString& problem,
                              const std::vector<PhoneOnDesk>& phones) {
    // A problem keeps the box open even when the phones are off, so that the reason stays
    // readable; the address line then says they are off.
    phonesBox_->setVisible(on || !problem.isEmpty());
    phonesBox_->raise();
    SetFittedText(lblPhonesAddress_,
                  on ? QStringLiteral("参加: ") + address : QStringLiteral("切（P で入れる）"));
    SetFittedText(lblPhonesProblem_, problem);
    phonesCode_->SetText(on ? address : QString());
    // Each team gets a line even with no phone, reading 0台. Two phones of one team give 2台 and
    // both links, in the order of the list. A phone whose team is outside the board's range
    // appears on no line.
    for (int16_t team = 0; team < TeamCount; ++team) {
        QStringList links;
        for (const PhoneOnDesk& phone : phones) {
            if (phone.team == team) {
                links << LinkInWords(phone);
            }
        }
        QString line =
            QStringLiteral("%1 %2台").arg(TeamInWords(teamNames_, team)).arg(links.size());
        if (!links.isEmpty()) {
            line += QStringLiteral(": ") + links.join(QStringLiteral("、"));
        }
        SetFittedText(lblPhonesTeams_[team], line);
    }
}

// The answer is in the panel's own pixels at the present scale, so it has to be asked for again
// after a change of scale. While the phones' box is seen, the rectangle has no height, which means
// no room; otherwise the key rows may be covered, but not the status above them.
QRect ConsolePanel::FreeForHelp() const {
    if (phonesBox_->isVisible()) {
        return {0, height(), width(), 0};
    }
    const int top = Px(KeysTop);
    return {0, top, width(), height() - top};
}

void ConsolePanel::ShowStage(const QString& stage) {
    SetFittedText(lblStage_, stage);
}

// With no step, both lines say なし. A step that can be undone stands on both lines; one that cannot
// leaves the undo line with なし and the reason.
void ConsolePanel::ShowLastStep(const QString& step, bool canUndo) {
    SetFittedText(lblLastStep_, step.isEmpty() ? QStringLiteral("なし") : step);
    if (canUndo) {
        SetFittedText(lblUndo_, step);
    } else {
        SetFittedText(lblUndo_, step.isEmpty() ? QStringLiteral("なし")
                                               : QStringLiteral("なし（チームを選択中）"));
    }
}

// "チームB（12問目）", then "あと: C +0.085秒、A +0.240秒". A team named in teams.csv goes by
// its name alone ("白組（12問目）"): "チーム" belongs only before the board's letters.
void ConsolePanel::ShowBuzzes(const BuzzRecord& buzzes) {
    const auto letter = [this](int16_t team) { return teamNames_[team]; };
    // A first team of TeamCount or above stands for no buzz yet. The later line is emptied too, so
    // nothing from the previous question remains.
    if (buzzes.first >= TeamCount) {
        SetFittedText(lblFirstBuzz_, QStringLiteral("まだありません"));
        SetFittedText(lblLateBuzzes_, QString());
        return;
    }
    SetFittedText(lblFirstBuzz_, QStringLiteral("%1（%2問目）")
                                         .arg(TeamInWords(teamNames_, buzzes.first))
                                         .arg(buzzes.question) +
                                     SourceInWords(buzzes.firstSource));
    QStringList later;
    for (std::size_t i = 0; i < buzzes.later.size() && i < LateBuzzesShown; ++i) {
        const LateBuzz& buzz = buzzes.later[i];
        later << letter(buzz.team) + u' ' + LateBy(buzz) + SourceInWords(buzz.source);
    }
    // Counts the later keys not named above, both those past the sixth in the list and those
    // counted only in moreLater. With 8 in the list and 2 more counted, 8 - 6 + 2 gives ほか4回.
    const auto unnamed =
        static_cast<qsizetype>(buzzes.later.size()) - later.size() + buzzes.moreLater;
    if (unnamed > 0) {
        later << QStringLiteral("ほか%1回").arg(unnamed);
    }
    SetFittedText(lblLateBuzzes_,
                  later.isEmpty() ? QStringLiteral("あと: なし")
                                  : QStringLiteral("あと: ") + later.join(QStringLiteral("、")));
}

// "記録: zentorra-2026-12-20-1403.csv", or in red "記録: 未保存（...）".
void ConsolePanel::ShowRecord(const RecordStatus& status) {
    // Both branches set the colour, since the label would otherwise stay red after the record can
    // be written again.
    if (status.failing) {
        SetLabelColors(lblRecord_, BgrRed);
        SetFittedText(lblRecord_, QStringLiteral("記録: 未保存（%1）").arg(status.lastError));
    } else {
        SetLabelColors(lblRecord_, BgrBlack);
        SetFittedText(lblRecord_, status.path.isEmpty() ? QStringLiteral("記録: なし")
                                                        : QStringLiteral("記録: ") +
                                                              QFileInfo(status.path).fileName());
    }
}

// Failing and having once been written are independent: a failure after a good write still shows
// that write's time, which tells how old the last usable backup is. The error line is cleared as
// soon as a status without failure arrives.
void ConsolePanel::ShowBackup(const BackupStatus& status) {
    const bool written = status.lastGoodWrite.isValid();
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
