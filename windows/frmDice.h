#pragma once

#include <QLabel>

#include "rules/Draws.h"
#include "rules/RandomSource.h"
#include "windows/SpinningWindow.h"

namespace zentorra::screens {

// The dice window: a face that changes every 40 ms until STOP, then OK to take it. The faces are
// those the rules' die gives for the numbers drawn; a die that cannot vary (five faces or one)
// opens stopped on its face. Closed any other way than by OK,
// it leaves no roll (Face() 0). A tick loop sounds while the die spins, and STOP has its own
// sound.
class frmDice final : public SpinningWindow {
    Q_OBJECT
  public:
    frmDice(const DieToRoll& die, RandomSource& random, QWidget* owner, Sounds& sounds = Silence());

    void Tick() override;
    void done(int result) override;
    // The face taken by OK, 0 while none is.
    int16_t Face() const { return face_; }

  protected:
    void ShowStopped() override;

  private:
    void FitFacesOfThisDie();

    DieToRoll die_;
    RandomSource& random_;
    QLabel* lblDice_ = nullptr;
    int16_t shownFace_ = 0;
    int16_t face_ = 0;
};

}  // namespace zentorra::screens
