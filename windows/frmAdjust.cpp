/*
 * Builds a form of scroll bars and option buttons from the game state, lets the user change the
 * values, and hands them back as one Adjustment. The constructor creates the controls first and
 * then fills them, since Fill reaches through the pointers that the build steps store. Each bar
 * holds its value, and its label merely follows it through the change signal. OK asks for
 * confirmation before accepting, while Cancel rejects at once. The state is read and never written
 * here, so nothing changes until a caller applies what Values returns.
 */
#include "windows/frmAdjust.h"

#include <QFrame>
#include <QPushButton>

#include <algorithm>

#include "widgets/Controls.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

namespace {

// Rectangles are given as left, top, width and height in twips; ModalWindow uses just the width
// and height of this one.
constexpr TwipRect WindowSize{0, 0, 5760, 5475};
constexpr double DefaultPoints = 9;
constexpr LabelLook ValueLook{
    .points = 9.75, .align = Qt::AlignRight, .fore = BgrBlack, .back = BgrWhite, .border = true};
constexpr LabelLook NameLook{.points = 9.75, .fore = BgrBlack, .back = BgrWhite, .border = true};

// One fixed control: its object name, its place and its text. For the status options the name is a
// stem that IndexedName completes with the team.
struct TextRow {
    QString name;
    TwipRect rect;
    QString text;
};

const TextRow ColumnCaptions[] = {
    {QStringLiteral("lblCap(0)"), {960, 720, 615, 255}, QStringLiteral("現在地")},
    {QStringLiteral("lblCap(1)"), {2280, 720, 255, 255}, QStringLiteral("×")},
    {QStringLiteral("lblCap(2)"), {2640, 720, 495, 255}, QStringLiteral("金貨")},
    {QStringLiteral("lblCap(3)"), {4080, 720, 615, 255}, QStringLiteral("状況")},
};
// The order is part of the meaning: a row's index becomes its button's id, which Fill and Values
// convert from and to DiceStatus. Reordering the rows would make a button set a different status
// from the one it names. The rectangles are relative to the team's frame.
const TextRow StatusOptions[] = {
    {QStringLiteral("optAdjStatus0"), {3120, 240, 1095, 255}, QStringLiteral("なし")},
    {QStringLiteral("optAdjStatus1"), {3120, 600, 1095, 255}, QStringLiteral("60km/h")},
    {QStringLiteral("optAdjStatus2"), {4320, 240, 1095, 255}, QStringLiteral("カメのろい")},
    {QStringLiteral("optAdjStatus3"), {4320, 600, 1095, 255}, QStringLiteral("ゴーカード")},
};

// Question number: the header's number, one more than the questions closed.
constexpr TwipRect QuestionCaption{120, 120, 855, 255};
constexpr TwipRect QuestionLabel{960, 120, 495, 255};
constexpr TwipRect QuestionBar{1560, 120, 4095, 255};
constexpr int QuestionMax = 120;
constexpr int GoldMax = 99;

// Team frames: left 120, top 960 + 960 × T, 5535 × 975; controls relative to the frame.
constexpr int FrameTop = 960;
// The pitch is 15 twips less than the frame's height, so each frame overlaps the next by that
// much. Team 3's frame starts at 960 + 3 × 960 = 3840 and ends at 4815, above the buttons at 5040.
constexpr int FramePitch = 960;
constexpr TwipRect FrameSize{120, 0, 5535, 975};
constexpr TwipRect TeamLetter{120, 240, 255, 255};
constexpr TwipRect PosLabel{480, 240, 375, 255};
constexpr TwipRect PosName{840, 240, StopNameRoom.width, 255};
constexpr TwipRect PosBar{120, 600, 1935, 255};
constexpr TwipRect RestLabel{2160, 240, 255, 255};
constexpr TwipRect RestBar{2160, 600, 255, 255};
constexpr TwipRect GoldLabel{2520, 240, 495, 255};
constexpr TwipRect GoldBar{2520, 600, 495, 255};

constexpr TwipRect OkRect{2760, 5040, 1335, 375};
constexpr TwipRect CancelRect{4320, 5040, 1335, 375};

// A scroll bar whose change event fires on every change of value, and, for a dragged thumb, only
// once it is released.
QScrollBar* MakeScrollBar(QWidget* parent, const QString& name, const TwipRect& rect, int minimum,
                          int maximum, int pageStep) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    PlaceAt(bar, rect);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    bar->setTracking(false);
    return bar;
}

