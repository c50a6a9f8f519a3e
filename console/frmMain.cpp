#include "console/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>

#include "console/ConsolePanel.h"
#include "start/ZentorraVersion.h"
#include "windows/ModalWindow.h"
#include "windows/frmAdjust.h"
#include "windows/frmBuzzerCheck.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"
#include "windows/frmJoinCode.h"
#include "windows/frmResult.h"

namespace zentorra::screens {

namespace {

// How often presses held wait again for a window of the game to close.
constexpr int WaitForWindowMs = 50;

// The window's caption; while the backup cannot be written a mark follows it.
QString Caption() {
    return QStringLiteral("Zentorra Ver" ZENTORRA_VERSION);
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
      collector_([this] {
          return phones_ != nullptr && phones_->IsOn() ? phones_->CollectionWindowMs() : qint64{0};
      }),
      board_(new BoardView(state, this)),
      marks_(new ConsoleMarks(*board_, this)),
      scaling_(new BoardScaling(
          *this, *board_, [this]() -> QWidget* { return HasConsole() ? console_ : nullptr; })),
      keys_(new BoardKeys(
          *this, *board_, folder, buzzerKeys_,
          {[this](int16_t team, quint64 timestamp) { TeamKeyPressed(team, timestamp); },
           [this] { game_->OnUndo(); }, [this] { scaling_->ToggleFullScreen(); },
           [this](int quarters) { scaling_->StepScale(quarters); },
           [this] { scaling_->ResetScale(); }, [this] { sounds_.ToggleMute(); },
           [this] { ToggleResults(); }, [this] { ToggleResultsOnStage(); },
           [this] { TogglePhones(); }, [this] { ToggleJoinCode(); }, [this] { OpenBuzzerCheck(); }},
          [this] { return RoomForHelp(); })) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    setWindowTitle(Caption());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    collectTimer_.setSingleShot(true);
    collectTimer_.setTimerType(Qt::PreciseTimer);
    connect(&collectTimer_, &QTimer::timeout, this, &frmMain::HandOnPresses);
}

void frmMain::Play(Game& game) {
    game_ = &game;
    ConnectButtons();
    game.ListenToSteps([this](const StepNotice& /*notice*/) {
        UpdateConsole();
        UpdatePhones();
    });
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
    ShowPhonesOnConsole();
}

// A buzz-in from the keys, stamped with when the key was pressed on the game's clock.
void frmMain::TeamKeyPressed(int16_t team, quint64 eventTimestamp) {
    const qint64 now = game_->GameClock()();
    Buzz({team, keyStamps_.Stamp(eventTimestamp, now), BuzzSource::Key});
}

// A window of the game open (the dice, a message, the adjustment) has the rules in the middle of
// a step: a phone's press then is ignored, as a key is, which cannot reach the board.
void frmMain::Buzz(const BuzzIn& buzz) {
    if (check_ != nullptr && check_->isVisible()) {
        check_->ShowPress(buzz.team, buzz.source);
        return;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    const qint64 now = game_->GameClock()();
    collector_.Offer(buzz, now);
    const qint64 due = collector_.DueAtMs().value_or(now);
    if (due <= now) {
        HandOnPresses();
    } else if (!collectTimer_.isActive()) {
        collectTimer_.start(static_cast<int>(due - now));
    }
}

// With no team selected the first eligible press selects its team and its tone sounds; the
// later ones the rules only note, and nothing is heard.
// Presses held when a window of the game opened wait for it to close.
void frmMain::HandOnPresses() {
    collectTimer_.stop();
    if (QApplication::activeModalWidget() != nullptr) {
        collectTimer_.start(WaitForWindowMs);
        return;
    }
    for (const BuzzIn& buzz : collector_.TakeInPressOrder()) {
        if (game_->OnTeamBuzz(buzz)) {
            sounds_.Play(BuzzOf(buzz.team));
        }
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
void frmMain::ReportStartupFailure(const QString& text) {
    messageBoxes_.ReportFailure(this, text + QStringLiteral("\n\nフォルダー: ") +
                                          QDir::toNativeSeparators(game_->Folder().absolutePath()));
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
    QString title = Caption();
    if (game_->BackupState().failing) {
        title += QStringLiteral("　［バックアップ未保存］");
    }
    if (game_->RecordState().failing) {
        title += QStringLiteral("　［記録未保存］");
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

void frmMain::UsePhones(PhoneDesk& desk, int preferredPort, std::function<void(bool on)> switched) {
    phones_ = &desk;
    phonesPort_ = preferredPort;
    phonesSwitched_ = std::move(switched);
    connect(&desk, &PhoneDesk::Pressed, this,
            [this](int16_t team, qint64 pressedAtMs, quint64 /*phone*/) {
                Buzz({team, pressedAtMs, BuzzSource::Phone});
            });
    connect(&desk, &PhoneDesk::Changed, this, [this] {
        ShowPhonesOnConsole();
        if (check_ != nullptr) {
            check_->RefreshPhones();
        }
        if (joinCode_ != nullptr) {
            joinCode_->SetAddress(phones_->JoinAddress());
        }
    });
    UpdatePhones();
}

void frmMain::TogglePhones() {
    if (phones_ == nullptr) {
        return;
    }
    if (phones_->IsOn()) {
        phones_->TurnOff();
        if (joinCode_ != nullptr) {
            joinCode_->close();
        }
    } else {
        phones_->TurnOn(phonesPort_);
    }
    if (phonesSwitched_) {
        phonesSwitched_(phones_->IsOn());
    }
    UpdatePhones();
}

void frmMain::ToggleJoinCode() {
    if (joinCode_ != nullptr && joinCode_->isVisible()) {
        joinCode_->close();
        return;
    }
    if (phones_ == nullptr || !phones_->IsOn()) {
        return;
    }
    if (joinCode_ == nullptr) {
        joinCode_ = new frmJoinCode(this);
    }
    joinCode_->SetAddress(phones_->JoinAddress());
    joinCode_->show();
    // The board keeps the keyboard, so that the keys go on working with the code shown.
    activateWindow();
}

frmJoinCode* frmMain::JoinCode() const {
    return joinCode_ != nullptr && joinCode_->isVisible() ? joinCode_.data() : nullptr;
}

void frmMain::OpenBuzzerCheck() {
    if (check_ != nullptr && check_->isVisible()) {
        return;
    }
    frmBuzzerCheck::Desk desk;
    desk.isBoardKey = [this](QKeyCombination key) { return keys_->IsBoardKey(key); };
    desk.taught = [this](const BuzzerKeySettings& keys) {
        if (keysTaught_) {
            keysTaught_(keys);
        }
    };
    desk.phones = [this] {
        std::vector<frmBuzzerCheck::PhoneRow> rows;
        if (phones_ != nullptr) {
            for (const PhoneOnDesk& phone : phones_->Phones()) {
                rows.push_back({phone.id, phone.team, LinkInWords(phone)});
            }
        }
        return rows;
    };
    desk.removePhone = [this](quint64 phone) {
        if (phones_ != nullptr) {
            phones_->Remove(phone);
        }
    };
    delete check_;
    check_ = new frmBuzzerCheck(buzzerKeys_, game_->Record().teamNames, std::move(desk), this);
    check_->setAttribute(Qt::WA_DeleteOnClose);
    connect(check_, &QDialog::finished, this, [this] { UpdatePhones(); });
    check_->open();
    UpdatePhones();
}

frmBuzzerCheck* frmMain::BuzzerCheck() const {
    return check_ != nullptr && check_->isVisible() ? check_.data() : nullptr;
}

void frmMain::UpdatePhones() {
    if (phones_ == nullptr || game_ == nullptr) {
        return;
    }
    phones_->SetTeamNames(game_->Record().teamNames);
    phones_->ShowTeams(BuzzerCheck() != nullptr ? TeamsChecking()
                                                : TeamsOnPhones(game_->State(), game_->Buzzes()));
    ShowPhonesOnConsole();
}

void frmMain::ShowPhonesOnConsole() {
    if (console_ != nullptr && phones_ != nullptr) {
        console_->ShowPhones(phones_->IsOn(), phones_->JoinAddress(), phones_->Problem(),
                             phones_->Phones());
    }
}

}  // namespace zentorra::screens
