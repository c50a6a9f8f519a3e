#pragma once

#include <QList>
#include <QObject>
#include <QScreen>
#include <QString>

#include <memory>

#include "stage/frmStage.h"
#include "start/Settings.h"

namespace zentorra::screens {

class frmMain;

// The monitor for the stage (a QScreen to Qt): the one asked for (a number counted from 1 in the
// order the window system lists them, or a name) when it is there and is not the console's,
// otherwise the largest other monitor (by its pixels; the first of equal ones). None when the
// console's monitor is the only one.
QScreen* ChooseStageMonitor(const QList<QScreen*>& screens, const QScreen* console,
                            const QString& wanted);

// Keeps the audience's stage on a monitor of its own for as long as there is one: it opens the
// stage at start-up when a second monitor is there, opens it when one is plugged in, and closes
// it when its monitor goes, the board turning back from console to board alone. No window is
// left on a monitor that went away.
class StageMonitors final : public QObject {
    Q_OBJECT
  public:
    StageMonitors(frmMain& board, StageSettings choice);
    ~StageMonitors() override;
    StageMonitors(const StageMonitors&) = delete;
    StageMonitors& operator=(const StageMonitors&) = delete;

    // The stage while it is open, else nullptr.
    frmStage* Stage() const { return stage_.get(); }

  private:
    // Opens, moves or closes the stage to match the monitors there are now; gone is a monitor
    // being removed, which no longer counts.
    void Follow(const QScreen* gone = nullptr);
    void OpenOn(QScreen* screen);
    void Close();
    // Brings every window of the game that lies on no monitor back onto the console's.
    void BringBackStrayWindows() const;

    frmMain& board_;
    StageSettings choice_;
    std::unique_ptr<frmStage> stage_;
};

}  // namespace zentorra::screens
