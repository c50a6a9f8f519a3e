#include "windows/frmDice.h"

#include "widgets/Controls.h"
#include "widgets/OnStage.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 2280, 3195};
constexpr TwipRect DiceRect{120, 120, 2055, 2055};
constexpr TwipRect StopRect{120, 2280, 2055, 855};

}  // namespace

frmDice::frmDice(const DieToRoll& die, RandomSource& random, QWidget* owner, Sounds& sounds)
    : SpinningWindow(owner, QStringLiteral("サイコロ"), WindowSize, sounds,
                     {Sound::DiceTick, Sound::DiceStop}),
      die_(die),
      random_(random) {
    setObjectName(QStringLiteral("frmDice"));
    // The room sees it on the stage.
    ShowOnStage(this);
    lblDice_ = MakeLabel(this, QStringLiteral("lblDice"), DiceRect, QStringLiteral("1"),
                         {99.75, true, false, Qt::AlignHCenter, BgrBlack, BgrWhite, true});
    FitFacesOfThisDie();
    lblDice_->setAlignment(Qt::AlignCenter);
    StartSpinning(
        MakeButton(this, QStringLiteral("cmdStop"), StopRect, QStringLiteral("STOP"), 24, true),
        QStringLiteral("tmrDice"));
    const int16_t fixedFace = die_.Fixed();
    if (fixedFace != 0) {
        shownFace_ = fixedFace;
        lblDice_->setText(QString::number(shownFace_));
        StopClicked();
    }
}

// Every face the die can show must fit the square whatever font stands in, all in one size: that
// of the widest of them. A die that never shows "10" keeps its faces as large as they fit.
void frmDice::FitFacesOfThisDie() {
    const int16_t fixedFace = die_.Fixed();
    const int16_t first = fixedFace != 0 ? fixedFace : int16_t{1};
    const int16_t last = fixedFace != 0 ? fixedFace : die_.faces;
    const QFont designed = lblDice_->font();
    QFont font = designed;
    for (int16_t face = first; face <= last; ++face) {
        const QFont fitted =
            FittedFont(designed, QString::number(face), lblDice_->contentsRect().size());
        if (fitted.pixelSize() < font.pixelSize()) {
            font = fitted;
        }
    }
    lblDice_->setFont(font);
}

void frmDice::Tick() {
    shownFace_ = die_.FaceOf(random_.Next());
    lblDice_->setText(QString::number(shownFace_));
}

// A STOP before the first tick has no face yet: it takes one tick at once, so that the roll is
// always a face of this die, drawn like any other.
void frmDice::ShowStopped() {
    if (shownFace_ < 1 || shownFace_ > die_.faces) {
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
