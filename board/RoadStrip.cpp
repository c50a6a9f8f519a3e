// The road strips of the team panels and the buses above them.
#include <algorithm>

#include "board/BoardLayout.h"
#include "board/BoardView.h"

namespace zentorra::screens {

namespace {

// The strip stops moving on from here, so that its last box shows the goal.
constexpr int16_t LastViewStart = GoalStop - (RoadSlots - 1);

// How a box of the road strip shows its kind of stop: its fill, and whether it is dark and
// carries white text rather than black.
struct StopBox {
    uint32_t fill = BgrBlack;
    bool dark = true;
};

StopBox BoxOf(StopKind kind) {
    switch (kind) {
        case StopKind::Plain:
            return {.fill = BgrBlack, .dark = true};
        case StopKind::Junction:
            return {.fill = BgrDarkGreen, .dark = true};
        case StopKind::ServiceArea:
            return {.fill = BgrBlue, .dark = true};
        case StopKind::CardPoint:
            return {.fill = BgrYellow, .dark = false};
        case StopKind::FinalIC:
            return {.fill = BgrGreen, .dark = false};
        case StopKind::Goal:
            return {.fill = BgrWhite, .dark = false};
    }
    return {};
}

}  // namespace

void BoardView::FillStopColors() {
    for (const StopKindInfo& info : StopKinds) {
        stopColor_[IndexOf(info.kind)] = BoxOf(info.kind).fill;
    }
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
            box->SetFill(stopColor_[IndexOf(StopKind::Plain)]);
            continue;
        }
        const StopKind kind = state_.stopKind[stop];
        SetFittedText(label, state_.stopLabel[stop]);
        SetLabelColors(label, BoxOf(kind).dark ? BgrWhite : BgrBlack);
        box->SetFill(stopColor_[IndexOf(kind)]);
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
