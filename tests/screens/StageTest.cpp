// The audience's stage and the quiz master's console on several screens: which screen the stage
// takes, what the room sees (from the stage's pixels), and screens plugged in and out while a
// question, the die or an adjustment is under way.
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "BoardLayout.h"
#include "ConsolePanel.h"
#include "Program.h"
#include "ScreenPlugs.h"
#include "ScreenTestSupport.h"
#include "StageScreens.h"
#include "ZentorraVersion.h"
#include "frmDice.h"

namespace zentorra::testing {
namespace {

const FakeScreen Laptop{QStringLiteral("laptop"), {0, 0, 1280, 800}};
const FakeScreen Projector{QStringLiteral("projector"), {1280, 0, 1920, 1080}};
const FakeScreen Monitor{QStringLiteral("monitor"), {3200, 0, 1024, 768}};

// The navy of the caption band above a window on the stage.
const QColor CaptionBand(0x00, 0x00, 0x80);

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(10);
    }
}

// The share of pixels of two pictures of one size that differ by more than a little.
// Both are compared at a fraction of their size, so that text drawn sharp at the stage's size and
// the console's text magnified count as the same.
double DifferingShare(const QImage& a, const QImage& b) {
    const QSize small = a.size() / 6;
    const QImage x = a.convertToFormat(QImage::Format_RGB32)
                         .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_RGB32)
                         .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::abs(qRed(p[col]) - qRed(q[col])) +
                          std::abs(qGreen(p[col]) - qGreen(q[col])) +
                          std::abs(qBlue(p[col]) - qBlue(q[col]));
            differing += d > 96 ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (static_cast<qint64>(x.width()) * x.height());
}

// The number of pixels that differ by more than the shading of a glyph's edge, which a part drawn
// on its own may give a little lighter or darker than a whole drawing does.
int ChangedPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        return x.width() * x.height();
    }
    int changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                    std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            changed += d > 24 ? 1 : 0;
        }
    }
    return changed;
}

int PixelsOf(const QImage& image, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int col = 0; col < rgb.width(); ++col) {
            count += QColor(p[col]) == colour ? 1 : 0;
        }
    }
    return count;
}

