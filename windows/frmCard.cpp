#include "windows/frmCard.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include <algorithm>

#include "state/CardTexts.h"
#include "widgets/Controls.h"
#include "widgets/OnStage.h"
#include "widgets/PhraseBreaks.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 5520, 3195};
constexpr TwipRect CardRect{120, 120, CardTitleRoom.width, 735};
constexpr TwipRect InstructionRect{120, 960, 5175, 1455};
constexpr TwipRect StopRect{1920, 2520, 1815, 615};

}  // namespace

frmCard::frmCard(const GameState& state, const CardsToDraw& cards, RandomSource& random,
                 QWidget* owner, Sounds& sounds)
    : SpinningWindow(owner, QStringLiteral("カード"), WindowSize, sounds,
                     {Sound::CardShuffle, Sound::CardReveal}),
      state_(state),
      cards_(cards),
      random_(random),
      drawn_(cards.Last()) {
    setObjectName(QStringLiteral("frmCard"));
    // The room sees it on the stage.
    ShowOnStage(this);
    lblCard_ = MakeLabel(this, QStringLiteral("lblCard"), CardRect, QString(),
                         {.points = 36,
                          .align = Qt::AlignHCenter,
                          .fore = BgrBlack,
                          .back = BgrWhite,
                          .border = true});
    FitTitles();
    lblInst_ = MakeLabel(this, QStringLiteral("lblInst"), InstructionRect, QString(), {18});
    StartSpinning(MakeButton(this, QStringLiteral("cmdStop"), StopRect, QStringLiteral("STOP"), 24),
                  QStringLiteral("tmrCard"));
}

// One size for all titles, fitted to the widest, so that the spinning titles do not jump.
void frmCard::FitTitles() {
    const QFontMetrics metrics(lblCard_->font());
    const auto widest =
        std::max_element(state_.cardTitle.begin(), state_.cardTitle.end(),
                         [&metrics](const QString& a, const QString& b) {
                             return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
                         });
    lblCard_->setFont(FittedFont(lblCard_->font(), *widest, lblCard_->contentsRect().size(),
                                 lblCard_->alignment()));
}

void frmCard::Tick() {
    drawn_ = cards_.CardOf(random_.Next());
    lblCard_->setText(state_.cardTitle[drawn_]);
}

// A STOP before the first tick keeps the card last drawn in the game, as the title stays empty.
// The instruction wraps between its phrases, never inside a word.
void frmCard::ShowStopped() {
    SetTextWrappedAtPhrases(lblInst_, CardInstruction(drawn_));
}

void frmCard::reject() {
    if (Stopped()) {
        accept();
    }
}

void frmCard::closeEvent(QCloseEvent* event) {
    if (!Stopped()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zentorra::screens
