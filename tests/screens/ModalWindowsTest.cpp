/*
 * Exercises the die, card, message and adjust dialogs as live Qt widgets, without running a modal
 * loop. Each test builds a window from the fixture's state and a scripted random source, calls its
 * slots or clicks its buttons, then reads the labels, timers and dialog result back through the
 * children's object names. The order matters: what the constructor takes, such as the number of
 * faces or the card last drawn, is set before the window is built, while the random value may
 * change between ticks. The adjust tests also script the answers to the confirmation box and check
 * that edited values reach the game state by way of ApplyAdjustment.
 */
#include <QButtonGroup>
#include <QPushButton>
#include <QScrollBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "state/CardTexts.h"
#include "widgets/Controls.h"
#include "widgets/TextFit.h"
#include "windows/frmAdjust.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;

// googletest builds a new fixture for each test, so the random source and its draw count start
// over. The number of faces is handed over when a window is built; a test that changes diceMax
// later has to build another window.
class DiceWindow : public ::testing::Test {
  protected:
    QString Face(const screens::frmDice& dice) const {
        return TextOf(&dice, QStringLiteral("lblDice"));
    }
    // The button serves as both STOP and OK, so its caption tells which of the two the next press
    // means. The child is used unchecked: renaming it in the window makes these tests crash rather
    // than fail.
    QString Button(const screens::frmDice& dice) const {
        return dice.findChild<QPushButton*>(QStringLiteral("cmdStop"))->text();
    }
    GameState state;
    SteadyRandom random;
};

TEST_F(DiceWindow, OpensSpinningWithItsCaptionAndSize) {
    state.diceMax = 10;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    EXPECT_EQ(dice.windowTitle(), QStringLiteral("サイコロ"));
    EXPECT_EQ(dice.size(), QSize(152, 213));
    EXPECT_EQ(Face(dice), QStringLiteral("1"));
    EXPECT_EQ(Button(dice), QStringLiteral("STOP"));
    EXPECT_TRUE(dice.findChild<QTimer*>(QStringLiteral("tmrDice"))->isActive());
    // In milliseconds: 25 ticks a second while the die spins.
    EXPECT_EQ(dice.findChild<QTimer*>(QStringLiteral("tmrDice"))->interval(), 40);
}

// It is the glyphs that must fit: a line's leading and side bearings may stand outside the square.
TEST_F(DiceWindow, WidestFaceFitsTheSquare) {
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    const QLabel* face = dice.findChild<QLabel*>(QStringLiteral("lblDice"));
    // Measured from the label's font with a fixed text, so no draw has to bring up the 10 first.
    // tightBoundingRect gives the extent of the ink, where horizontalAdvance would count the
    // bearings too.
    const QRect ink = QFontMetrics(face->font()).tightBoundingRect(QStringLiteral("10"));
    EXPECT_LE(ink.width(), face->contentsRect().width());
    EXPECT_LE(ink.height(), face->contentsRect().height());
}

// One draw: a die of diceMax faces, the random number r from 0 up to but not including 1, and the
// face expected. The rows agree with the whole part of r * diceMax, plus one.
struct FaceCase {
    int16_t diceMax;
    double r;
    const char* face;
};

class DiceFaces : public DiceWindow, public ::testing::WithParamInterface<FaceCase> {};

// The random value is set after the window is built, so the window has to read the fixture's
// source at each tick and not a number taken at the start. Tick is called directly, which keeps
// the test independent of the timer.
TEST_P(DiceFaces, TickShowsTheFaceOfTheNumberDrawn) {
    state.diceMax = GetParam().diceMax;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    random.value = GetParam().r;
    dice.Tick();
    EXPECT_EQ(Face(dice), QString::fromLatin1(GetParam().face));
}

// The ends of the range and a value between them: 0.0 gives the lowest face, 10 * 0.95 = 9.5 gives
// 10, 6 * 0.999 = 5.994 gives 6 and not 7, and 6 * 0.5 = 3 gives 4, the first face of the upper
// half.
INSTANTIATE_TEST_SUITE_P(Faces, DiceFaces,
                         ::testing::Values(FaceCase{10, 0.0, "1"}, FaceCase{10, 0.95, "10"},
                                           FaceCase{6, 0.999, "6"}, FaceCase{6, 0.5, "4"}));