class StageTest : public BoardFixture {
  protected:
    void SetUp() override {
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).clear();
        PlugScreens({Laptop});
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void TearDown() override {
        stages.reset();
        PlugScreens({Laptop});
        screens::SetBoardScale(1.0);
    }
    void OpenStages(screens::StageSettings choice = {}) {
        stages = std::make_unique<screens::StageScreens>(*board, std::move(choice));
        Settle();
    }
    screens::frmStage* Stage() const { return stages->Stage(); }
    QImage StageShot() const {
        Settle();
        return Stage()->grab().toImage();
    }
    // The board as the stage shows it, and the console's own board at the stage's size.
    QImage StageBoard() const { return StageShot().copy(Stage()->BoardArea().toRect()); }
    QImage ConsoleBoardScaled() const {
        return board->AudienceBoard()->grab().toImage().scaled(
            Stage()->BoardArea().size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // What the stage shows at the middle of the board, where the windows stand.
    QImage StageMiddle() const {
        const QRectF area = Stage()->BoardArea();
        const QSizeF middle = area.size() / 4;
        return StageShot().copy(
            QRectF(area.center() - QPointF(middle.width() / 2, middle.height() / 2), middle)
                .toRect());
    }
    void SelectTeam(int team) {
        Click(board.get(), qPrintable(QStringLiteral("cmdPush(%1)").arg(team)));
    }
    // The stage drawn bit by bit as the console repainted is what a fresh drawing gives.
    void ExpectStageAsDrawnAfresh() const {
        const QImage followed = StageShot();
        Stage()->RedrawAll();
        EXPECT_EQ(ChangedPixels(followed, StageShot()), 0)
            << "the stage missed a change of the console";
    }

    std::unique_ptr<screens::StageScreens> stages;
};

struct StartCase {
    const char* what;
    std::vector<FakeScreen> screens;
    screens::StageSettings choice;
    QString stageOn;  // empty: no stage; "#N": the N-th screen as the platform lists them
};

TEST_F(StageTest, TakesTheScreenAskedForOrTheLargestOtherAtStartUp) {
    const StartCase cases[] = {
        {"one screen", {Laptop}, {}, {}},
        {"two screens", {Laptop, Projector}, {}, QStringLiteral("projector")},
        {"three screens", {Laptop, Monitor, Projector}, {}, QStringLiteral("projector")},
        {"by number",
         {Laptop, Monitor, Projector},
         {true, QStringLiteral("2")},
         QStringLiteral("#2")},
        {"by name",
         {Laptop, Projector, Monitor},
         {true, QStringLiteral("monitor")},
         QStringLiteral("monitor")},
        {"the console's screen",
         {Laptop, Monitor, Projector},
         {true, QStringLiteral("1")},
         QStringLiteral("projector")},
        {"a screen not there",
         {Laptop, Monitor, Projector},
         {true, QStringLiteral("HDMI-9")},
         QStringLiteral("projector")},
        {"a number too large",
         {Laptop, Projector},
         {true, QStringLiteral("3")},
         QStringLiteral("projector")},
        {"turned off", {Laptop, Projector}, {false, {}}, {}},
    };
    const int boardOnly = board->width();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlugScreens(c.screens);
        OpenStages(c.choice);
        if (c.stageOn.isEmpty()) {
            EXPECT_EQ(Stage(), nullptr);
            EXPECT_FALSE(board->HasConsole());
            EXPECT_EQ(board->width(), boardOnly);
        } else {
            ASSERT_NE(Stage(), nullptr);
            const QString expected =
                c.stageOn.startsWith(u'#')
                    ? QGuiApplication::screens()[c.stageOn.mid(1).toInt() - 1]->name()
                    : c.stageOn;
            EXPECT_EQ(Stage()->screen()->name(), expected);
            EXPECT_EQ(Stage()->geometry(), Stage()->screen()->geometry());
            EXPECT_TRUE(Stage()->isFullScreen());
            EXPECT_EQ(Stage()->windowTitle(), QStringLiteral("Zentorra ステージ"));
            EXPECT_TRUE(board->HasConsole());
            EXPECT_EQ(board->width(), boardOnly + screens::Px(screens::ConsolePanelWidth));
            EXPECT_EQ(board->windowTitle(), QStringLiteral("Zentorra Ver" ZENTORRA_VERSION));
            EXPECT_EQ(board->screen()->name(), QStringLiteral("laptop"));
        }
        stages.reset();
        EXPECT_FALSE(board->HasConsole());
        EXPECT_EQ(board->width(), boardOnly);
        PlugScreens({Laptop});
    }
}

TEST_F(StageTest, ShowsTheConsolesBoardFillingItsScreen) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    const QRectF area = Stage()->BoardArea();
    // Fills the height of the 1920 x 1080 screen, centred across it.
    EXPECT_NEAR(area.height(), 1080, 1);
    EXPECT_NEAR(area.left(), (1920 - area.width()) / 2, 1);
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
    // A stage drawn from a blank one would show no board at all.
    QImage grey(StageBoard().size(), QImage::Format_RGB32);
    grey.fill(QColor(0x80, 0x80, 0x80));
    EXPECT_GT(DifferingShare(StageBoard(), grey), 0.3);
}

TEST_F(StageTest, FollowsEveryChangeOfTheBoardThroughAWholeQuestion) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    const QImage before = StageBoard();
    SelectTeam(1);
    ExpectStageAsDrawnAfresh();
    ModalDriver driver;
    driver.Then(RollWith(0.99));
    Click(board.get(), "cmdOK");
    EXPECT_GT(state.teamPos[1], 0);
    ExpectStageAsDrawnAfresh();
    EXPECT_GT(DifferingShare(StageBoard(), before), 0.001) << "the moved bus is not on the stage";
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

TEST_F(StageTest, ShowsTheSpinningDieWithItsCaptionAndThenTheBoardAgain) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    const QImage boardMiddle = StageMiddle();
    EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0);
    SelectTeam(0);
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        auto* dice = qobject_cast<screens::frmDice*>(window);
        ASSERT_NE(dice, nullptr);
        random.value = 0.0;
        dice->Tick();
        const QImage one = StageMiddle();
        EXPECT_GT(DifferingShare(one, boardMiddle), 0.2) << "no die on the stage";
        EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "no caption band";
        random.value = 0.99;
        dice->Tick();
        EXPECT_GT(DifferingShare(StageMiddle(), one), 0.005) << "the stage missed a tick";
        ExpectStageAsDrawnAfresh();
        dice->StopClicked();
        dice->StopClicked();
    });
    Click(board.get(), "cmdOK");
    EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0);
    ExpectStageAsDrawnAfresh();
}

