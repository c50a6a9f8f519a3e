#include "frmDice.h"

#include "Controls.h"
#include "Draws.h"
#include "OnStage.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 2280, 3195};
constexpr TwipRect DiceRect{120, 120, 2055, 2055};
constexpr TwipRect StopRect{120, 2280, 2055, 855};

}  // namespace

frmDice::frmDice(const GameState& state, RandomSource& random, QWidget* owner, Sounds& sounds)
    : SpinningWindow(owner, QStringLiteral("サイコロ"), WindowSize, sounds,
                     {Sound::DiceTick, Sound::DiceStop}),
      state_(state),
      random_(random) {
    setObjectName(QStringLiteral("frmDice"));
    // The room sees it on the stage.
    ShowOnStage(this);
    lblDice_ = MakeLabel(this, QStringLiteral("lblDice"), DiceRect, QStringLiteral("1"),
                         {99.75, true, false, Qt::AlignHCenter, BgrBlack, BgrWhite, true});
    // The widest face must fit the square whatever font stands in; the face sits in its middle.
    lblDice_->setFont(
        FittedFont(lblDice_->font(), QStringLiteral("10"), lblDice_->contentsRect().size()));
    lblDice_->setAlignment(Qt::AlignCenter);
    StartSpinning(
        MakeButton(this, QStringLiteral("cmdStop"), StopRect, QStringLiteral("STOP"), 24, true),
        QStringLiteral("tmrDice"));
    const int16_t fixedFace = FixedFace(state_.diceMax);
    if (fixedFace != 0) {
        shownFace_ = fixedFace;
        lblDice_->setText(QString::number(shownFace_));
        StopClicked();
    }
}

void frmDice::Tick() {
    shownFace_ = DiceFace(random_.Next(), state_.diceMax);
    lblDice_->setText(QString::number(shownFace_));
}

// A STOP before the first tick has no face yet: it takes one tick at once, so that the roll is
// always a face of this die, drawn like any other.
void frmDice::ShowStopped() {
    if (shownFace_ < 1 || shownFace_ > state_.diceMax) {
        Tick();
    }
    face_ = shownFace_;
}

void frmDice::done(int result) {
    if (!Taken()) {
        face_ = 0;
    }
    SpinningWindow::done(result);
}

}  // namespace zentorra::screens
