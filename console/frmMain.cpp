#include "console/frmMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>

#include "console/ConsolePanel.h"
#include "start/ZentorraVersion.h"
#include "windows/ModalWindow.h"
#include "windows/frmAdjust.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"
#include "windows/frmResult.h"

namespace zentorra::screens {

namespace {

// The window's caption; while the backup cannot be written a mark follows it.
QString Caption() {
    return QStringLiteral("Zentorra Ver" ZENTORRA_VERSION);
}

// The sounds in the title, where they differ from a run's usual full volume: "消音中" or
// "音量 70%".
QString SoundInTitle(const SoundLevel& level) {
    if (level.off) {
        return {};
    }
    if (level.muted) {
        return QStringLiteral("消音中");
    }
    return level.volume < 1.0 ? VolumeText(level) : QString();
}

// A part of a widget in desktop coordinates.
QRect GlobalRect(const QWidget& widget, const QRect& part) {
    return {widget.mapToGlobal(part.topLeft()), part.size()};
}

}  // namespace

frmMain::frmMain(const GameState& state, RandomSource& random, MessageBoxes& messageBoxes,
                 const QDir& folder, Sounds& sounds)
    : random_(random),
      messageBoxes_(messageBoxes),
      sounds_(sounds),
      board_(new BoardView(state, this)),
      marks_(new ConsoleMarks(*board_, this)),
      scaling_(new BoardScaling(
          *this, *board_, [this]() -> QWidget* { return HasConsole() ? console_ : nullptr; })),
      keys_(new BoardKeys(*this, *board_, folder,
                          {[this](int16_t team) { TeamKeyPressed(team); },
                           [this] { game_->OnUndo(); }, [this] { scaling_->ToggleFullScreen(); },
                           [this](int quarters) { scaling_->StepScale(quarters); },
                           [this] { scaling_->ResetScale(); }, [this] { ToggleMute(); },
                           [this](int steps) { StepVolume(steps); }, [this] { ToggleResults(); },
                           [this] { ToggleResultsOnStage(); }},
                          [this] { return RoomForHelp(); })) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    ShowSoundLevel();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void frmMain::Play(Game& game) {
    game_ = &game;
    ConnectButtons();
    game.ListenToSteps([this](const StepNotice& /*notice*/) { UpdateConsole(); });
}

void frmMain::ConnectButtons() {
    for (int16_t team = 0; team < TeamCount; ++team) {
        connect(board_->ButtonOf(PushButton(team)), &QPushButton::clicked, this, [this, team] {
            sounds_.Play(BuzzOf(team));
            game_->OnTeamButton(team);
        });
    }
    connect(board_->ButtonOf(Button::OK), &QPushButton::clicked, this,
            [this] { game_->OnCorrectAnswer(); });
    connect(board_->ButtonOf(Button::No), &QPushButton::clicked, this, [this] {
        sounds_.Play(Sound::WrongAnswer);
        game_->OnWrongAnswer();
    });
    connect(board_->ButtonOf(Button::Thru), &QPushButton::clicked, this,
            [this] { game_->OnThru(); });
    connect(board_->ButtonOf(Button::Cancel), &QPushButton::clicked, this,
            [this] { game_->OnCancel(); });
    connect(board_->ButtonOf(Button::Adjust), &QPushButton::clicked, this,
            [this] { game_->OnAdjust(); });
}

// The console and the results follow every step once the rules have recorded it.
void frmMain::UpdateConsole() {
    if (results_ != nullptr && results_->isVisible()) {
        results_->Update();
    }
    UpdateTitle();
    if (!HasConsole()) {
        return;
    }
    const UndoStep* last = game_->LastStep();
    console_->ShowLastStep(last != nullptr ? Describe(*last, game_->Record().teamNames) : QString(),
                           game_->CanUndo());
    console_->ShowBackup(game_->BackupState());
    console_->ShowRecord(game_->RecordState());
    console_->SetTeamNames(game_->Record().teamNames);
    console_->ShowBuzzes(game_->Buzzes());
}

void frmMain::ToggleMute() {
    sounds_.ToggleMute();
    ShowSoundLevel();
}

void frmMain::StepVolume(int steps) {
    sounds_.SetVolume(SteppedVolume(sounds_.Level(), steps));
    ShowSoundLevel();
}

// The sounds as set are seen where only the quiz master looks: the title, the mark over the board
// and the console's line; the stage never shows them.
void frmMain::ShowSoundLevel() {
    const SoundLevel level = sounds_.Level();
    UpdateTitle();
    marks_->ShowMuteNote(!level.off && level.muted);
    if (HasConsole()) {
        console_->ShowSound(level);
    }
}

// A buzz-in from the keys: with no team selected it selects the team and its tone sounds; while a
// team is selected the rules only note it, and nothing is heard.
void frmMain::TeamKeyPressed(int16_t team) {
    if (game_->OnTeamKey(team)) {
        sounds_.Play(BuzzOf(team));
    }
}

bool frmMain::HasConsole() const {
    return console_ != nullptr && !console_->isHidden();
}

void frmMain::ShowConsole(const QString& stage, QScreen* stageScreen) {
    if (console_ == nullptr) {
        console_ = new ConsolePanel(keys_->Help(), this);
    }
    stageScreen_ = stageScreen;
    console_->ShowStage(stage);
    console_->ShowSound(sounds_.Level());
    console_->show();
    UpdateConsole();
    scaling_->RelayOut();
    // The stage may have come onto the screen the help stands on.
    keys_->FollowBoard();
}

void frmMain::HideConsole() {
    stageScreen_ = nullptr;
    if (HasConsole()) {
        console_->hide();
        scaling_->RelayOut();
    }
    UpdateTitle();
    keys_->FollowBoard();
}

void frmMain::BusStep(int16_t /*team*/) {
    sounds_.Play(Sound::Step);
}

// Every message sounds the system beep as its dialog loads; the game's own sound for the moment,
// when the sounds are on, goes with it.
void frmMain::ShowMessage(Message message, const QString& caption, const QString& text) {
    sounds_.Play(SoundOf(message));
    frmDlg dialog(caption, text, this, [this] { messageBoxes_.Beep(); });
    dialog.exec();
}

int16_t frmMain::ShowDice(const DieToRoll& die) {
    frmDice dice(die, random_, this, sounds_);
    dice.exec();
    return dice.Face();
}

Card frmMain::ShowCard(const CardsToDraw& cards) {
    frmCard card(game_->State(), cards, random_, this, sounds_);
    card.exec();
    return card.Drawn();
}

std::optional<Adjustment> frmMain::ShowAdjust() {
    frmAdjust adjust(game_->State(), messageBoxes_, this);
    if (adjust.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return adjust.Values();
}

void frmMain::ShowWarning(const QString& caption, const QString& text) {
    messageBoxes_.Warn(this, caption, text);
}

// Someone who started the game from the desktop menu learns where its files are looked for.
// The folder the game read is named at the end, unless the message names it already (a missing
// file says where to put it): said twice, the folder reads as two places.
void frmMain::ReportStartupFailure(const QString& text) {
    const QString folder = QDir::toNativeSeparators(game_->Folder().absolutePath());
    messageBoxes_.ReportFailure(this, text.contains(QStringLiteral("「%1」").arg(folder))
                                          ? text
                                          : text + QStringLiteral("\n\nフォルダー: ") + folder);
}

void frmMain::ShowBackupStatus(const BackupStatus& status) {
    UpdateTitle();
    marks_->ShowBackupNote(status.failing);
    if (HasConsole()) {
        console_->ShowBackup(status);
    }
}

void frmMain::ShowRecordStatus(const RecordStatus& status) {
    UpdateTitle();
    if (HasConsole()) {
        console_->ShowRecord(status);
    }
}

void frmMain::UpdateTitle() {
    if (game_ == nullptr) {
        return;  // not playing yet: the caption alone
    }
    QString title = Caption();
    if (game_ != nullptr && game_->BackupState().failing) {
        title += QStringLiteral("　［バックアップ未保存］");
    }
    if (game_ != nullptr && game_->RecordState().failing) {
        title += QStringLiteral("　［記録未保存］");
    }
    if (const QString sound = SoundInTitle(sounds_.Level()); !sound.isEmpty()) {
        title += QStringLiteral("　［%1］").arg(sound);
    }
    // Without a console the later buzzes are told in the title, which the stage never shows.
    const BuzzRecord& buzzes = game_->Buzzes();
    if (!HasConsole() && (!buzzes.later.empty() || buzzes.moreLater > 0)) {
        title += QStringLiteral("　［") + LaterKeysText(buzzes, game_->Record().teamNames) +
                 QStringLiteral("］");
    }
    setWindowTitle(title);
}

void frmMain::ShowResults() {
    if (results_ == nullptr || !results_->isVisible()) {
        ToggleResults();
    } else {
        results_->Update();
    }
    results_->SetShownOnStage(true);
}

// The results stand over the board; the board keeps the keyboard, so that its keys (R among
// them) go on working. The room sees them on the stage once the race is over; the standings of
// a race still on stay with the quiz master until shown on purpose.
void frmMain::ToggleResults() {
    if (results_ == nullptr) {
        results_ = new frmResult({[this]() -> const RecordedGame& { return game_->Record(); },
                                  [this] { return RecordPath(); }},
                                 messageBoxes_, this);
    }
    if (results_->isVisible()) {
        results_->close();
        return;
    }
    results_->Update();
    results_->SetShownOnStage(results_->Shown().raceOver);
    results_->show();
    activateWindow();
}

// Shows the results to the room, opening them first if they are closed, or takes them off the
// stage and leaves them on the console.
void frmMain::ToggleResultsOnStage() {
    if (results_ == nullptr || !results_->isVisible()) {
        ToggleResults();
        results_->SetShownOnStage(true);
        return;
    }
    results_->ToggleStage();
}

QString frmMain::RecordPath() const {
    return game_->RecordState().path;
}

// The board view and the console's live values, each with the window's frame around it (in full
// screen there is none); the stage's screen is left out.
HelpRoom frmMain::RoomForHelp() const {
    HelpRoom room;
    room.frame = FrameMargins(frameGeometry(), geometry());
    room.kept.append(GlobalRect(*board_, board_->rect()).marginsAdded(room.frame));
    if (HasConsole()) {
        QRect live = console_->rect();
        live.setBottom(console_->FreeForHelp().top() - 1);
        room.kept.append(GlobalRect(*console_, live).marginsAdded(room.frame));
    }
    room.beside = frameGeometry().topRight() + QPoint(1, 0);
    const QScreen* home = screen();
    if (home != nullptr) {
        room.screens.append(home->availableGeometry());
    }
    for (const QScreen* other : QGuiApplication::screens()) {
        if (other != home && other != stageScreen_) {
            room.screens.append(other->availableGeometry());
        }
    }
    return room;
}

// Closing the board ends the game: only after the quiz master confirms, and then a game that
// ended normally is not offered for restoring at the next start.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!messageBoxes_.ConfirmExit(this)) {
        event->ignore();
        return;
    }
    game_->OnExitConfirmed();
    event->accept();
}

}  // namespace zentorra::screens