// Confirmations, the adjustment window, tooltips and the backup note are for the quiz master.
TEST_F(StageTest, NeverShowsWhatIsForTheQuizMasterOnly) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    const QImage before = StageShot();

    QMessageBox confirm(QMessageBox::Question, QStringLiteral("確認"),
                        QStringLiteral("12問目（チームBの誤答）を取り消します。よろしいですか？"),
                        QMessageBox::Yes | QMessageBox::No, board.get());
    confirm.open();
    Settle();
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "a confirmation on the stage";
    confirm.close();

    QToolTip::showText(board->mapToGlobal(QPoint(40, 40)), QStringLiteral("キー: T"), board.get());
    Settle();
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "a tooltip on the stage";
    QToolTip::hideText();

    BackupStatus failing;
    failing.failing = true;
    failing.lastError = QStringLiteral("書き込めません");
    board->ShowBackupStatus(failing);
    Settle();
    EXPECT_TRUE(board->findChild<QLabel*>(QStringLiteral("lblBackup"))->isVisible());
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "the backup note on the stage";

    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        Settle();
        EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "the adjustment window on the stage";
        Click(window, "cmdCancel");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(driver.captions.size(), 1U);
}

TEST_F(StageTest, NeverTakesTheKeyboardOrShowsTheCursor) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    EXPECT_EQ(QApplication::activeWindow(), board.get());
    EXPECT_TRUE(Stage()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(Stage()->cursor().shape(), Qt::BlankCursor);
    QTest::keyClick(board.get(), Qt::Key_B);
    EXPECT_EQ(state.curTeam, 1);
}

TEST_F(StageTest, ConsoleTellsTheLastStepWhatUndoTakesBackAndTheBackup) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    const auto texts = [this] {
        QStringList all;
        for (const QLabel* label :
             board->findChild<screens::ConsolePanel*>()->findChildren<QLabel*>()) {
            all << label->text();
        }
        return all.join(u'|');
    };
    EXPECT_TRUE(texts().contains(QStringLiteral("画面 2: projector（1920×1080）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("最後に閉じた手順|なし")));
    SelectTeam(1);
    Click(board.get(), "cmdNo");
    EXPECT_TRUE(texts().contains(QStringLiteral("最後に閉じた手順|1問目（チームBの誤答）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Z で取り消すもの|1問目（チームBの誤答）")));
    EXPECT_TRUE(texts().contains(QStringLiteral(" に保存")));
    SelectTeam(0);
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Z で取り消すもの|なし（チームの選択中）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Shift+A")));
    Click(board.get(), "cmdCancel");
    messageBoxes.undoAnswers = {true};
    QTest::keyClick(board.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(texts().contains(QStringLiteral("最後に閉じた手順|なし")));
}

// A projector may come and go at any moment of a question: the game goes on where it was, and a
// window that was open stays open and answers.
TEST_F(StageTest, AProjectorComingAndGoingDuringAQuestionLosesNothing) {
    OpenStages();
    ASSERT_EQ(Stage(), nullptr);
    SelectTeam(2);
    PlugScreens({Laptop, Projector});
    ASSERT_NE(Stage(), nullptr);
    EXPECT_TRUE(board->HasConsole());
    EXPECT_EQ(QApplication::activeWindow(), board.get());
    ExpectStageAsDrawnAfresh();
    PlugScreens({Laptop});
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_FALSE(board->HasConsole());
    EXPECT_EQ(state.curTeam, 2);
    ModalDriver driver;
    driver.Then(RollWith(0.0));
    Click(board.get(), "cmdOK");
    EXPECT_EQ(driver.captions.size(), 1U);
    EXPECT_GT(state.teamPos[2], 0);
    EXPECT_EQ(state.questionCount, 1);
}

TEST_F(StageTest, AProjectorComingAndGoingWhileTheDieSpinsLosesNothing) {
    OpenStages();
    SelectTeam(0);
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        auto* dice = qobject_cast<screens::frmDice*>(window);
        ASSERT_NE(dice, nullptr);
        PlugScreens({Laptop, Projector});
        ASSERT_NE(Stage(), nullptr);
        EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "the open die is not on the stage";
        EXPECT_EQ(QApplication::activeModalWidget(), dice);
        PlugScreens({Laptop});
        EXPECT_EQ(Stage(), nullptr);
        ASSERT_TRUE(dice->isVisible());
        random.value = 0.0;
        dice->Tick();
        Click(dice, "cmdStop");
        EXPECT_TRUE(dice->Stopped());
        dice->StopClicked();
    });
    Click(board.get(), "cmdOK");
    EXPECT_EQ(driver.captions.size(), 1U);
    EXPECT_GT(state.teamPos[0], 0);
}

TEST_F(StageTest, AProjectorComingAndGoingDuringAnAdjustmentLosesNothing) {
    OpenStages();
    const GameState before = state;
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        PlugScreens({Laptop, Projector});
        ASSERT_NE(Stage(), nullptr);
        EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0) << "the adjustment window on the stage";
        EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
        PlugScreens({Laptop});
        EXPECT_EQ(Stage(), nullptr);
        ASSERT_TRUE(window->isVisible());
        Click(window, "cmdCancel");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(driver.captions.size(), 1U);
    EXPECT_EQ(state.teamPos, before.teamPos);
    EXPECT_EQ(state.questionCount, before.questionCount);
}

