#include "frmMain.h"

#include <QCloseEvent>
#include <QIcon>
#include <QScreen>

#include "ConsolePanel.h"
#include "ModalWindow.h"
#include "Standings.h"
#include "ZentorraVersion.h"
#include "frmAdjust.h"
#include "frmCard.h"
#include "frmDice.h"
#include "frmDlg.h"

namespace zentorra::screens {

namespace {

// Map scale: 45 twips a stop from the START line; finished teams stand just past GOAL.
constexpr int MapOrigin = 3360;
constexpr int MapTwipsPerStop = 45;
constexpr int MapFinished = 9000;

const QString FlashDot = QStringLiteral("●");

QString StatusText(int16_t status) {
    switch (status) {
        case StatusSpeedLimit:
            return QStringLiteral("60km/h制限");
        case StatusTurtle:
            return QStringLiteral("カメのろい");
        case StatusGoCard:
            return QStringLiteral("ゴーカード");
        default:
            return {};
    }
}

}  // namespace

frmMain::frmMain(GameState& state, RandomSource& random, MessageBoxes& messageBoxes,
                 const QDir& folder, Sounds& sounds)
    : state_(state),
      random_(random),
      messageBoxes_(messageBoxes),
      folder_(folder),
      sounds_(sounds),
      game_(state, *this, folder),
      tmrFlash_(this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    BuildWindow();
    ConnectButtons();
    ConnectKeys();
}

void frmMain::CentreOnScreen() {
    const QScreen* screen = this->screen();
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void frmMain::ConnectButtons() {
    for (int16_t team = 0; team < TeamCount; ++team) {
        connect(cmdPush_[team], &QPushButton::clicked, this, [this, team] {
            sounds_.Play(BuzzOf(team));
            game_.OnTeamButton(team);
        });
    }
    connect(cmdOK_, &QPushButton::clicked, this, [this] { game_.OnCorrectAnswer(); });
    connect(cmdNo_, &QPushButton::clicked, this, [this] {
        sounds_.Play(Sound::WrongAnswer);
        game_.OnWrongAnswer();
    });
    connect(cmdThru_, &QPushButton::clicked, this, [this] { game_.OnThru(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { game_.OnCancel(); });
    connect(cmdAdjust_, &QPushButton::clicked, this, [this] { game_.OnAdjust(); });
    // Connected after the rules' handlers, so that it runs once they have returned.
    for (QPushButton* button : canvas_->findChildren<QPushButton*>()) {
        connect(button, &QPushButton::clicked, this, &frmMain::UpdateConsole);
    }
    connect(&tmrFlash_, &QTimer::timeout, this, &frmMain::FlashTick);
}

void frmMain::RefreshTeams() {
    SetFittedText(lblQcount_, QString::number(state_.questionCount + 1));
    for (int team = 0; team < TeamCount; ++team) {
        PlaceMarker(team);
        SetFittedText(lblRest_[team], QString(state_.teamRest[team], QChar(u'×')));
        SetFittedText(lblGold_[team], QString::number(state_.teamGold[team]));
        SetFittedText(lblNow_[team], state_.stopName[state_.teamPos[team]]);
        SetFittedText(lblStatus_[team], StatusText(state_.teamStatus[team]));
        SetFittedText(lblRank_[team], RankText(state_.teamRank[team]));
    }
}

// The console follows every handler of the rules once it has returned, and every write of the
// backup.
void frmMain::UpdateConsole() {
    if (!HasConsole()) {
        return;
    }
    const UndoStep* last = game_.LastStep();
    console_->ShowLastStep(last != nullptr ? Describe(*last) : QString(), game_.CanUndo());
    console_->ShowBackup(game_.BackupState());
    console_->ShowBuzzes(game_.Buzzes());
}

// A marker's place on the mini-map: over its stop, or just past GOAL once the team has finished.
void frmMain::PlaceMarker(int team) {
    const int twips =
        IsRacing(state_, team) ? state_.teamPos[team] * MapTwipsPerStop + MapOrigin : MapFinished;
    imgMap_[team]->move(Px(twips), imgMap_[team]->y());
}

void frmMain::FlashTick() {
    if (state_.curTeam == NoTeam) {
        return;
    }
    QLabel* rest = lblRest_[state_.curTeam];
    SetFittedText(rest, rest->text().isEmpty() ? FlashDot : QString());
    rest->repaint();
}

// Selecting another team while one flashes keeps the blink's rhythm: the timer runs on, and only
// a flash that starts afresh shows its first dot a whole interval after the click.
void frmMain::SetFlash(bool on) {
    if (on) {
        if (!tmrFlash_.isActive()) {
            tmrFlash_.start();
        }
    } else {
        tmrFlash_.stop();
    }
}

QPushButton* frmMain::ButtonOf(Button button) const {
    switch (button) {
        case Button::OK:
            return cmdOK_;
        case Button::No:
            return cmdNo_;
        case Button::Thru:
            return cmdThru_;
        case Button::Cancel:
            return cmdCancel_;
        case Button::Adjust:
            return cmdAdjust_;
        default:
            return cmdPush_[static_cast<int>(button) - static_cast<int>(Button::Push0)];
    }
}

void frmMain::SetEnabled(Button button, bool enabled) {
    ButtonOf(button)->setEnabled(enabled);
}

void frmMain::BusStep(int16_t /*team*/) {
    sounds_.Play(Sound::Step);
}

// A message that is heard by its own sound opens without the system beep; with the sounds off or
// muted it beeps as it always has.
void frmMain::ShowMessage(Message message, const QString& caption, const QString& text) {
    state_.messageCaption = caption;
    state_.messageText = text;
    const bool ownSound = sounds_.Audible();
    sounds_.Play(SoundOf(message));
    frmDlg dialog(state_, this, !ownSound);
    dialog.exec();
}

void frmMain::ShowDice() {
    frmDice dice(state_, random_, this, sounds_);
    dice.exec();
}

void frmMain::ShowCard() {
    frmCard card(state_, random_, this, sounds_);
    card.exec();
}

void frmMain::ShowAdjust() {
    frmAdjust adjust(state_, messageBoxes_, this);
    adjust.exec();
}

void frmMain::ShowWarning(const QString& caption, const QString& text) {
    messageBoxes_.Warn(this, caption, text);
}

// Someone who started the game from the desktop menu learns where its files are looked for.
void frmMain::ReportStartupFailure(const QString& text) {
    messageBoxes_.ReportFailure(this, text + QStringLiteral("\n\nフォルダ: ") +
                                          QDir::toNativeSeparators(folder_.absolutePath()));
}

QString frmMain::Caption() {
    return QStringLiteral("Zentorra Ver" ZENTORRA_VERSION);
}

void frmMain::ShowBackupStatus(const BackupStatus& status) {
    setWindowTitle(status.failing ? Caption() + QStringLiteral("　［バックアップ未保存］")
                                  : Caption());
    lblBackup_->setVisible(status.failing);
    UpdateConsole();
}

// Closing the board ends the game: only after the quiz master confirms, and then a game that
// ended normally is not offered for restoring at the next start.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!messageBoxes_.ConfirmExit(this)) {
        event->ignore();
        return;
    }
    game_.OnExitConfirmed();
    event->accept();
}

}  // namespace zentorra::screens
