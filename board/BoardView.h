#pragma once

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>

#include "rules/Screen.h"
#include "state/GameState.h"
#include "widgets/Controls.h"

namespace zentorra::screens {

// The board as the room sees it: the question number, the mini-map, the four team panels with
// their road strips and buses, and the quiz master's buttons. It carries out the drawing
// operations of the rules' screen from the game state, which it only reads; it owns no game
// and opens no window. Its buttons are connected by the window that holds it. Every control on
// it is built for the room and declares itself for the stage (widgets/OnStage.h); what only the
// quiz master is to see lies outside it (ConsoleMarks).
class BoardView final : public QWidget {
    Q_OBJECT
  public:
    BoardView(const GameState& state, QWidget* window);

    // The drawing operations of the rules' screen (rules/Screen.h says what each shows).
    void RefreshTeams();
    void DrawRoad(int16_t team);
    void DrawBuses();
    void FillStopColors();
    void SetFlash(bool on);
    void SetEnabled(Button button, bool enabled);

    // One tick of the flash timer: the selected team's rest label blinks "●".
    void FlashTick();
    // Lays the board out again at the board's scale of now (widgets/Geometry.h).
    void FollowScale();
    // The button of the board that delivers a click for button.
    QPushButton* ButtonOf(Button button) const;
    // The first stop shown in each panel's road strip.
    int16_t ViewStart(int team) const { return viewStart_[team]; }

  private:
    void BuildHeader();
    void BuildPanel(int team);
    void BuildRoadStrip(int team, QWidget* panel);
    void BuildButtonRow();
    void PlaceMarker(int team);

    const GameState& state_;
    QLabel* lblQcount_ = nullptr;
    std::array<QLabel*, TeamCount> imgMap_{};
    std::array<QWidget*, TeamCount> picTeam_{};
    // Every button, by the Button it is.
    std::array<QPushButton*, 9> buttons_{};
    std::array<QLabel*, TeamCount> lblRank_{};
    std::array<QLabel*, TeamCount> lblRest_{};
    std::array<QLabel*, TeamCount> lblStatus_{};
    std::array<QLabel*, TeamCount> lblGold_{};
    std::array<QLabel*, TeamCount> lblNow_{};
    // Road strips and buses, indexed slot × 4 + panel and bus × 4 + panel.
    std::array<FilledRect*, 13 * TeamCount> shpRoad_{};
    std::array<QLabel*, 13 * TeamCount> lblCname_{};
    std::array<QLabel*, TeamCount * TeamCount> imgBus_{};
    QTimer tmrFlash_;

    std::array<int16_t, TeamCount> viewStart_{};
    std::array<uint32_t, StopKindCount> stopColor_{};
};

}  // namespace zentorra::screens
