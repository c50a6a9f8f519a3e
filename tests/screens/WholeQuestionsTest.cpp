// Whole questions played through the real windows: the board's buttons, then the dice, card,
// message and adjustment windows answered as they open.
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "files/Backup.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;

// Junction on 20, card point on 30, service area on 40, goal on 120.
class WholeQuestion : public BoardFixture {
  protected:
    // The stops go into the state before the board starts, so the board opens on this course.
    void SetUp() override {
        SetCourse(
            state,
            {{20, StopKind::Junction}, {30, StopKind::CardPoint}, {40, StopKind::ServiceArea}});
        StartBoard();
    }

    std::array<int, 4> BackupLine(int team) const {
        return {state.teams[team].teamPos, state.teams[team].teamRest, 0, 0};
    }
};

// Team 1 needs 6 to go from 14 to the junction on 20. Hitting it exactly brings two messages and a
// second roll, and that roll of 3 ends the move on 23.
TEST_F(WholeQuestion, ExactJunctionGivesABonusRoll) {
    state.teams[1].teamPos = 14;
    ModalDriver driver;
    // The replies are queued before the answer is given, because each modal window holds up the
    // board's code until it is answered. They are used in the order the windows open: dice, two
    // messages, dice.
    driver.Then(RollWith(0.55)).Then(PressOk()).Then(PressOk()).Then(RollWith(0.25));
    Answer(1);
    EXPECT_THAT(driver.captions, ElementsAre("サイコロ", "STOP", "ジャストボーナス", "サイコロ"));
    EXPECT_EQ(state.teams[1].teamPos, 23);
    EXPECT_EQ(state.messageText, QStringLiteral("サイコロをもう一度"));
    // The leading 1 counts the closed questions: both rolls belong to one question, so the bonus
    // does not count as another.
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {23, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(WholeQuestion, CardSevenRollsAgainAfterTheCardWindow) {
    // The first roll of 5 lands on the card point on 30, and the roll the card grants adds 2,
    // which gives 32.
    state.teams[0].teamPos = 25;
    ModalDriver driver;
    // 0.45 draws card 7 of sixteen even cards.
    driver.Then(RollWith(0.45)).Then(PressOk()).Then(DrawCardAt(0.45)).Then(RollWith(0.15));
    Answer(0);
    EXPECT_THAT(driver.captions, ElementsAre("サイコロ", "カードポイント", "カード", "サイコロ"));
    EXPECT_EQ(state.teams[0].teamPos, 32);
    // The roll from the card is still part of the question that was answered, so only one question
    // is counted.
    EXPECT_EQ(state.questionCount, 1);
}

TEST_F(WholeQuestion, ServiceAreaRestLocksTheTeamOut) {
    // Five short of the service area, so the same 0.45 that rolls a 5 from 25 to 30 in the card
    // test stops exactly on 40.
    state.teams[2].teamPos = 35;
    ModalDriver driver;
    driver.Then(RollWith(0.45)).Then(PressOk());
    Answer(2);
    EXPECT_THAT(driver.captions, ElementsAre("サイコロ", "S40"));
    EXPECT_EQ(state.messageText, QStringLiteral("2回休みです。"));
    // One mark stands for each of the two rests, and the team's button stays disabled while they
    // are owed.
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRest(2)")), QStringLiteral("××"));
    EXPECT_FALSE(ButtonNamed(QStringLiteral("cmdPush(2)"))->isEnabled());
}

TEST_F(WholeQuestion, GoalGivesAFinishingPlace) {
    // Only 3 short of the goal on 120, so a high roll is enough to finish.
    state.teams[3].teamPos = 117;
    ModalDriver driver;
    driver.Then(RollWith(0.95)).Then(PressOk());
    Answer(3);
    EXPECT_THAT(driver.captions, ElementsAre("サイコロ", "ゴール"));
    EXPECT_EQ(state.teams[3].finishOrder, 1);
    EXPECT_EQ(Label(QStringLiteral("imgMap(3)"))->x(), 600);
    EXPECT_FALSE(ButtonNamed(QStringLiteral("cmdPush(3)"))->isEnabled());
}

// D reaches the goal; the quiz master then moves D back to stop 100 in the adjustment window.
// D keeps its place: its marker stays past the goal line, its button disabled, its rank first.
TEST_F(WholeQuestion, AdjustmentOffTheGoalKeepsTheFinish) {
    state.teams[3].teamPos = 117;
    ModalDriver driver;
    driver.Then(RollWith(0.95)).Then(PressOk());
    Answer(3);
    // The rest of the test means nothing unless D has finished, so it stops here if the place was
    // not given.
    ASSERT_EQ(state.teams[3].finishOrder, 1);
    driver.Then([this](QWidget* window) {
        window->findChild<QScrollBar*>(QStringLiteral("hscAdjPos(3)"))->setValue(100);
        // The answer must be in place before OK is clicked, because the click asks for
        // confirmation. The scripted boxes give that answer without opening a window, so the
        // driver needs no step for it.
        messageBoxes.adjustAnswers = {true};
        Click(window, "cmdOK");
    });
    Click(board.get(), "cmdAdjust");
    // The position does follow the adjustment; only what came from finishing is kept.
    EXPECT_EQ(state.teams[3].teamPos, 100);
    EXPECT_EQ(state.teams[3].finishOrder, 1);
    EXPECT_EQ(state.finishedCount, 1);
    EXPECT_EQ(Label(QStringLiteral("imgMap(3)"))->x(), 600);
    EXPECT_FALSE(ButtonNamed(QStringLiteral("cmdPush(3)"))->isEnabled());
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(3)")), QStringLiteral("1st."));
    // Closing a question updates the board again, and that must not give the button back to a team
    // that has finished.
    Click(board.get(), "cmdThru");
    EXPECT_FALSE(ButtonNamed(QStringLiteral("cmdPush(3)"))->isEnabled());
}

TEST_F(WholeQuestion, AbandonedRollKeepsTheQuestionOpen) {
    ModalDriver driver;
    // Closing the dice window without rolling leaves the answer unfinished: the team does not move
    // and remains the current one, and the OK button and the flash stay on so that the answer can
    // be given again.
    driver.Then([](QWidget* window) { window->close(); });
    Answer(0);
    EXPECT_EQ(state.teams[0].teamPos, 0);
    EXPECT_EQ(state.curTeam, 0);
    EXPECT_TRUE(ButtonNamed(QStringLiteral("cmdOK"))->isEnabled());
    EXPECT_TRUE(board->findChild<QTimer*>(QStringLiteral("tmrFlash"))->isActive());
}

TEST_F(WholeQuestion, AdjustmentCanMakeTheNextCloseASetEnd) {
    ModalDriver driver;
    driver.Then([this](QWidget* window) {
        // The number set here is that of the open question, so the backup below counts 9 closed
        // questions, and the THRU that closes question 10 ends the set.
        window->findChild<QScrollBar*>(QStringLiteral("hscAdjq"))->setValue(10);
        messageBoxes.adjustAnswers = {true};
        Click(window, "cmdOK");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("10"));
    EXPECT_EQ(BackupOnDisk(),
              BackupText(9, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    QByteArray backupWhileOpen;
    driver.Then([&](QWidget* window) {
        // The backup is read while the message is still open. Read after the click, it could not
        // show whether the file was written before the message or after it.
        backupWhileOpen = BackupOnDisk();
        Click(window, "cmdDlgOK");
    });
    Click(board.get(), "cmdThru");
    EXPECT_THAT(driver.captions, ElementsAre("ADJUST", "セット終了"));
    const QByteArray closed =
        BackupText(10, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(backupWhileOpen, closed) << "written before the set-end message";
    EXPECT_EQ(BackupOnDisk(), closed);
}

// The flash goes on blinking while a modal window is open.
TEST_F(WholeQuestion, FlashTicksWhileTheDiceWindowIsOpen) {
    QLabel* rest = Label(QStringLiteral("lblRest(0)"));
    ModalDriver driver;
    // Starts as false so that the test also fails if the dice window never opens.
    bool blinkedWhileOpen = false;
    driver.Then([&](QWidget* window) {
        // The dot comes or goes every half second; on a loaded machine a timer may fire late, so
        // the label is watched until it changes rather than read at one moment.
        const QString atOpen = rest->text();
        // The wait runs the event loop inside the open window, so the board's timer can fire
        // meanwhile.
        blinkedWhileOpen = QTest::qWaitFor([&] { return rest->text() != atOpen; }, 5000);
        window->close();
    });
    Answer(0);
    EXPECT_TRUE(blinkedWhileOpen) << "the flash stood still while the dice window was open";
}

TEST(StandardMessageBoxes, AskInTheStandardBoxWithTheWarningIcon) {
    // One question put to the user, with what its box must show, the button to press and the
    // answer the caller must get.
    struct Case {
        std::function<bool(screens::StandardMessageBoxes&)> ask;
        QString title;
        QString text;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        bool answer;
        // A case that leaves this out requires the box to have no informative text.
        QString details = QString();  // the informative text beneath the question
    };
    const std::vector<Case> cases = {
        {[](auto& q) { return q.ConfirmExit(nullptr); }, QStringLiteral("終了"),
         QStringLiteral("終了させます。よろしいですか？"), QMessageBox::Cancel, QMessageBox::Ok,
         true},
        {[](auto& q) { return q.ConfirmExit(nullptr); }, QStringLiteral("終了"),
         QStringLiteral("終了させます。よろしいですか？"), QMessageBox::Cancel, QMessageBox::Cancel,
         false},
        {[](auto& q) {
             // The only box here whose default is Yes; the others default to Cancel, so that Enter
             // pressed by habit changes nothing.
             return q.AskRestore(nullptr, QStringLiteral("24問目まで（12月20日 14:03 保存）"));
         },
         QStringLiteral("バックアップファイル"),
         QStringLiteral("バックアップファイルがあります。復元しますか？"), QMessageBox::Yes,
         QMessageBox::No, false, QStringLiteral("24問目まで（12月20日 14:03 保存）")},
        {[](auto& q) {
             return q.ConfirmUndo(nullptr,
                                  QStringLiteral("3問目（THRU）を取り消します。よろしいですか？"));
         },
         QStringLiteral("取り消し"),
         QStringLiteral("3問目（THRU）を取り消します。よろしいですか？"), QMessageBox::Cancel,
         QMessageBox::Ok, true, screens::UndoConfirmHint},
        {[](auto& q) { return q.ConfirmAdjust(nullptr); }, QStringLiteral("確認"),
         QStringLiteral("修正してよろしいですか？"), QMessageBox::Cancel, QMessageBox::Ok, true},
    };
    for (const Case& c : cases) {
        screens::StandardMessageBoxes messageBoxes;
        ModalDriver driver;
        driver.Then([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), c.title);
            // A narrow screen may wrap a question between its phrases.
            EXPECT_EQ(WithoutAddedLineBreaks(box->text()), c.text);
            EXPECT_EQ(WithoutAddedLineBreaks(box->informativeText()), c.details);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
            // The click closes the box and lets the call under test return, so every check on the
            // box comes before it.
            box->button(c.press)->click();
        });
        EXPECT_EQ(c.ask(messageBoxes), c.answer) << c.title.toStdString();
    }
}

// The confirmation of Ctrl+Z keeps the step on Enter and Esc, pressed by habit, and takes it
// back on a second Ctrl+Z; a Ctrl+Z held down since it opened the box repeats without confirming.
TEST(StandardMessageBoxes, UndoIsConfirmedBySecondCtrlZAlone) {
    struct KeyCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // True sends the key as the auto-repeat of a held key instead of a new press.
        bool repeat;
        bool undone;
    };
    const KeyCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, false, false},
        {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false, false},
        {"CtrlZAgain", Qt::Key_Z, Qt::ControlModifier, false, true},
        {"CtrlZHeld", Qt::Key_Z, Qt::ControlModifier, true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        screens::StandardMessageBoxes messageBoxes;
        ModalDriver driver;
        bool stillOpen = false;
        driver.Then([&](QWidget* window) {
            window->activateWindow();
            // The keys act on the button with the focus, so they wait until the box is the active
            // window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            if (c.repeat) {
                // The press that opened the box went to the board; the box sees its repeats.
                for (int repeats = 0; repeats < 2; ++repeats) {
                    // Only presses marked as repeats are sent, with no release between them, as a
                    // held key does; a key click would count as a new press.
                    QTest::simulateEvent(window->windowHandle(), true, c.key, c.modifiers,
                                         QString(), true);
                }
            } else {
                QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
            }
            stillOpen = window->isVisible();
            if (stillOpen) {
                // A held key leaves the box open, so it is closed here to let the call return,
                // which counts as not confirmed.
                window->close();
            }
        });
        EXPECT_EQ(
            messageBoxes.ConfirmUndo(nullptr, QStringLiteral("3問目（THRU）を取り消します。")),
            c.undone);
        // The answer alone cannot tell a refused undo from an ignored key, since both give false.
        // Enter and Esc close the box, while the held Ctrl+Z must leave it open.
        EXPECT_EQ(stillOpen, c.repeat) << "only a held key leaves the box open";
    }
}

TEST(StandardMessageBoxes, DismissedExitBoxMeansCancel) {
    screens::StandardMessageBoxes messageBoxes;
    ModalDriver driver;
    // Closing the window presses no button, and the caller must still get the answer of Cancel, so
    // the program goes on.
    driver.Then([](QWidget* window) { window->close(); });
    EXPECT_FALSE(messageBoxes.ConfirmExit(nullptr));
}

}  // namespace
}  // namespace zentorra::testing