TEST_F(DiceWindow, StopThenOkGivesTheFaceShown) {
    state.diceMax = 10;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    // 10 * 0.62 = 6.2, so the face is 7.
    random.value = 0.62;
    dice.Tick();
    dice.StopClicked();
    EXPECT_EQ(Button(dice), QStringLiteral("OK"));
    EXPECT_FALSE(dice.findChild<QTimer*>(QStringLiteral("tmrDice"))->isActive());
    EXPECT_EQ(dice.Face(), 7);
    // The same slot, called again, now means OK. Called directly it accepts at once; the pause
    // that ignores a hasty second press applies to clicks on the button, as
    // FirstPressOnAFixedDieClosesItAtOnce shows.
    dice.StopClicked();
    EXPECT_EQ(dice.result(), QDialog::Accepted);
    EXPECT_EQ(dice.Face(), 7);
}

// Faces start at 1, so 0 can stand for no roll. Stopping alone is not enough: after STOP the
// window already reports a face, and closing it without OK has to take that face back.
TEST_F(DiceWindow, ClosingWithoutOkLeavesNoRoll) {
    for (bool stoppedFirst : {false, true}) {
        state.diceMax = 6;
        screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
        dice.show();
        dice.Tick();
        if (stoppedFirst) {
            dice.StopClicked();
        }
        dice.close();
        EXPECT_EQ(dice.Face(), 0) << "stopped first: " << stoppedFirst;
    }
}

// Five faces or one: the window opens stopped on that face, and no number is drawn.
TEST_F(DiceWindow, FixedDieOpensStoppedWithoutDrawing) {
    for (int16_t faces : {int16_t{5}, int16_t{1}}) {
        state.diceMax = faces;
        screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
        EXPECT_EQ(Face(dice), QString::number(faces));
        EXPECT_EQ(Button(dice), QStringLiteral("OK"));
        EXPECT_FALSE(dice.findChild<QTimer*>(QStringLiteral("tmrDice"))->isActive());
        // A single call is enough here, because the window opened with its button already at OK.
        dice.StopClicked();
        EXPECT_EQ(dice.Face(), faces);
    }
    // Counted over both windows, their opening and their closing: a fixed die must not use up a
    // random number.
    EXPECT_EQ(random.draws, 0);
}

// The die that opens stopped has had no press yet: the first click on OK, however soon, closes
// it. A second press just after a STOP pressed by hand is still ignored.
TEST_F(DiceWindow, FirstPressOnAFixedDieClosesItAtOnce) {
    for (int16_t faces : {int16_t{5}, int16_t{1}}) {
        state.diceMax = faces;
        screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
        // Shown first, since a window never shown is not visible either and the check below would
        // pass without any click having worked.
        dice.show();
        Click(&dice, "cmdStop");
        EXPECT_FALSE(dice.isVisible()) << faces << " faces";
        EXPECT_EQ(dice.result(), QDialog::Accepted);
        EXPECT_EQ(dice.Face(), faces);
    }
    // The contrasting case: on a spinning die the first click is STOP, so the second comes too
    // soon after it to count as OK.
    state.diceMax = 6;
    screens::frmDice spinning(DieToRoll{state.diceMax}, random, nullptr);
    spinning.show();
    Click(&spinning, "cmdStop");
    Click(&spinning, "cmdStop");
    EXPECT_TRUE(spinning.isVisible()) << "the OK just after STOP is ignored";
}

// STOP before the first tick draws the face at once rather than taking a stale one.
TEST_F(DiceWindow, StopBeforeTheFirstTickStillGivesAFaceOfThisDie) {
    state.diceMax = 6;
    random.value = 0.999;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    dice.StopClicked();
    EXPECT_EQ(dice.Face(), 6);
    EXPECT_EQ(Face(dice), QStringLiteral("6"));
    // Exactly one draw: opening the window takes none, and STOP takes the one that was missing.
    EXPECT_EQ(random.draws, 1);
}