// Shows a bar's value in its label on every change.
void ShowValueIn(QScrollBar* bar, QLabel* label) {
    // The label is also the connection's context object, so the connection goes with the label and
    // the lambda cannot run on a deleted one.
    QObject::connect(bar, &QScrollBar::valueChanged, label,
                     [label](int value) { SetFittedText(label, QString::number(value)); });
}

}  // namespace

// The state and the message boxes are kept by reference, so both must outlive the window.
frmAdjust::frmAdjust(const GameState& state, MessageBoxes& messageBoxes, QWidget* owner)
    : ModalWindow(owner, QStringLiteral("ADJUST"), WindowSize),
      state_(state),
      messageBoxes_(messageBoxes) {
    setObjectName(QStringLiteral("frmAdjust"));
    setFont(BoardFont(DefaultPoints));
    BuildTop();
    for (int team = 0; team < TeamCount; ++team) {
        BuildTeam(team);
    }
    BuildButtons();
    Fill();
    hscAdjq_->setFocus();
}

void frmAdjust::BuildTop() {
    MakeLabel(this, QStringLiteral("lblAdjQc"), QuestionCaption, QStringLiteral("問題数"), {11.25});
    lblAdjQ_ =
        MakeLabel(this, QStringLiteral("lblAdjQ"), QuestionLabel, QStringLiteral("0"), ValueLook);
    // A game can run past question 120; the bar then reaches as far as the game has come.
    const int questionMax = std::max(QuestionMax, state_.questionCount + 1);
    // The range starts at 1 because the bar shows the question in play, not the count closed. With
    // 130 questions closed the maximum is 131; a maximum of 120 would cut the value in Fill, and
    // OK would then set the game back.
    hscAdjq_ = MakeScrollBar(this, QStringLiteral("hscAdjq"), QuestionBar, 1, questionMax, 10);
    ShowValueIn(hscAdjq_, lblAdjQ_);
    for (const TextRow& row : ColumnCaptions) {
        MakeLabel(this, row.name, row.rect, row.text,
                  {.points = DefaultPoints, .align = Qt::AlignHCenter});
    }
}

void frmAdjust::BuildTeam(int team) {
    auto* frame = new QFrame(this);
    frame->setObjectName(IndexedName(QStringLiteral("fraAdjteam"), team));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceAt(frame,
            {FrameSize.left, FrameTop + FramePitch * team, FrameSize.width, FrameSize.height});
    // A reference into the member array, whose elements never move, so the lambda below can hold
    // it for as long as the window lives.
    TeamControls& c = teams_[team];
    MakeLabel(frame, IndexedName(QStringLiteral("lblTeam"), team), TeamLetter,
              QStringLiteral("ABCD").mid(team, 1),
              {.points = 12, .bold = true, .align = Qt::AlignHCenter});
    c.lblAdjPos = MakeLabel(frame, IndexedName(QStringLiteral("lblAdjPos"), team), PosLabel,
                            QString(), NameLook);
    c.lblAdjPosn = MakeLabel(frame, IndexedName(QStringLiteral("lblAdjPosn"), team), PosName,
                             QString(), NameLook);
    // The bar's range also bounds the index into stopName in the handler below, so it must stay
    // within the stops that have names.
    c.hscAdjPos = MakeScrollBar(frame, IndexedName(QStringLiteral("hscAdjPos"), team), PosBar,
                                StartStop, GoalStop, 2);
    connect(c.hscAdjPos, &QScrollBar::valueChanged, this, [this, &c](int value) {
        SetFittedText(c.lblAdjPos, QString::number(value));
        SetFittedText(c.lblAdjPosn, state_.stopName[value]);
    });
    c.lblAdjRest = MakeLabel(frame, IndexedName(QStringLiteral("lblAdjRest"), team), RestLabel,
                             QStringLiteral("0"), ValueLook);
    c.hscAdjRest = MakeScrollBar(frame, IndexedName(QStringLiteral("hscAdjRest"), team), RestBar, 0,
                                 MostRests, 1);
    ShowValueIn(c.hscAdjRest, c.lblAdjRest);
    c.lblAdjGold = MakeLabel(frame, IndexedName(QStringLiteral("lblAdjGold"), team), GoldLabel,
                             QStringLiteral("0"), ValueLook);
    // Cards can bring more than 99 coins; the bar then holds the count the team has.
    const int goldMax = std::max<int>(GoldMax, state_.teams[team].teamGold);
    // A team with 130 coins gets a range of 0 to 130, so confirming the window without touching
    // the bar returns 130 and not 99.
    c.hscAdjGold = MakeScrollBar(frame, IndexedName(QStringLiteral("hscAdjGold"), team), GoldBar, 0,
                                 goldMax, 1);
    ShowValueIn(c.hscAdjGold, c.lblAdjGold);
    // An exclusive group lets one button at most be checked, and a click on the checked button
    // does not clear it. A team that opens with no option selected can therefore be given one, but
    // cannot be returned to none by clicking.
    c.status = new QButtonGroup(frame);
    c.status->setExclusive(true);
    for (int option = 0; option < 4; ++option) {
        const TextRow& row = StatusOptions[option];
        QPushButton* button =
            MakeButton(frame, IndexedName(row.name, team), row.rect, row.text, DefaultPoints);
        button->setCheckable(true);
        // The explicit id makes checkedId in Values return the option's index.
        c.status->addButton(button, option);
    }
}

