// The road strips of the team panels and the buses above them.
#include <algorithm>

#include "board/BoardLayout.h"
#include "board/BoardView.h"

namespace zentorra::screens {

namespace {

// The strip stops moving on from here, so that its last box shows the goal.
constexpr int16_t LastViewStart = GoalStop - (RoadSlots - 1);

}  // namespace

// The fill of each kind of stop: plain black, junction dark green, service area blue, card point
// yellow, last interchange bright green, goal white.
void BoardView::FillStopColors() {
    stopColor_ = {0x00000000, 0x00008000, 0x00FF0000, 0x0000FFFF, 0x0000FF00, 0x00FFFFFF};
}

void BoardView::DrawRoad(int16_t team) {
    viewStart_[team] =
        static_cast<int16_t>(std::min<int>(state_.teams[team].teamPos - 2, LastViewStart));
    for (int slot = 0; slot < RoadSlots; ++slot) {
        const int stop = viewStart_[team] + slot;
        QLabel* label = lblCname_[slot * TeamCount + team];
        FilledRect* box = shpRoad_[slot * TeamCount + team];
        if (stop < 0) {
            SetFittedText(label, QString());
            SetLabelColors(label, BgrWhite);
            box->SetFill(stopColor_[static_cast<size_t>(StopKind::Plain)]);
            continue;
        }
        const StopKind kind = state_.stopKind[stop];
        SetFittedText(label, state_.stopLabel[stop]);
        // Dark boxes carry white text, the bright ones black.
        const bool dark =
            kind == StopKind::Plain || kind == StopKind::Junction || kind == StopKind::ServiceArea;
        SetLabelColors(label, dark ? BgrWhite : BgrBlack);
        box->SetFill(stopColor_[static_cast<size_t>(kind)]);
    }
}

// A bus on slot k covers slots k − 1 and k; one stop either side of the strip it is still half
// seen, and the panel clips the rest.
void BoardView::DrawBuses() {
    for (int panel = 0; panel < TeamCount; ++panel) {
        const int v = viewStart_[panel];
        for (int bus = 0; bus < TeamCount; ++bus) {
            const int p = state_.teams[bus].teamPos;
            QLabel* image = imgBus_[bus * TeamCount + panel];
            if (p < v || p > v + RoadSlots) {
                image->setVisible(false);
                image->move(0, Px(BusImage.top));
            } else {
                image->setVisible(true);
                image->move(Px((p - v - 1) * SlotPitch), Px(BusImage.top));
            }
        }
    }
}

}  // namespace zentorra::screens
