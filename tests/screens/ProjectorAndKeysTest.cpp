// The board on a projector and from the keyboard: scales, full screen, the quiz master's keys
// and the guard against a key pressed twice.
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {
namespace {

// Every test leaves the board at its designed scale for the next.
class Projector : public BoardFixture {
  protected:
    void SetUp() override { StartBoard(); }
    void TearDown() override { screens::SetBoardScale(1.0); }
    QWidget* Canvas() const { return Control<QWidget>(QStringLiteral("board")); }
};

// There are 15 twips to a pixel at scale 1, and halves round away from zero: 6795 twips is 453
// pixels at 1, and at 1.5 it is 679.5, which becomes 680.
int At(double scale, int twips) {
    return static_cast<int>(std::lround(twips * scale / 15));
}

// Width and height are rounded on their own, not taken as the difference of rounded edges. The
// road piece of 735 by 255 twips is expected as 74 by 26 pixels at 1.5 (from 73.5 and 25.5).
QRect TwipsAt(double scale, int left, int top, int width, int height) {
    return {At(scale, left), At(scale, top), At(scale, width), At(scale, height)};
}

// Pairs of sibling controls that overlap, by name.
std::set<std::pair<QString, QString>> Overlaps(const QWidget* root) {
    std::set<std::pair<QString, QString>> pairs;
    QList<QWidget*> parents = root->findChildren<QWidget*>();
    // findChildren lists only descendants, so the root is added to have its own children compared
    // as well. The cast only fits it into the list; nothing here changes a widget.
    parents.append(const_cast<QWidget*>(root));
    for (const QWidget* parent : parents) {
        // A widget's geometry is relative to its parent, so rectangles can be compared only
        // between direct children of the same parent.
        const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            // Starting at i + 1 visits each pair once, named in child order. Two calls therefore
            // give comparable sets as long as the order of the children stays the same.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (children[i]->geometry().intersects(children[j]->geometry())) {
                    pairs.emplace(children[i]->objectName(), children[j]->objectName());
                }
            }
        }
    }
    return pairs;
}

class BoardScales : public Projector, public ::testing::WithParamInterface<double> {};

// One factor scales positions, sizes and fonts alike, and lays nothing over anything new.
TEST_P(BoardScales, ScaleEveryControlExactly) {
    // Some controls may overlap by design, so the overlaps are noted before the scale changes and
    // serve as the yardstick below.
    const auto overlapsAtOne = Overlaps(Canvas());
    const double s = GetParam();
    board->Scaling().SetScale(s);
    EXPECT_EQ(board->size(), QSize(At(s, 9480), At(s, 6795)));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("picTeam(2)"))->geometry(),
              TwipsAt(s, 0, 3360, 9375, 1335));
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdAdjust"))->geometry(),
              TwipsAt(s, 7800, 6120, 1575, 495));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("shpRoad(51)"))->geometry(),
              TwipsAt(s, 8640, 960, 735, 255));
    EXPECT_EQ(Label(QStringLiteral("lblNow(0)"))->geometry(), TwipsAt(s, 6840, 0, 2415, 495));
    EXPECT_EQ(Label(QStringLiteral("imgBus(0)"))->geometry(), TwipsAt(s, 720, 480, 1440, 480));
    EXPECT_EQ(Label(QStringLiteral("imgMap(0)"))->x(), At(s, 3360));
    // Fonts are sized in pixels from twips like everything else: 480 twips is 32 pixels at scale
    // 1, 48 at 1.5 and 64 at 2.
    EXPECT_EQ(Label(QStringLiteral("lblQcount"))->font().pixelSize(), At(s, 480));
    EXPECT_EQ(Label(QStringLiteral("lblCname(0)"))->font().pixelSize(), At(s, 225));
    // The picture itself must have the new size, not just the label around it, which the geometry
    // check above covers.
    EXPECT_EQ(Label(QStringLiteral("imgBus(0)"))->pixmap().size(), QSize(At(s, 1440), At(s, 480)));
    const auto overlaps = Overlaps(Canvas());
    // The comparison goes one way: an overlap that rounding removes is accepted, and only a pair
    // that did not overlap before fails.
    for (const auto& pair : overlaps) {
        EXPECT_TRUE(overlapsAtOne.contains(pair))
            << pair.first.toStdString() << " now overlaps " << pair.second.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardScales, ::testing::Values(1.0, 1.5, 2.0));