// Gives the sixteen cards equal shares of 6.25 % each, so a test can choose a card by its random
// value. Cards count from 0: card n covers the values from n * 0.0625 up to the next card's start.
class CardWindow : public ::testing::Test {
  protected:
    CardWindow() { SetEvenCards(state); }
    GameState state;
    SteadyRandom random;
};

TEST_F(CardWindow, TicksShowTheTitleOfTheCardDrawn) {
    screens::frmCard card(state, CardsToDraw(state), random, nullptr);
    EXPECT_EQ(card.windowTitle(), QStringLiteral("カード"));
    EXPECT_EQ(card.size(), QSize(368, 213));
    EXPECT_EQ(TextOf(&card, QStringLiteral("lblCard")), QString());
    // Card 3 covers 18.75 % to 25 %.
    random.value = 0.20;  // 20 %: card 3 of sixteen even cards
    card.Tick();
    EXPECT_EQ(card.Drawn(), Card::SpeedLimit);
    EXPECT_EQ(TextOf(&card, QStringLiteral("lblCard")), QStringLiteral("Card3"));
}

TEST_F(CardWindow, StopShowsTheInstructionAndOkCloses) {
    screens::frmCard card(state, CardsToDraw(state), random, nullptr);
    // 0.58 lies between 9 * 0.0625 = 0.5625 and 0.625, where card 10 begins.
    random.value = 0.58;  // card 9
    card.Tick();
    card.StopClicked();
    // The label may hold extra breaks where the layout wrapped the text. Those are taken out
    // before comparing, while the \r\n that belongs to the instruction has to remain.
    EXPECT_EQ(WithoutAddedLineBreaks(TextOf(&card, QStringLiteral("lblInst"))),
              QStringLiteral("他車全車60km/h制限\r\nこのセットの間、サイコロが6までしか出ない"));
    EXPECT_FALSE(card.findChild<QTimer*>(QStringLiteral("tmrCard"))->isActive());
    card.StopClicked();
    EXPECT_EQ(card.result(), QDialog::Accepted);
    EXPECT_EQ(card.Drawn(), Card::OthersSpeedLimit);
}

// Closing and rejecting are tested separately because QDialog reaches them by different ways: the
// close box sends a close event, Escape calls reject. Blocking one alone would let the other end
// the draw without a card.
TEST_F(CardWindow, CannotBeClosedWhileSpinning) {
    screens::frmCard card(state, CardsToDraw(state), random, nullptr);
    card.show();
    card.Tick();
    EXPECT_FALSE(card.close());
    card.reject();
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(card.findChild<QTimer*>(QStringLiteral("tmrCard"))->isActive());
    card.StopClicked();
    // Unlike the die, where closing after STOP discards the roll, a stopped card counts as
    // accepted however the window is closed.
    EXPECT_TRUE(card.close()) << "once stopped, closing is OK";
    EXPECT_EQ(card.result(), QDialog::Accepted);
}

// No tick has drawn a card, so the title stays empty, but the instruction and the result come from
// the card the state held when the window was built. The die differs here: its early STOP makes a
// draw of its own.
TEST_F(CardWindow, StopBeforeTheFirstTickKeepsTheCardLastDrawn) {
    state.drawnCard = 12;
    screens::frmCard card(state, CardsToDraw(state), random, nullptr);
    card.StopClicked();
    EXPECT_EQ(TextOf(&card, QStringLiteral("lblCard")), QString());
    EXPECT_EQ(WithoutAddedLineBreaks(TextOf(&card, QStringLiteral("lblInst"))),
              CardInstruction(12));
    EXPECT_EQ(card.Drawn(), Card::LeadersOnesOnly);
}

