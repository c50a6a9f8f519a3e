#include "frmDice.h"

#include "Controls.h"
#include "Draws.h"
#include "ModalWindow.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 2280, 3195};
constexpr TwipRect DiceRect{120, 120, 2055, 2055};
constexpr TwipRect StopRect{120, 2280, 2055, 855};
constexpr int TickMilliseconds = 40;

const QString Stop = QStringLiteral("STOP");
const QString Ok = QStringLiteral("OK");

}  // namespace

frmDice::frmDice(GameState& state, RandomSource& random, QWidget* owner)
    : ModalWindow(owner, QStringLiteral("サイコロ"), WindowSize),
      state_(state),
      random_(random),
      tmrDice_(this) {
    setObjectName(QStringLiteral("frmDice"));
    lblDice_ = MakeLabel(this, QStringLiteral("lblDice"), DiceRect, QStringLiteral("1"),
                         {99.75, true, false, Qt::AlignHCenter, BgrBlack, BgrWhite, true});
    // The widest face must fit the square whatever font stands in; the face sits in its middle.
    lblDice_->setFont(
        FittedFont(lblDice_->font(), QStringLiteral("10"), lblDice_->contentsRect().size()));
    lblDice_->setAlignment(Qt::AlignCenter);
    cmdStop_ = MakeButton(this, QStringLiteral("cmdStop"), StopRect, Stop, 24, true);
    cmdStop_->setDefault(true);
    cmdStop_->setFocus();
    connect(cmdStop_, &QPushButton::clicked, this, &frmDice::StopPressed);
    tmrDice_.setObjectName(QStringLiteral("tmrDice"));
    tmrDice_.setInterval(TickMilliseconds);
    connect(&tmrDice_, &QTimer::timeout, this, &frmDice::Tick);

    tmrDice_.start();
    if (FixedFace(state_.diceMax) != 0) {
        tmrDice_.stop();
        shownFace_ = FixedFace(state_.diceMax);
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
void frmDice::StopClicked() {
    if (cmdStop_->text() == Ok) {
        closedByOk_ = true;
        accept();
        return;
    }
    tmrDice_.stop();
    if (shownFace_ < 1 || shownFace_ > state_.diceMax) {
        Tick();
    }
    state_.diceResult = shownFace_;
    cmdStop_->setText(Ok);
    stopGuard_.Arm();
}

void frmDice::StopPressed() {
    if (stopGuard_.Blocks()) {
        return;
    }
    StopClicked();
}

void frmDice::done(int result) {
    if (!closedByOk_) {
        state_.diceResult = 0;
    }
    tmrDice_.stop();
    QDialog::done(result);
}

}  // namespace zentorra::screens
