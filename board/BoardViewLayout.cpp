// The layout of the board, built from tables in twips that follow the board's design.
#include <QString>

#include "board/BoardLayout.h"
#include "board/BoardView.h"
#include "widgets/Controls.h"
#include "widgets/OnStage.h"

namespace zentorra::screens {

namespace {

struct LabelRow {
    QString name;
    TwipRect rect;
    QString text;
    LabelLook look;
};

struct ButtonRow {
    Button button;
    QString name;
    int left;
    int width;
    QString caption;
};

// Header and mini-map, directly on the window.
const LabelRow HeaderLabels[] = {
    {QStringLiteral("lblQcount"),
     {120, 120, 855, 495},
     QStringLiteral("0"),
     {.points = 24, .align = Qt::AlignRight}},
    {QStringLiteral("lblCapq"),
     {1200, 240, 735, 375},
     QStringLiteral("問目"),
     {.points = 15.75, .bold = true}},
    {QStringLiteral("lblStart"),
     {3240, 0, 855, 255},
     QStringLiteral("START"),
     {.points = 11.25, .bold = true}},
    {QStringLiteral("lblGoal"),
     {8640, 0, 735, 255},
     QStringLiteral("GOAL"),
     {.points = 11.25, .bold = true}},
};
// The START and GOAL lines: x, top and bottom.
constexpr int StartLineX = 3600;
constexpr int GoalLineX = 9000;
constexpr int MapLineTop = 240;
constexpr int MapLineBottom = 480;
constexpr int MapLineWidth = 30;  // 2 pixels
constexpr TwipRect MapMarker{0, 240, 240, 240};

// Team panels: left 0, top 720 + 1320 × T, 9375 × 1335, grey.
constexpr int PanelTop = 720;
constexpr int PanelPitch = 1320;
constexpr int PanelWidth = 9375;
constexpr int PanelHeight = 1335;
constexpr TwipRect PushButtonRect{0, 0, 495, 495};
const LabelRow PanelLabels[] = {
    {QStringLiteral("lblRank"),
     {600, 0, 735, 375},
     QString(),
     {.points = 18, .bold = true, .italic = true, .fore = BgrWhite, .back = BgrGrey}},
    {QStringLiteral("lblRest"),
     {1440, 0, 1215, 375},
     QString(),
     {.points = 18, .fore = BgrRed, .back = BgrGrey}},
    {QStringLiteral("lblStatus"),
     {2760, 0, 1935, 375},
     QString(),
     {.points = 15.75, .bold = true, .fore = BgrCyan, .back = BgrGrey}},
    {QStringLiteral("lblGold"),
     {5400, 0, 615, 495},
     QString(),
     {.points = 20.25,
      .bold = true,
      .align = Qt::AlignRight,
      .fore = BgrYellow,
      .back = BgrBlack,
      .border = true}},
    {QStringLiteral("lblNowlbl"),
     {6120, 120, 735, 375},
     QStringLiteral("現在"),
     {.points = 15.75, .bold = true, .fore = BgrWhite, .back = BgrGrey}},
    {QStringLiteral("lblNow"),
     {6840, 0, 2415, 495},
     QString(),
     {.points = 20.25,
      .bold = true,
      .align = Qt::AlignHCenter,
      .fore = BgrYellow,
      .back = BgrBlack,
      .border = true}},
};

// Road-strip labels lie over their boxes and keep their text inside the boxes' one-pixel border,
// in the part of the box that the next one leaves uncovered.
constexpr LabelLook RoadLabelLook{.points = 11.25,
                                  .align = Qt::AlignHCenter,
                                  .fore = BgrWhite,
                                  .boxBorder = RoadLabelRoom.border,
                                  .coveredRight = RoadLabelRoom.covered};

// Button row, all at top 6120, 495 high.
constexpr int ButtonTop = 6120;
constexpr int ButtonHeight = 495;
constexpr double ButtonPoints = 15.75;
const ButtonRow CommandButtons[] = {
    {Button::Thru, QStringLiteral("cmdThru"), 120, 1095, QStringLiteral("THRU")},
    {Button::OK, QStringLiteral("cmdOK"), 1440, 1455, QStringLiteral("サイコロ")},
    {Button::No, QStringLiteral("cmdNo"), 3000, 975, QStringLiteral("誤答")},
    {Button::Cancel, QStringLiteral("cmdCancel"), 4080, 1575, QStringLiteral("CANCEL")},
    {Button::Adjust, QStringLiteral("cmdAdjust"), 7800, 1575, QStringLiteral("ADJUST")},
};

const QString TeamLetters = QStringLiteral("ABCD");
const QString BusPictures[] = {
    QStringLiteral(":/buses/bus_a.png"), QStringLiteral(":/buses/bus_b.png"),
    QStringLiteral(":/buses/bus_c.png"), QStringLiteral(":/buses/bus_d.png")};
const QString MarkerPictures[] = {
    QStringLiteral(":/markers/marker_a.png"), QStringLiteral(":/markers/marker_b.png"),
    QStringLiteral(":/markers/marker_c.png"), QStringLiteral(":/markers/marker_d.png")};

// Every control of the board is built for the room: it declares itself for the stage as it is
// made (widgets/OnStage.h).
template <class Control>
Control* ForTheRoom(Control* control) {
    ShowOnStage(control);
    return control;
}

StraightLine* MakeVerticalLine(QWidget* parent, const QString& name, int x) {
    auto* line = new StraightLine(parent);
    line->setObjectName(name);
    PlaceAt(line, {x - MapLineWidth / 2, MapLineTop, MapLineWidth, MapLineBottom - MapLineTop});
    return ForTheRoom(line);
}

}  // namespace

// Everything stands on one canvas of the board's size, which a full screen centres.
BoardView::BoardView(const GameState& state, QWidget* window)
    : QWidget(window), state_(state), tmrFlash_(this) {
    setObjectName(QStringLiteral("board"));
    ShowOnStage(this);
    setAutoFillBackground(true);
    // Its own background, which stays when a full screen turns the window around it grey.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Window));
    setPalette(background);
    PlaceAt(this, {0, 0, BoardWidth, BoardHeight});
    BuildHeader();
    for (int team = 0; team < TeamCount; ++team) {
        BuildPanel(team);
    }
    BuildButtonRow();
    tmrFlash_.setObjectName(QStringLiteral("tmrFlash"));
    tmrFlash_.setInterval(500);
    connect(&tmrFlash_, &QTimer::timeout, this, &BoardView::FlashTick);
    NoteLaidOut(this);
}

void BoardView::BuildHeader() {
    for (const LabelRow& row : HeaderLabels) {
        QLabel* label = ForTheRoom(MakeLabel(this, row.name, row.rect, row.text, row.look));
        if (row.name == QStringLiteral("lblQcount")) {
            lblQcount_ = label;
        }
    }
    MakeVerticalLine(this, QStringLiteral("linStart"), StartLineX);
    MakeVerticalLine(this, QStringLiteral("linGoal"), GoalLineX);
    // Created from D to A, so that A's marker lies over B's, B's over C's and C's over D's.
    for (int team = TeamCount - 1; team >= 0; --team) {
        imgMap_[team] = ForTheRoom(MakeImage(this, IndexedName(QStringLiteral("imgMap"), team),
                                             MapMarker, MarkerPictures[team]));
    }
}

void BoardView::BuildPanel(int team) {
    auto* panel = ForTheRoom(new QWidget(this));
    panel->setObjectName(IndexedName(QStringLiteral("picTeam"), team));
    PlaceAt(panel, {0, PanelTop + PanelPitch * team, PanelWidth, PanelHeight});
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, FromBgr(BgrGrey));
    panel->setPalette(grey);
    panel->setAutoFillBackground(true);
    picTeam_[team] = panel;