TEST(MessageDialog, ShowsCaptionAndTextAndClosesEitherWay) {
    screens::frmDlg dialog(QStringLiteral("セット終了"), QStringLiteral("ドライバー交代です"),
                           nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("セット終了"));
    EXPECT_EQ(TextOf(&dialog, QStringLiteral("lblMessage")), QStringLiteral("ドライバー交代です"));
    EXPECT_EQ(dialog.size(), QSize(360, 109));
    dialog.show();
    Click(&dialog, "cmdDlgOK");
    EXPECT_FALSE(dialog.isVisible());
    // The same dialog is shown a second time after OK, so the close box is tested on a window that
    // has already been accepted once.
    dialog.show();
    EXPECT_TRUE(dialog.close());
}

// Every window opened during a game carries the one icon of the program, not a copy of it: a
// window system caches the pixmaps of each icon it is given, and a copy for every die, card and
// message grew the memory of a long event by megabytes.
TEST(ModalWindows, ShareOneProgramIcon) {
    const screens::frmDlg first(QStringLiteral("セット終了"), QStringLiteral("一"), nullptr);
    const screens::frmDlg second(QStringLiteral("セット終了"), QStringLiteral("二"), nullptr);
    // Without this check the test would also pass if the windows had no icon at all, as null icons
    // compare equal by their keys.
    ASSERT_FALSE(first.windowIcon().isNull());
    EXPECT_EQ(first.windowIcon().cacheKey(), second.windowIcon().cacheKey());
    EXPECT_EQ(first.windowIcon().cacheKey(), screens::ProgramIcon().cacheKey());
}

// The beep sounds once, as the dialog loads: its texts are in place and it is not yet on screen.
TEST(MessageDialog, BeepsWhenItLoadsBeforeItIsShown) {
    const QString caption = QStringLiteral("ゴール");
    const QString text = QStringLiteral("ゴールイン!!");
    std::vector<std::string> heard;
    // The beep sounds while the dialog's constructor is still running, when the variable below
    // cannot be used yet. The callback therefore looks for the message label among all widgets of
    // the application and notes its text and whether its window is visible.
    const auto beep = [&heard] {
        for (const QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("lblMessage")) {
                heard.push_back(static_cast<const QLabel*>(widget)->text().toStdString() +
                                (widget->window()->isVisible() ? " shown" : " not shown"));
            }
        }
    };
    {
        screens::frmDlg dialog(caption, text, nullptr, beep);
        EXPECT_THAT(heard, ElementsAre("ゴールイン!! not shown"));
        dialog.show();
        Click(&dialog, "cmdDlgOK");
        EXPECT_EQ(heard.size(), 1U) << "showing it does not beep again";
    }
}

TEST(MessageDialog, ShrinksALongTextOntoItsLine) {
    screens::frmDlg dialog(QString(), QStringLiteral("とても長い名前のジャンクション 到着です"),
                           nullptr);
    const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("lblMessage"));
    EXPECT_LT(label->font().pixelSize(), 32);
    // The layout may have broken the text, so each line is measured by itself against the label's
    // width.
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(line), label->width());
    }
}

// A name too long for one line at a size the room can read goes on a line of its own, with
// " 到着です" below it, larger than the whole would show on one line.
TEST(MessageDialog, PutsAVeryLongNameOnALineOfItsOwn) {
    const QString text = QStringLiteral("中央道笹子トンネル東口パーキングエリア 到着です");
    screens::frmDlg dialog(QString(), text, nullptr);
    const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("lblMessage"));
    // The break is inserted after the space and replaces nothing, so the first line keeps its
    // trailing space.
    EXPECT_EQ(label->text(), QStringLiteral("中央道笹子トンネル東口パーキングエリア \n到着です"));
    // The yardstick: the size the unbroken text would get in the same label. Breaking the line is
    // worth it only if the font comes out larger than this.
    const QFont oneLine = screens::FittedFont(screens::DesignedFont(label), text,
                                              label->contentsRect().size(), Qt::AlignHCenter);
    EXPECT_GT(label->font().pixelSize(), oneLine.pixelSize());
}

