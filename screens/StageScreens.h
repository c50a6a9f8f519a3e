#pragma once

#include <QList>
#include <QObject>
#include <QScreen>
#include <QString>

#include <memory>

#include "Settings.h"
#include "frmStage.h"

namespace zentorra::screens {

class frmMain;

// The screen for the stage: the one asked for (a number counted from 1 in the order of screens,
// or a name) when it is there and is not the console's, otherwise the largest other screen (by
// its pixels; the first of equal ones). None when the console's screen is the only one.
QScreen* ChooseStageScreen(const QList<QScreen*>& screens, const QScreen* console,
                           const QString& wanted);

// Keeps the audience's stage on a screen of its own for as long as there is one: it opens the
// stage at start-up when a second screen is there, opens it when one is plugged in, and closes
// it when its screen goes, the board turning back from console to board alone. No window is
// left on a screen that went away.
class StageScreens final : public QObject {
    Q_OBJECT
  public:
    StageScreens(frmMain& board, StageSettings choice);
    ~StageScreens() override;
    StageScreens(const StageScreens&) = delete;
    StageScreens& operator=(const StageScreens&) = delete;

    // The stage while it is open, else nullptr.
    frmStage* Stage() const { return stage_.get(); }

  private:
    // Opens, moves or closes the stage to match the screens there are now; gone is a screen
    // being removed, which no longer counts.
    void Follow(const QScreen* gone = nullptr);
    void OpenOn(QScreen* screen);
    void Close();
    // Brings every window of the game that lies on no screen back onto the console's.
    void BringBackStrayWindows() const;

    frmMain& board_;
    StageSettings choice_;
    std::unique_ptr<frmStage> stage_;
};

}  // namespace zentorra::screens
