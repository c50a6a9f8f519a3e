#pragma once

#include <QDir>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "board/BoardView.h"
#include "console/BoardKeys.h"
#include "console/BoardScaling.h"
#include "console/ConsoleMarks.h"
#include "console/KeyStamps.h"
#include "console/PhoneDesk.h"
#include "rules/Game.h"
#include "rules/PressCollector.h"
#include "rules/RandomSource.h"
#include "rules/Screen.h"
#include "sound/Sounds.h"
#include "state/GameState.h"
#include "windows/BuzzerKeys.h"
#include "windows/KeyHelp.h"
#include "windows/MessageBoxes.h"

namespace zentorra::screens {

class ConsolePanel;
class frmBuzzerCheck;
class frmJoinCode;
class frmResult;

// The board's window, the quiz master's console: it owns the board view that shows the game
// (BoardView), delivers the clicks of the board's buttons and keys to the rules it plays, and
// carries out their screen operations: the drawing by the board view, the rest by opening the modal
// windows and message boxes. It keeps the window's scale and full screen (BoardScaling), the keys
// and the help (BoardKeys), the quiz master's marks over the board (ConsoleMarks), and the console
// panel beside the board while a stage shows the board to the room. It makes the moments of the
// game heard, and M mutes them. It opens the results window when the race is over, on the console
// and the stage, and on R, on the console alone while the race is on; S shows them to the room.
class frmMain final : public QWidget, public Screen {
    Q_OBJECT
  public:
    // The window reads the state only; the rules that write it are handed over by Play.
    frmMain(const GameState& state, RandomSource& random, MessageBoxes& messageBoxes,
            const QDir& folder, Sounds& sounds = Silence());

    // The rules this window draws for and delivers the clicks to, from now on. The window is
    // their screen; whoever made both wires them with this call, before the first Load.
    void Play(Game& game);
    // Runs the start-up of the board; false when the game cannot start (already reported).
    bool Load() { return game_->Load(); }
    // The board as the room sees it: everything but the window around it and the console panel.
    BoardView& Board() const { return *board_; }
    // The window's scale and full screen.
    BoardScaling& Scaling() const { return *scaling_; }
    // Every key of the board and of its windows, as they are bound.
    const QList<KeyHelp>& KeysHelp() const { return keys_->Help(); }
    // How the writing of the backup stands.
    const BackupStatus& BackupState() const { return game_->BackupState(); }
    const RecordStatus& RecordState() const { return game_->RecordState(); }

    // Turns the window into the quiz master's console while a stage shows the board to the room:
    // a panel beside the board tells where the stage is (stage, on stageScreen), the last closed
    // step, what Ctrl+Z would take back, the backup's state and the keys. The window grows by the
    // panel.
    void ShowConsole(const QString& stage, QScreen* stageScreen);
    // Returns to the board alone, as with one screen.
    void HideConsole();
    // True while the console panel stands beside the board.
    bool HasConsole() const;

    // The rules' screen: drawing by the board view, windows opened here.
    void RefreshTeams() override { board_->RefreshTeams(); }
    void DrawRoad(int16_t team) override { board_->DrawRoad(team); }
    void DrawBuses() override { board_->DrawBuses(); }
    void BusStep(int16_t team) override;
    void FillStopColors() override { board_->FillStopColors(); }
    void ShowMessage(Message message, const QString& caption, const QString& text) override;
    int16_t ShowDice(const DieToRoll& die) override;
    Card ShowCard(const CardsToDraw& cards) override;
    std::optional<Adjustment> ShowAdjust() override;
    void SetFlash(bool on) override { board_->SetFlash(on); }
    void SetEnabled(Button button, bool enabled) override { board_->SetEnabled(button, enabled); }
    bool AskRestore(const QString& details) override {
        return messageBoxes_.AskRestore(this, details);
    }
    bool ConfirmUndo(const QString& text) override { return messageBoxes_.ConfirmUndo(this, text); }
    void ShowWarning(const QString& caption, const QString& text) override;
    void ReportStartupFailure(const QString& text) override;
    // While the backup cannot be written, the window title says so; otherwise it is the plain
    // caption. The console's line of the backup, and of the record, follows every write at once.
    void ShowBackupStatus(const BackupStatus& status) override;
    void ShowRecordStatus(const RecordStatus& status) override;
    // The race is over: the results open, on the console and on the stage, without waiting.
    void ShowResults() override;