// The largest steps, up to 4 and no larger than the screen, are tried on screens of their own
// sizes in DesktopTest.cpp; this screen has room for 1.25.
TEST_F(Projector, CtrlPlusAndMinusStepTheScaleAndCtrlZeroReturns) {
    // One step up from 1 is 1.25, which makes the board 790 by 566 pixels (566.25 rounded down).
    board->Scaling().StepScale(1);
    EXPECT_EQ(board->size(), QSize(At(1.25, 9480), At(1.25, 6795)));
    EXPECT_EQ(board->minimumSize(), board->maximumSize()) << "fixed size at every scale";
    // A single step down already returns to 1, so the other nineteen push against the lower limit.
    for (int i = 0; i < 20; ++i) {
        board->Scaling().StepScale(-1);
    }
    EXPECT_EQ(board->size(), QSize(632, 453)) << "no smaller than 1";
    board->Scaling().StepScale(1);
    board->Scaling().ResetScale();
    EXPECT_EQ(board->size(), QSize(632, 453));
    EXPECT_EQ(board->Scaling().WindowedScale(), 1.0);
}

TEST_F(Projector, FullScreenFitsTheBoardCentredAndReturns) {
    state.teams[0].teamPos = 30;
    board->DrawRoad(0);
    board->DrawBuses();
    board->Scaling().ToggleFullScreen();
    ASSERT_TRUE(board->Scaling().IsFullScreen());
    const QRect screen = board->rect();
    const QRect canvas = Canvas()->geometry();
    EXPECT_TRUE(screen.contains(canvas));
    // QRect::right() is left + width - 1, hence the extra 1. A canvas 100 wide at 50 on a screen
    // 200 wide has right() 149, and 200 - 149 - 1 gives the same margin of 50. The margins may
    // differ by one pixel, because an odd remainder cannot be halved.
    EXPECT_LE(std::abs(canvas.left() - (screen.width() - canvas.right() - 1)), 1)
        << "centred across";
    EXPECT_LE(std::abs(canvas.top() - (screen.height() - canvas.bottom() - 1)), 1)
        << "centred down";
    // Only one direction has to fill the screen, since the board keeps its proportions; the other
    // may leave a margin. One pixel is allowed for rounding.
    EXPECT_TRUE(canvas.width() >= screen.width() - 1 || canvas.height() >= screen.height() - 1)
        << "as large as fits";
    EXPECT_EQ(board->palette().color(QPalette::Window), QColor(128, 128, 128));
    // A child widget takes its parent's palette unless it has colours of its own, so the grey of
    // the surround could otherwise spread to the board.
    EXPECT_NE(Canvas()->palette().color(QPalette::Window), QColor(128, 128, 128))
        << "the board keeps its colours";
    // The scale depends on the size of the screen the test runs on, so it is read back rather than
    // written here as a number.
    const double s = screens::BoardScale();
    EXPECT_EQ(Label(QStringLiteral("imgBus(0)"))->x(), At(s, 720))
        << "buses placed at the new scale";

    board->Scaling().ToggleFullScreen();
    EXPECT_FALSE(board->Scaling().IsFullScreen());
    EXPECT_EQ(board->size(), QSize(632, 453));
    // Centring may have moved the canvas inside the window, so going back has to restore its place
    // as well as the window's size.
    EXPECT_EQ(Canvas()->pos(), QPoint(0, 0));
}

TEST_F(Projector, ModalWindowsOpenAtTheBoardsScale) {
    board->Scaling().SetScale(2.0);
    // The dialog is built after the scale has changed, so this covers opening at a scale, not
    // rescaling a dialog already open. Its 720 by 218 pixels are 360 by 109 at scale 1.
    screens::frmDlg dialog(QStringLiteral("STOP"), QString(), board.get());
    EXPECT_EQ(dialog.size(), QSize(720, 218));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdDlgOK"))->geometry(),
              TwipsAt(2.0, 1680, 960, 2055, 615));
}

class Keys : public BoardFixture {
  protected:
    void SetUp() override {
        StartBoard();
        board->activateWindow();
        // Keys are meant for the active window. A fatal failure in SetUp keeps the test body from
        // running, so no test presses keys on a board that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key is sent to the window, not to a chosen widget, so Qt decides who receives it, as
        // it does for a real keyboard.
        QTest::keyClick(board->windowHandle(), key, modifiers);
    }
};

struct TeamKeyCase {
    const char* name;
    Qt::Key key;
    // Qt gives a digit the same key code on the top row and on the keypad; only KeypadModifier
    // tells the two apart.
    Qt::KeyboardModifiers modifiers;
    // Index into state.teams, counted from 0, while the digit keys count from 1: key 2 stands for
    // team 1.
    int16_t team;
};