// Each team's values differ enough to show a mix-up between teams. Codes 0 to 3 have an option
// button each; team 2's code 13 has none and stands for a status the window can carry but not
// show.
class AdjustWindow : public ::testing::Test {
  protected:
    AdjustWindow() {
        SetCourse(state, {});
        state.questionCount = 8;
        SetPositions(state, {12, 120, 0, 45});
        SetRests(state, {0, 3, 1, 0});
        SetGolds(state, {5, 0, 99, 0});
        SetStatusCodes(state, {0, 2, 13, 3});
    }
    QScrollBar* Bar(const screens::frmAdjust& window, const QString& name) const {
        return window.findChild<QScrollBar*>(name);
    }
    // Status comes first, then team, both counted from 0: Option(window, 2, 1) finds
    // "optAdjStatus2(1)".
    QAbstractButton* Option(const screens::frmAdjust& window, int status, int team) const {
        return window.findChild<QAbstractButton*>(
            QStringLiteral("optAdjStatus%1(%2)").arg(status).arg(team));
    }
    GameState state;
    ScriptedMessageBoxes messageBoxes;
};

TEST_F(AdjustWindow, OpensFilledFromTheGame) {
    screens::frmAdjust window(state, messageBoxes, nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ADJUST"));
    EXPECT_EQ(window.size(), QSize(384, 365));
    // The bar shows questionCount plus one: a count of 8 stands as 9.
    EXPECT_EQ(Bar(window, QStringLiteral("hscAdjq"))->value(), 9);
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjQ")), QStringLiteral("9"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjPos(1)")), QStringLiteral("120"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjPosn(1)")), QStringLiteral("S120"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjPosn(2)")), QStringLiteral("S0"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjRest(1)")), QStringLiteral("3"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjGold(2)")), QStringLiteral("99"));
    EXPECT_TRUE(Option(window, 0, 0)->isChecked());
    EXPECT_TRUE(Option(window, 2, 1)->isChecked());
    EXPECT_TRUE(Option(window, 3, 3)->isChecked());
    for (int option = 0; option < 4; ++option) {
        EXPECT_FALSE(Option(window, option, 2)->isChecked()) << "carried status: no option";
    }
    // focusWidget names the child that will have the focus once the window is active, so this
    // works although the window is not shown.
    EXPECT_EQ(window.focusWidget(), Bar(window, QStringLiteral("hscAdjq")));
}

struct RangeCase {
    const char* bar;
    int minimum;
    int maximum;
    int pageStep;
};

class AdjustRanges : public AdjustWindow, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AdjustRanges, ScrollBarsHaveTheirRangesAndSteps) {
    screens::frmAdjust window(state, messageBoxes, nullptr);
    const QScrollBar* bar = Bar(window, QString::fromLatin1(GetParam().bar));
    // Stops here if the name matches no bar, before the pointer is used.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), GetParam().minimum);
    EXPECT_EQ(bar->maximum(), GetParam().maximum);
    EXPECT_EQ(bar->pageStep(), GetParam().pageStep);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_FALSE(bar->hasTracking()) << "a dragged thumb counts when released";
}

// One bar of each kind, taken from different teams. The question bar starts at 1 because it stands
// one above the count, so 1 to 120 means counts of 0 to 119.
INSTANTIATE_TEST_SUITE_P(Bars, AdjustRanges,
                         ::testing::Values(RangeCase{"hscAdjq", 1, 120, 10},
                                           RangeCase{"hscAdjPos(0)", 0, 120, 2},
                                           RangeCase{"hscAdjRest(3)", 0, 3, 1},
                                           RangeCase{"hscAdjGold(1)", 0, 99, 1}));

// Starting from the fixture's values: position 12 + 2 = 14, question 9 + 10 = 19, gold 5 - 1 = 4.
// The labels follow at once even with tracking off, which holds back only the changes made while a
// thumb is dragged.
TEST_F(AdjustWindow, LabelsFollowTheBarsAndPageStepsMoveByTheirStep) {
    screens::frmAdjust window(state, messageBoxes, nullptr);
    QScrollBar* position = Bar(window, QStringLiteral("hscAdjPos(0)"));
    position->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjPos(0)")), QStringLiteral("14"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjPosn(0)")), QStringLiteral("S14"));
    Bar(window, QStringLiteral("hscAdjq"))->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjQ")), QStringLiteral("19"));
    Bar(window, QStringLiteral("hscAdjGold(0)"))
        ->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjGold(0)")), QStringLiteral("4"));
}