    std::array<QLabel*, 6> labels{};
    for (size_t i = 0; i < std::size(PanelLabels); ++i) {
        const LabelRow& row = PanelLabels[i];
        labels[i] =
            ForTheRoom(MakeLabel(panel, IndexedName(row.name, team), row.rect, row.text, row.look));
    }
    lblRank_[team] = labels[0];
    lblRest_[team] = labels[1];
    lblStatus_[team] = labels[2];
    lblGold_[team] = labels[3];
    lblNow_[team] = labels[5];
    BuildRoadStrip(team, panel);
    buttons_[static_cast<size_t>(PushButton(team))] =
        ForTheRoom(MakeButton(panel, IndexedName(QStringLiteral("cmdPush"), team), PushButtonRect,
                              TeamLetters.mid(team, 1), 18, true));
}

// Boxes, then their labels over them, then the buses over the labels: the panel's own bus on
// top, below it the buses of the teams that follow it in letter order.
void BoardView::BuildRoadStrip(int team, QWidget* panel) {
    for (int slot = 0; slot < RoadSlots; ++slot) {
        const int index = slot * TeamCount + team;
        auto* box = ForTheRoom(new FilledRect(panel, BgrGrey, BgrWhite));
        box->setObjectName(IndexedName(QStringLiteral("shpRoad"), index));
        PlaceAt(box, {slot * SlotPitch, RoadBox.top, RoadBox.width, RoadBox.height});
        shpRoad_[index] = box;
    }
    for (int slot = 0; slot < RoadSlots; ++slot) {
        const int index = slot * TeamCount + team;
        LabelLook look = RoadLabelLook;
        if (slot == RoadSlots - 1) {
            look.coveredRight = 0;  // the last box ends at the panel's edge
        }
        lblCname_[index] = ForTheRoom(MakeLabel(
            panel, IndexedName(QStringLiteral("lblCname"), index),
            {slot * SlotPitch, RoadBox.top, RoadBox.width, RoadBox.height}, QString(), look));
    }
    for (int depth = TeamCount - 1; depth >= 0; --depth) {
        const int bus = (team + depth) % TeamCount;
        const int index = bus * TeamCount + team;
        imgBus_[index] = ForTheRoom(MakeImage(panel, IndexedName(QStringLiteral("imgBus"), index),
                                              BusImage, BusPictures[bus]));
    }
}

void BoardView::BuildButtonRow() {
    for (const ButtonRow& row : CommandButtons) {
        buttons_[static_cast<size_t>(row.button)] =
            ForTheRoom(MakeButton(this, row.name, {row.left, ButtonTop, row.width, ButtonHeight},
                                  row.caption, ButtonPoints, true));
    }
}

}  // namespace zentorra::screens
