#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>

#include <array>

#include "rules/Adjustment.h"
#include "state/GameState.h"
#include "windows/MessageBoxes.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The adjustment window: the quiz master corrects the question number and every team's
// position, rests, gold and dice status. It only reads the game state: once OK is confirmed it
// holds the correction, which the rules apply.
class frmAdjust final : public ModalWindow {
    Q_OBJECT
  public:
    frmAdjust(const GameState& state, MessageBoxes& messageBoxes, QWidget* owner);

    // The click of OK: asks for confirmation, then closes with the correction.
    void OkClicked();
    // The values of the window as they stand: the correction once OK was confirmed.
    Adjustment Values() const;

  private:
    struct TeamControls {
        QLabel* lblAdjPos = nullptr;
        QLabel* lblAdjPosn = nullptr;
        QScrollBar* hscAdjPos = nullptr;
        QLabel* lblAdjRest = nullptr;
        QScrollBar* hscAdjRest = nullptr;
        QLabel* lblAdjGold = nullptr;
        QScrollBar* hscAdjGold = nullptr;
        QButtonGroup* status = nullptr;
    };

    void BuildTop();
    void BuildTeam(int team);
    void BuildButtons();
    void Fill();

    const GameState& state_;
    MessageBoxes& messageBoxes_;
    QLabel* lblAdjQ_ = nullptr;
    QScrollBar* hscAdjq_ = nullptr;
    std::array<TeamControls, TeamCount> teams_{};
};

}  // namespace zentorra::screens