TEST_F(StageTest, AWindowOnAScreenThatWentAwayComesBack) {
    PlugScreens({Laptop, Projector});
    OpenStages({false, {}});
    board->move(Projector.geometry.topLeft() + QPoint(100, 100));
    Settle();
    ASSERT_EQ(board->screen()->name(), QStringLiteral("projector"));
    PlugScreens({Laptop});
    Settle();
    EXPECT_TRUE(Laptop.geometry.intersects(board->frameGeometry()));
}

// The console full screen keeps its panel beside the board, both inside the screen.
TEST_F(StageTest, ConsoleFullScreenCentresTheBoardWithItsPanel) {
    PlugScreens({Laptop, Projector});
    OpenStages();
    board->ToggleFullScreen();
    Settle();
    const QRect boardPart = board->AudienceBoard()->geometry();
    const QRect panel = board->findChild<screens::ConsolePanel*>()->geometry();
    EXPECT_TRUE(board->rect().contains(boardPart.united(panel)));
    EXPECT_EQ(panel.left(), boardPart.right() + 1);
    EXPECT_FALSE(boardPart.intersects(panel));
    EXPECT_NEAR(boardPart.left(), board->width() - 1 - panel.right(), 1);
    ExpectStageAsDrawnAfresh();
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

// Whether a whole run of the game, started with these options on the screens plugged in, showed
// a stage once idle.
bool RunShowsAStage(QDir folder, const screens::GameOptions& options) {
    // A run that ended without the exit keeps its backup, which the next would offer to restore.
    folder.remove(BackupFileName);
    const QString home = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bool staged = false;
    screens::RunGame(*qApp, options, [&staged] {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            staged = staged || (qobject_cast<const screens::frmStage*>(window) != nullptr &&
                                window->isVisible());
        }
        QCoreApplication::exit(0);
    });
    QDir::setCurrent(home);
    return staged;
}

TEST_F(StageTest, TheCommandLinesChoiceHoldsForTheNextRuns) {
    board.reset();
    PlugScreens({Laptop, Projector});
    screens::GameOptions oneScreen;
    oneScreen.oneScreen = true;
    screens::GameOptions stageOnTwo;
    stageOnTwo.stageScreen = QStringLiteral("2");
    EXPECT_TRUE(RunShowsAStage(Folder(), {}));
    EXPECT_FALSE(RunShowsAStage(Folder(), oneScreen));
    EXPECT_FALSE(RunShowsAStage(Folder(), {})) << "--one-screen was not kept";
    EXPECT_TRUE(RunShowsAStage(Folder(), stageOnTwo));
    EXPECT_TRUE(RunShowsAStage(Folder(), {}));
    EXPECT_EQ(screens::LoadStageSettings().screen, QStringLiteral("2"));
}

}  // namespace
}  // namespace zentorra::testing