class TeamKeys : public Keys, public ::testing::WithParamInterface<TeamKeyCase> {};

TEST_P(TeamKeys, SelectTheirTeamOnlyWhileItsButtonIsEnabled) {
    const int16_t team = GetParam().team;
    // A rest of 2 takes two closes of a question to work off: the team is still locked out after
    // the first and free after the second.
    state.teams[team].teamRest = 2;
    Click(board.get(), "cmdThru");  // the rest now locks the team out
    Press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(state.curTeam, NoTeam) << "a disabled button's key does nothing";
    Click(board.get(), "cmdThru");
    Press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(state.curTeam, team);
}

INSTANTIATE_TEST_SUITE_P(Buzzers, TeamKeys,
                         ::testing::Values(TeamKeyCase{"LetterA", Qt::Key_A, Qt::NoModifier, 0},
                                           TeamKeyCase{"LetterD", Qt::Key_D, Qt::NoModifier, 3},
                                           TeamKeyCase{"Digit2", Qt::Key_2, Qt::NoModifier, 1},
                                           TeamKeyCase{"KeypadThree", Qt::Key_3, Qt::KeypadModifier,
                                                       2}),
                         CaseName<TeamKeyCase>);

TEST_F(Keys, ResultKeysActOnlyWhenTheirButtonIsEnabled) {
    Press(Qt::Key_Escape);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(state.questionCount, 0) << "no team selected: CANCEL and 誤答 are disabled";
    Press(Qt::Key_T);
    EXPECT_EQ(state.questionCount, 1) << "T closes the question like THRU";
    Press(Qt::Key_B);
    Press(Qt::Key_T);
    EXPECT_EQ(state.questionCount, 1) << "THRU is disabled while a team is selected";
    // CANCEL drops the selection without closing the question, so the count stays at 1 and the
    // wrong answer below makes it 2.
    Press(Qt::Key_Escape);
    EXPECT_EQ(state.curTeam, NoTeam);
    Press(Qt::Key_C);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(state.questionCount, 2);
    EXPECT_EQ(state.teams[2].teamRest, 1);
}

// Buzzers have no lock-out of their own: the first key takes the question, and the keys after it
// change nothing and sound nothing until CANCEL or the close of the question. The quiz master's
// click still moves the selection.
TEST_F(Keys, TheFirstBuzzWins) {
    Press(Qt::Key_B);
    Press(Qt::Key_C);
    Press(Qt::Key_1);
    Press(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(state.curTeam, 1);
    // The log holds one entry for four key presses, which shows that the ignored keys were silent
    // too.
    EXPECT_THAT(sounds.log, ::testing::ElementsAre("Play(buzz_b)"));
    Click(board.get(), "cmdPush(2)");
    EXPECT_EQ(state.curTeam, 2) << "a click corrects the selection";
    // The quiz master's click moves the selection but does not reopen the buzzers, so A is still
    // ignored.
    Press(Qt::Key_A);
    EXPECT_EQ(state.curTeam, 2);
    Press(Qt::Key_Escape);
    Press(Qt::Key_D);
    EXPECT_EQ(state.curTeam, 3) << "CANCEL ends the lock-out";
    Press(Qt::Key_Backspace);
    Press(Qt::Key_A);
    EXPECT_EQ(state.curTeam, 0) << "so does the close of the question";
}

TEST_F(Keys, AdjustNeedsTwoModifiers) {
    // Ctrl+A must not open ADJUST, and it must not count as team A's buzz either.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(state.curTeam, NoTeam);
    ModalDriver driver;
    // The reply is set up before the key press, because the press opens a modal window and the
    // checks after it run only once that window has closed.
    driver.Then([](QWidget* window) { Click(window, "cmdCancel"); });
    Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(driver.captions, ::testing::ElementsAre("ADJUST"));
}

TEST_F(Keys, ButtonsShowTheirKeysAndTakeNoFocus) {
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdPush(1)"))->toolTip(), QStringLiteral("キー: B / 2"));
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdOK"))->toolTip(), QStringLiteral("キー: Enter"));
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdAdjust"))->toolTip(),
              QStringLiteral("キー: Ctrl+Shift+A"));
    // A button with the focus would take Space for itself, so that one of the board's buttons
    // could be pressed by accident.
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdThru"))->focusPolicy(), Qt::NoFocus);
}

