#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>

#include <array>

#include "GameState.h"
#include "MessageBoxes.h"
#include "ModalWindow.h"

namespace zentorra::screens {

// The adjustment window: the quiz master corrects the question number and every team's
// position, rests, gold and dice status. Nothing reaches the game state until OK is confirmed.
class frmAdjust final : public ModalWindow {
    Q_OBJECT
  public:
    frmAdjust(GameState& state, MessageBoxes& messageBoxes, QWidget* owner);

    // The click of OK: asks for confirmation, then writes the values and closes.
    void OkClicked();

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
    void WriteBack();

    GameState& state_;
    MessageBoxes& messageBoxes_;
    QLabel* lblAdjQ_ = nullptr;
    QScrollBar* hscAdjq_ = nullptr;
    std::array<TeamControls, TeamCount> teams_{};
};

}  // namespace zentorra::screens