TEST_F(AdjustWindow, StatusOptionsAreExclusiveWithinATeamOnly) {
    screens::frmAdjust window(state, messageBoxes, nullptr);
    Option(window, 1, 0)->click();
    EXPECT_TRUE(Option(window, 1, 0)->isChecked());
    EXPECT_FALSE(Option(window, 0, 0)->isChecked());
    // With a single exclusive group for the whole window, the click for team 0 would have cleared
    // this one.
    EXPECT_TRUE(Option(window, 2, 1)->isChecked()) << "another team keeps its option";
}

// The window hands back its values; applied by the rules, an unselected (carried) status stays.
TEST_F(AdjustWindow, ConfirmedOkGivesTheValuesAndKeepsAnUnselectedStatus) {
    screens::frmAdjust window(state, messageBoxes, nullptr);
    Bar(window, QStringLiteral("hscAdjq"))->setValue(10);
    Bar(window, QStringLiteral("hscAdjPos(3)"))->setValue(120);
    Bar(window, QStringLiteral("hscAdjRest(1)"))->setValue(0);
    Bar(window, QStringLiteral("hscAdjGold(0)"))->setValue(77);
    Option(window, 1, 0)->click();
    // Taken in order, one for each press of OK: the first refuses, the second confirms.
    messageBoxes.adjustAnswers = {false, true};
    window.OkClicked();
    EXPECT_NE(window.result(), QDialog::Accepted) << "Cancel in the confirmation keeps it open";
    window.OkClicked();
    EXPECT_THAT(messageBoxes.asked, ElementsAre("ConfirmAdjust", "ConfirmAdjust"));
    EXPECT_EQ(state.questionCount, 8) << "the window itself changes nothing";
    const Adjustment values = window.Values();
    ASSERT_TRUE(IsValid(values));
    // The question bar's 10 comes back as a count of 9. Team 2 had no option selected, so its 13
    // must survive being applied and not turn into one of the codes 0 to 3.
    ApplyAdjustment(values, state);
    EXPECT_EQ(state.questionCount, 9);
    EXPECT_THAT(Positions(state), ElementsAre(12, 120, 0, 120));
    EXPECT_THAT(Rests(state), ElementsAre(0, 0, 1, 0));
    EXPECT_THAT(Golds(state), ElementsAre(77, 0, 99, 0));
    EXPECT_THAT(StatusCodes(state), ElementsAre(1, 2, 13, 3));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(AdjustWindow, CancelAndTheCloseBoxWriteNothing) {
    const GameState before = state;
    for (bool closeBox : {false, true}) {
        screens::frmAdjust window(state, messageBoxes, nullptr);
        window.show();
        Bar(window, QStringLiteral("hscAdjPos(0)"))->setValue(99);
        if (closeBox) {
            window.close();
        } else {
            Click(&window, "cmdCancel");
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_EQ(Positions(state), Positions(before));
    }
    // Neither way out asks for confirmation; that belongs to OK.
    EXPECT_TRUE(messageBoxes.asked.empty());
}

// Values beyond the designed ranges are shown and kept, never clamped.
TEST_F(AdjustWindow, OpensAndKeepsValuesBeyondTheDesignedRanges) {
    state.questionCount = 150;
    state.teams[2].teamGold = 240;
    screens::frmAdjust window(state, messageBoxes, nullptr);
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjQ")), QStringLiteral("151"));
    EXPECT_EQ(TextOf(&window, QStringLiteral("lblAdjGold(2)")), QStringLiteral("240"));
    messageBoxes.adjustAnswers = {true};
    window.OkClicked();
    EXPECT_EQ(window.Values().questionCount, 150);
    EXPECT_EQ(window.Values().teams[2].teamGold, 240);
}

}  // namespace
}  // namespace zentorra::testing
