#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "GameState.h"
#include "ModalWindow.h"
#include "RandomSource.h"

namespace zentorra::screens {

// The dice window: a face that changes every 40 ms until STOP, then OK to take it. With five
// faces or one the die cannot vary, and the window opens stopped on that face. Closed any other
// way than by OK, it leaves no roll (diceResult 0).
class frmDice final : public ModalWindow {
    Q_OBJECT
  public:
    frmDice(GameState& state, RandomSource& random, QWidget* owner);

    // One tick of the spinning die: draws the next face.
    void Tick();
    // The click of the STOP / OK button.
    void StopClicked();
    // A press of the button by mouse or key: a second press just after STOP is ignored, so that a
    // key held down or pressed twice cannot close the window before the face has been seen.
    void StopPressed();

    void done(int result) override;

  private:
    GameState& state_;
    RandomSource& random_;
    QLabel* lblDice_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QTimer tmrDice_;
    RepeatGuard stopGuard_;
    int16_t shownFace_ = 0;
    bool closedByOk_ = false;
};

}  // namespace zentorra::screens
