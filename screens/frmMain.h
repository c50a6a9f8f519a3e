#pragma once

#include <QDir>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>

#include "Controls.h"
#include "Game.h"
#include "GameState.h"
#include "MessageBoxes.h"
#include "RandomSource.h"
#include "Screen.h"
#include "Sounds.h"

namespace zentorra::screens {

class ConsolePanel;
class frmHelp;

// A key of the board or of its windows, as the help lists it.
struct KeyHelp {
    QString keys;
    QString action;
};

// The main board: the question number, the mini-map, the four team panels with their road strips
// and buses, and the quiz master's buttons. It owns the rules of the game, delivers the clicks of
// its buttons to them, and carries out their screen operations, opening the modal windows. It
// makes the moments of the game heard through sounds, and M mutes them.
class frmMain final : public QWidget, public Screen {
    Q_OBJECT
  public:
    frmMain(GameState& state, RandomSource& random, MessageBoxes& messageBoxes, const QDir& folder,
            Sounds& sounds = Silence());

    // Runs the start-up of the board; false when the game cannot start (already reported).
    bool Load() { return game_.Load(); }
    // Centres the window on its screen.
    void CentreOnScreen();

    void RefreshTeams() override;
    void DrawRoad(int16_t team) override;
    void DrawBuses() override;
    void BusStep(int16_t team) override;
    void FillStopColors() override;
    void ShowMessage(Message message, const QString& caption, const QString& text) override;
    void ShowDice() override;
    void ShowCard() override;
    void ShowAdjust() override;
    void SetFlash(bool on) override;
    void SetEnabled(Button button, bool enabled) override;
    bool AskRestore(const QString& details) override {
        return messageBoxes_.AskRestore(this, details);
    }
    bool ConfirmUndo(const QString& text) override { return messageBoxes_.ConfirmUndo(this, text); }
    void ShowWarning(const QString& caption, const QString& text) override;
    void ReportStartupFailure(const QString& text) override;
    // While the backup cannot be written, the window title says so; otherwise it is the plain
    // caption.
    void ShowBackupStatus(const BackupStatus& status) override;
    // How the writing of the backup stands.
    const BackupStatus& BackupState() const { return game_.BackupState(); }

    // One tick of the flash timer: the selected team's rest label blinks "●".
    void FlashTick();

    // Draws the board at another scale: 1 is its designed size. In a window the window follows;
    // full screen keeps its size and the board stays centred.
    void SetScale(double scale);
    // Steps the windowed scale up or down by a quarter, between 1 and 4 and no larger than fits
    // the window's screen; the window is kept on the screen.
    void StepScale(int quarters);
    // Returns the window to the designed size.
    void ResetScale();
    // Fills the screen with the board, scaled to fit, or returns to the window.
    void ToggleFullScreen();
    bool IsFullScreen() const { return fullScreen_; }
    // The scale of the window, kept while the board is full screen.
    double WindowedScale() const { return windowedScale_; }
    // Shows the board for the first time: at a windowed scale, made to fit the screen, centred,
    // and full screen when asked.
    void ShowAs(double windowedScale, bool fullScreen);

    // Opens the help window beside the board, or closes it.
    void ToggleHelp();
    // Every key of the board and of its windows, as they are bound.
    const QList<KeyHelp>& KeysHelp() const { return keyHelp_; }
    // The folder the game reads its course and cards from and keeps its backup in.
    const QDir& Folder() const { return folder_; }

    // The board as the room sees it: everything but the window around it and the console panel.
    QWidget* AudienceBoard() const { return canvas_; }
    // The controls on the board that are for the quiz master only (the backup note); the stage
    // leaves them out.
    QList<QWidget*> ConsoleOnlyControls() const { return {lblBackup_}; }
    // Turns the window into the quiz master's console while a stage shows the board to the room:
    // a panel beside the board tells where the stage is (stage), the last closed step, what
    // Ctrl+Z would take back, the backup's state and the keys. The window grows by the panel.
    void ShowConsole(const QString& stage);
    // Returns to the board alone, as with one screen.
    void HideConsole();
    // True while the console panel stands beside the board.
    bool HasConsole() const;

    // The first stop shown in each panel's road strip.
    int16_t ViewStart(int team) const { return viewStart_[team]; }

  signals:
    // The scale of the window or the full screen changed at the quiz master's request.
    void DisplayChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The window's caption; while the backup cannot be written a mark follows it.
    static QString Caption();

    void BuildWindow();
    void BuildHeader();
    void BuildPanel(int team);
    void BuildRoadStrip(int team, QWidget* panel);
    void BuildButtonRow();
    void ConnectButtons();
    void ConnectKeys();
    void ClickIfEnabled(QPushButton* button);
    void TeamKeyPressed(int16_t team);
    void PlaceMarker(int team);
    void FitToScreen();
    // The window's designed width in twips: the board, and the console panel while it is shown.
    int WindowWidth() const;
    // Places the board, and the console panel beside it, in the window at the current scale.
    void PlaceBoard();
    void RelayOut();
    void UpdateConsole();
    void SetWindowedScale(double scale);
    double LargestScaleOnScreen() const;
    void KeepOnScreen();
    QPushButton* ButtonOf(Button button) const;

    GameState& state_;
    RandomSource& random_;
    MessageBoxes& messageBoxes_;
    QDir folder_;
    Sounds& sounds_;
    Game game_;

    QWidget* canvas_ = nullptr;
    QLabel* lblQcount_ = nullptr;
    QLabel* lblBackup_ = nullptr;
    std::array<QLabel*, TeamCount> imgMap_{};
    std::array<QWidget*, TeamCount> picTeam_{};
    std::array<QPushButton*, TeamCount> cmdPush_{};
    std::array<QLabel*, TeamCount> lblRank_{};
    std::array<QLabel*, TeamCount> lblRest_{};
    std::array<QLabel*, TeamCount> lblStatus_{};
    std::array<QLabel*, TeamCount> lblGold_{};
    std::array<QLabel*, TeamCount> lblNow_{};
    // Road strips and buses, indexed slot × 4 + panel and bus × 4 + panel.
    std::array<FilledRect*, 13 * TeamCount> shpRoad_{};
    std::array<QLabel*, 13 * TeamCount> lblCname_{};
    std::array<QLabel*, TeamCount * TeamCount> imgBus_{};
    QPushButton* cmdThru_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdNo_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdAdjust_ = nullptr;
    QTimer tmrFlash_;

    bool fullScreen_ = false;
    double windowedScale_ = 1.0;
    QList<KeyHelp> keyHelp_;
    QPointer<frmHelp> help_;
    ConsolePanel* console_ = nullptr;

    std::array<int16_t, TeamCount> viewStart_{};
    std::array<uint32_t, 6> stopColor_{};
};

}  // namespace zentorra::screens