// A whole question from the keyboard: B buzzes, Enter rolls, Space stops the die and, once the
// face has been seen, Space takes it.
TEST_F(Keys, WholeQuestionFromTheKeyboardAlone) {
    random.value = 0.35;  // face 4
    ModalDriver driver;
    driver.Then([](QWidget* window) {
        QWidget* stop = window->findChild<QPushButton*>(QStringLiteral("cmdStop"));
        QTest::keyClick(stop, Qt::Key_Space);
        QTest::keyClick(stop, Qt::Key_Space);  // too soon: ignored
        EXPECT_TRUE(window->isVisible());
        // The pause has to outlast the guard that ignored the previous press; the next Space then
        // accepts the face.
        QTest::qWait(450);
        QTest::keyClick(stop, Qt::Key_Space);
    });
    Press(Qt::Key_B);
    Press(Qt::Key_Return);
    EXPECT_EQ(state.teams[1].teamPos, 4);
    EXPECT_EQ(state.questionCount, 1);
    EXPECT_EQ(state.curTeam, NoTeam);
}

TEST_F(Keys, NothingReachesTheBoardWhileAModalWindowIsOpen) {
    ModalDriver driver;
    driver.Then([this](QWidget* window) {
        QTest::keyClick(board->windowHandle(), Qt::Key_T);
        // With A selected, T and C would have no effect on the board anyway. Escape is the telling
        // key: if it got through, the selection would be cleared, and C could then buzz for team
        // 2.
        QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(board->windowHandle(), Qt::Key_C);
        EXPECT_EQ(state.questionCount, 0);
        EXPECT_EQ(state.curTeam, 0);
        window->close();
    });
    Press(Qt::Key_A);
    Press(Qt::Key_Return);
    EXPECT_EQ(state.curTeam, 0) << "the abandoned roll leaves A selected";
}

TEST_F(Keys, CtrlZTakesBackTheLastQuestionOnceConfirmed) {
    Press(Qt::Key_C);
    Press(Qt::Key_Backspace);
    ASSERT_EQ(state.teams[2].teamRest, 1);
    messageBoxes.undoAnswers = {false};
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.teams[2].teamRest, 1) << "Cancel changes nothing";
    messageBoxes.undoAnswers = {true};
    Press(Qt::Key_Z, Qt::ControlModifier);
    // Both prompts must read the same, because the refused undo leaves the same question to be
    // taken back.
    EXPECT_THAT(
        messageBoxes.undoTexts,
        ::testing::Each(QStringLiteral("1問目（チームCの誤答）を取り消します。よろしいですか？")));
    EXPECT_EQ(state.teams[2].teamRest, 0);
    // The label shows the question now being played, so with no question closed it reads 1.
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("1"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRest(2)")), QString());
    EXPECT_TRUE(ButtonNamed(QStringLiteral("cmdPush(2)"))->isEnabled());
}

TEST_F(Keys, CtrlZDoesNothingWhileATeamIsSelectedOrAWindowIsOpen) {
    // A question is closed first so that there is something to take back; otherwise Ctrl+Z might
    // do nothing for that reason alone.
    Press(Qt::Key_T);
    Press(Qt::Key_A);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(messageBoxes.undoTexts.empty());
    // The selection is cleared so that in the second half only the open window can be what holds
    // Ctrl+Z back.
    Press(Qt::Key_Escape);
    ModalDriver driver;
    driver.Then([this](QWidget* window) {
        QTest::keyClick(board->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(messageBoxes.undoTexts.empty());
        Click(window, "cmdCancel");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(state.questionCount, 1);
}

TEST(StopGuard, SecondPressRightAfterStopIsIgnored) {
    GameState state;
    SteadyRandom random;
    state.diceMax = 10;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, nullptr);
    dice.show();
    // The die is turned once by hand, so the stop does not depend on how much time has passed
    // since it was shown.
    dice.Tick();
    QTest::keyClick(&dice, Qt::Key_Return);  // STOP, through the default button
    QTest::keyClick(&dice, Qt::Key_Return);
    EXPECT_TRUE(dice.isVisible());
    QTest::qWait(450);
    QTest::keyClick(&dice, Qt::Key_Return);
    EXPECT_FALSE(dice.isVisible());
    EXPECT_EQ(dice.result(), QDialog::Accepted);
    EXPECT_EQ(dice.Face(), 1);
}

TEST(StopGuard, HeldKeyDoesNotAnswerAMessage) {
    screens::frmDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    // The last argument marks the event as an auto-repeat, which is what a key held down produces.
    // It is built by hand because keyClick sends a fresh press and release.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&dialog, &held);
    EXPECT_TRUE(dialog.isVisible());
    // A fresh press of the same key does close the message, so the check above was passed because
    // of the repeat and not because Return is ignored.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace zentorra::testing