void frmAdjust::BuildButtons() {
    QPushButton* ok =
        MakeButton(this, QStringLiteral("cmdOK"), OkRect, QStringLiteral("OK"), DefaultPoints);
    QPushButton* cancel = MakeButton(this, QStringLiteral("cmdCancel"), CancelRect,
                                     QStringLiteral("キャンセル"), DefaultPoints);
    connect(ok, &QPushButton::clicked, this, &frmAdjust::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the controls from the game state. Setting a value raises the change event, which writes
// the labels; they are written here as well for values that equal the bar's initial one.
void frmAdjust::Fill() {
    const Adjustment now = AdjustmentOf(state_);
    // The bar runs one ahead of the stored count: 12 questions closed show as 13, and Values takes
    // the one off again.
    hscAdjq_->setValue(now.questionCount + 1);
    SetFittedText(lblAdjQ_, QString::number(hscAdjq_->value()));
    for (int team = 0; team < TeamCount; ++team) {
        TeamControls& c = teams_[team];
        const TeamAdjustment& values = now.teams[team];
        c.hscAdjPos->setValue(values.teamPos);
        SetFittedText(c.lblAdjPos, QString::number(values.teamPos));
        SetFittedText(c.lblAdjPosn, state_.stopName[values.teamPos]);
        c.hscAdjRest->setValue(values.teamRest);
        // Read back from the bar, not from the state, so that the label shows the number Values
        // will return even if the range has limited it.
        SetFittedText(c.lblAdjRest, QString::number(c.hscAdjRest->value()));
        c.hscAdjGold->setValue(values.teamGold);
        SetFittedText(c.lblAdjGold, QString::number(c.hscAdjGold->value()));
        // A carried status has no option: none is selected and the status is kept.
        if (values.teamStatus) {
            // The status's number is used as the button id and must be one of the ids 0 to 3 given
            // in BuildTeam, as button() returns null for an unknown id.
            c.status->button(static_cast<int>(*values.teamStatus))->setChecked(true);
        }
    }
}

// Declining the confirmation leaves the window open with its values as they were, so the
// correction can go on.
void frmAdjust::OkClicked() {
    if (!messageBoxes_.ConfirmAdjust(this)) {
        return;
    }
    accept();
}

// Reads the controls afresh at each call and can be called at any time; whether the correction was
// confirmed is told by the dialog's result, not by this.
Adjustment frmAdjust::Values() const {
    Adjustment values;
    values.questionCount = static_cast<int16_t>(hscAdjq_->value() - 1);
    for (int team = 0; team < TeamCount; ++team) {
        const TeamControls& c = teams_[team];
        // The names bind to the members of TeamAdjustment by their order of declaration, not by
        // name, so reordering those members would silently swap values here. They are references:
        // assigning to them writes into values.
        auto& [pos, rest, gold, status] = values.teams[team];
        pos = static_cast<int16_t>(c.hscAdjPos->value());
        rest = static_cast<int16_t>(c.hscAdjRest->value());
        gold = static_cast<int16_t>(c.hscAdjGold->value());
        const int option = c.status->checkedId();
        // checkedId gives -1 when no option is selected; the status then stays as a new Adjustment
        // has it, which tells a team without a choice from one set to option 0.
        if (option >= 0) {
            status = static_cast<DiceStatus>(option);
        }
    }
    return values;
}

}  // namespace zentorra::screens
