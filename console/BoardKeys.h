#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "board/BoardView.h"
#include "windows/HelpPlacement.h"
#include "windows/KeyHelp.h"

namespace zentorra::screens {

class frmHelp;

// What the keys of the window do besides pressing the board's buttons.
struct WindowActions {
    // A team's key, as a buzzer system sends it, while the team's button is enabled.
    std::function<void(int16_t team)> teamKey;
    std::function<void()> undo;
    std::function<void()> toggleFullScreen;
    std::function<void(int quarters)> stepScale;
    std::function<void()> resetScale;
    std::function<void()> toggleMute;
    // A step of the volume up (+1) or down (-1).
    std::function<void(int steps)> stepVolume;
    std::function<void()> toggleResults;
    std::function<void()> toggleResultsOnStage;
};

// The quiz master's keys on the board's window, and the help that lists them (F1).
class BoardKeys final : public QObject {
    Q_OBJECT
  public:
    // helpRoom tells where the help may stand at the moment it is asked.
    BoardKeys(QWidget& window, BoardView& board, const QDir& folder, WindowActions actions,
              std::function<HelpRoom()> helpRoom);

    // Every key of the board and of its windows, as they are bound.
    const QList<KeyHelp>& Help() const { return keyHelp_; }
    // Opens the help window beside the board's window, or closes it.
    void ToggleHelp();
    // Places the help afresh while it is open, after the board's window or the screens changed.
    void FollowBoard();

  protected:
    // The help follows the board's window as it moves or changes its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectKeys(BoardView& board);
    static void ClickIfEnabled(QPushButton* button);

    QWidget& window_;
    QDir folder_;
    WindowActions actions_;
    std::function<HelpRoom()> helpRoom_;
    QList<KeyHelp> keyHelp_;
    QPointer<frmHelp> help_;
};

}  // namespace zentorra::screens