    // Opens the results window as the record stands, or closes it (the board's R key); opened
    // while the race is on, it stands on the console alone.
    void ToggleResults();
    // Puts the results on the stage for the room, opening them if they are closed, or takes them
    // off the stage (the board's S key).
    void ToggleResultsOnStage();
    // The results window once it has been opened, else nullptr.
    frmResult* Results() const { return results_; }
    // Where the game's record is written; the report is saved beside it.
    QString RecordPath() const;
    // Where the help may stand now: what of the board it must leave uncovered, and the screens
    // other than the stage's.
    HelpRoom RoomForHelp() const;

    // A team's buzz from a key or a phone, pressed at buzz.atMs on the game clock. It is held for
    // the collection window, so that a press made earlier that is still on its way wins; with
    // no phone joined a key goes to the rules at once. While the buzzer check is open it goes
    // there and not to the game.
    void Buzz(const BuzzIn& buzz);
    // The teams' phones, from now on: their presses, their states after every step, the
    // console's lines of them. switched hears each time the quiz master turns them on or off,
    // to keep it for the next runs.
    void UsePhones(PhoneDesk& desk, int preferredPort, std::function<void(bool on)> switched);
    PhoneDesk* Phones() const { return phones_; }
    // Turns the phones on or off (the board's P key).
    void TogglePhones();
    // Puts the QR code of the join address large on the stage, or takes it off (Q).
    void ToggleJoinCode();
    // The join code's window while it is open, else nullptr.
    frmJoinCode* JoinCode() const;
    // Opens the buzzer check (Ctrl+B); nothing pressed reaches the game while it is open.
    void OpenBuzzerCheck();
    frmBuzzerCheck* BuzzerCheck() const;
    // The team keys, with those taught for buzzer boxes; taught hears each key taught, to keep
    // it.
    BuzzerKeys& TeamKeys() { return buzzerKeys_; }
    void OnKeysTaught(std::function<void(const BuzzerKeySettings&)> taught) {
        keysTaught_ = std::move(taught);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectButtons();
    void TeamKeyPressed(int16_t team, quint64 eventTimestamp);
    // Hands the presses held, in the order they were pressed, to the rules.
    void HandOnPresses();
    // Tells the phones what to show and the console how they stand.
    void UpdatePhones();
    void ShowPhonesOnConsole();
    // Shows the game as the step just finished left it on the console and in the results.
    void UpdateConsole();
    // The caption with the notes of what cannot be written.
    void UpdateTitle();

    RandomSource& random_;
    MessageBoxes& messageBoxes_;
    Sounds& sounds_;
    Game* game_ = nullptr;
    BuzzerKeys buzzerKeys_;
    std::function<void(const BuzzerKeySettings&)> keysTaught_;
    KeyStamps keyStamps_;
    PhoneDesk* phones_ = nullptr;
    std::function<void(bool on)> phonesSwitched_;
    int phonesPort_ = 0;
    PressCollector collector_;
    QTimer collectTimer_;
    QPointer<frmBuzzerCheck> check_;
    QPointer<frmJoinCode> joinCode_;
    BoardView* board_;
    ConsoleMarks* marks_;
    ConsolePanel* console_ = nullptr;
    BoardScaling* scaling_;
    BoardKeys* keys_;
    frmResult* results_ = nullptr;
    QPointer<QScreen> stageScreen_;
};

}  // namespace zentorra::screens
