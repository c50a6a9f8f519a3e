#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "board/BoardView.h"
#include "windows/BuzzerKeys.h"
#include "windows/HelpPlacement.h"
#include "windows/KeyHelp.h"

namespace zentorra::screens {

class frmHelp;

// What the keys of the window do besides pressing the board's buttons.
struct WindowActions {
    // A team's key, as a buzzer system sends it, while the team's button is enabled, with the
    // key event's own time (on the window system's clock; 0 when it has none).
    std::function<void(int16_t team, quint64 eventTimestamp)> teamKey;
    std::function<void()> undo;
    std::function<void()> toggleFullScreen;
    std::function<void(int quarters)> stepScale;
    std::function<void()> resetScale;
    std::function<void()> toggleMute;
    std::function<void()> toggleResults;
    std::function<void()> toggleResultsOnStage;
    // The teams' phones: on or off, the join code on the stage, the buzzer check.
    std::function<void()> togglePhones;
    std::function<void()> toggleJoinCode;
    std::function<void()> openBuzzerCheck;
};

// The quiz master's keys on the board's window, and the help that lists them (F1).
class BoardKeys final : public QObject {
    Q_OBJECT
  public:
    // helpRoom tells where the help may stand at the moment it is asked.
    // The team keys are those of buzzerKeys, which may be taught more while the board is open.
    BoardKeys(QWidget& window, BoardView& board, const QDir& folder, const BuzzerKeys& buzzerKeys,
              WindowActions actions, std::function<HelpRoom()> helpRoom);

    // Every key of the board and of its windows, as they are bound.
    const QList<KeyHelp>& Help() const { return keyHelp_; }
    // Opens the help window beside the board's window, or closes it.
    void ToggleHelp();
    // Places the help afresh while it is open, after the board's window or the screens changed.
    void FollowBoard();
    // Whether a key does something on the board: a buzzer taught it would do both.
    bool IsBoardKey(QKeyCombination key) const;

  protected:
    // The help follows the board's window as it moves or changes its size; the team keys are
    // taken here, with their events' times.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether a key pressed now is the board's: its window or the help beside it has the
    // keyboard, and no modal window is open.
    bool BoardHasTheKeyboard(const QObject* receiver) const;
    bool TakeTeamKey(const QKeyEvent& key);
    void ConnectKeys(BoardView& board);
    static void ClickIfEnabled(QPushButton* button);

    QWidget& window_;
    QDir folder_;
    const BuzzerKeys& buzzerKeys_;
    std::array<QPushButton*, TeamCount> teamButtons_{};
    // Every key sequence bound on the board besides the team keys.
    QList<QKeySequence> boundKeys_;
    WindowActions actions_;
    std::function<HelpRoom()> helpRoom_;
    QList<KeyHelp> keyHelp_;
    QPointer<frmHelp> help_;
};

}  // namespace zentorra::screens
