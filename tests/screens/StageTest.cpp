// The audience's stage and the quiz master's console on several screens: which screen the stage
// takes, what the room sees (from the stage's pixels), and screens plugged in and out while a
// question, the die or an adjustment is under way.
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolTip>

#include <QDialog>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakePhoneDesk.h"
#include "MonitorPlugs.h"
#include "ResultsInk.h"
#include "ScreenTestSupport.h"
#include "StagePaintWatch.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "app/StageMonitors.h"
#include "board/BoardLayout.h"
#include "console/ConsolePanel.h"
#include "record/TeamNames.h"
#include "results/ResultsPicture.h"
#include "start/ZentorraVersion.h"
#include "widgets/OnStage.h"
#include "widgets/TextFit.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmHelp.h"
#include "windows/frmJoinCode.h"
#include "windows/frmResult.h"

namespace zentorra::testing {
namespace {

const FakeMonitor Laptop{QStringLiteral("laptop"), {0, 0, 1280, 800}};
const FakeMonitor Projector{QStringLiteral("projector"), {1280, 0, 1920, 1080}};
const FakeMonitor Monitor{QStringLiteral("monitor"), {3200, 0, 1024, 768}};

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

// The pixels of a picture's area that lie at least half-way from a background colour to a text
// colour, in the channel in which the two differ most.
int InkPixels(const QImage& image, const QRect& area, const QColor& back, const QColor& fore) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int shift = 16;
    int span = 0;
    for (const int channel : {16, 8, 0}) {
        const int difference = static_cast<int>((fore.rgb() >> channel) & 0xFF) -
                               static_cast<int>((back.rgb() >> channel) & 0xFF);
        if (std::abs(difference) > std::abs(span)) {
            span = difference;
            shift = channel;
        }
    }
    const int base = static_cast<int>((back.rgb() >> shift) & 0xFF);
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int towards = static_cast<int>((line[x] >> shift) & 0xFF) - base;
            ink += 2 * towards * span >= span * span ? 1 : 0;
        }
    }
    return ink;
}

// A text's look: its font and colours.
struct TextLook {
    QFont font;
    QColor back;
    QColor fore;
};

TextLook LookOf(const QLabel* label) {
    return {label->font(), label->palette().color(QPalette::Window),
            label->palette().color(QPalette::WindowText)};
}

// The ink of a text drawn pixel for pixel in its font at a size in device pixels, bold or
// regular, as the console draws it at that size.
int InkAtSize(const QString& text, const TextLook& look, int pixels, bool bold) {
    QFont font = look.font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    QImage canvas(QFontMetrics(font).horizontalAdvance(text) + 4 * pixels, 4 * pixels,
                  QImage::Format_RGB32);
    canvas.fill(look.back);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(look.fore);
        painter.drawText(QPoint(pixels, 2 * pixels), text);
    }
    return InkPixels(canvas, canvas.rect(), look.back, look.fore);
}

// Whether a bold text that the stage shows with some ink, at a size in device pixels, is as bold
// as the console draws it at that size: its ink against the same text drawn regular there is
// the console's.
::testing::AssertionResult AsBoldAsTheConsole(int stageInk, const QString& text,
                                              const TextLook& look, double pixels) {
    const int size = static_cast<int>(std::lround(pixels));
    const double regular = InkAtSize(text, look, size, false);
    const double onStage = stageInk / regular;
    const double onConsole = InkAtSize(text, look, size, true) / regular;
    if (std::abs(onStage - onConsole) <= 0.1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "bold ink " << onStage << " times the regular's on the stage, " << onConsole
           << " on the console at " << size << " pixels";
}

class StageTest : public BoardFixture {
  protected:
    void SetUp() override {
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).clear();
        PlugMonitors({Laptop});
        SetCourse(state, {{30, StopKind::CardPoint}});
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void TearDown() override {
        watch.reset();
        stages.reset();
        PlugMonitors({Laptop});
        screens::SetBoardScale(1.0);
    }
    void OpenStages(screens::StageSettings choice = {}) {
        stages = std::make_unique<screens::StageMonitors>(*board, std::move(choice));
        Settle();
    }
    screens::frmStage* Stage() const { return stages->Stage(); }
    QImage StageShot() const {
        Settle();
        return StageNow();
    }
    // The stage as it stands once what is posted has been drawn, with no timer of the console
    // (the blinking rest, a spinning window) firing in between. Every look goes through the
    // watch of the stage's paints: a pixel that changed since the last look but that the stage
    // did not paint would still show as it was on the projector, and fails the test.
    QImage StageNow() const {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
        }
        if (watch == nullptr || watch->Window() != Stage()) {
            watch = std::make_unique<StagePaintWatch>(Stage());
        }
        const QImage look = watch->Look();
        EXPECT_EQ(watch->Unpainted(), 0)
            << "pixels changed where the stage painted nothing, within "
            << Describe(watch->UnpaintedArea());
        return look;
    }
    // The board as the stage shows it, in the stage's device pixels, and the console's own board
    // at that size.
    QRect InDevicePixels(const QRectF& area) const {
        const double ratio = Stage()->devicePixelRatioF();
        return QRectF(area.topLeft() * ratio, area.size() * ratio).toRect();
    }
    QImage StageBoard() const { return StageShot().copy(InDevicePixels(Stage()->BoardArea())); }
    QImage ConsoleBoardScaled() const {
        return board->Board().grab().toImage().scaled(InDevicePixels(Stage()->BoardArea()).size(),
                                                      Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
    }
    // What the stage shows at the middle of the board, where the windows stand.
    QImage StageMiddle() const {
        const QRectF area = Stage()->BoardArea();
        const QSizeF middle = area.size() / 4;
        return StageShot().copy(InDevicePixels(
            QRectF(area.center() - QPointF(middle.width() / 2, middle.height() / 2), middle)));
    }
    // The texts of the console's panel in their order, joined by "|".
    QString ConsoleTexts() const {
        QStringList all;
        for (const QLabel* label :
             board->findChild<screens::ConsolePanel*>()->findChildren<QLabel*>()) {
            all << label->text();
        }
        return all.join(u'|');
    }
    void SelectTeam(int team) {
        Click(board.get(), qPrintable(QStringLiteral("cmdPush(%1)").arg(team)));
    }
    // The stage drawn bit by bit as the console repainted is what a fresh drawing gives, but for
    // as many scattered pixels as allowed.
    void ExpectStageAsDrawnAfresh(int allowed = 0) const {
        const QImage followed = StageShot();
        Stage()->RedrawAll();
        EXPECT_LE(ChangedPixels(followed, StageNow()), allowed)
            << "the stage missed a change of the console";
    }

    // Where a rectangle of a window shown over the board stands on the stage, in the stage's
    // device pixels, a little inside its edges: the stage centres the window on the board below
    // its caption band.
    QRect OnStage(const QWidget* window, const QRectF& inWindow) const {
        const QPoint middle = board->Board().rect().center();
        const int band = screens::Px(375);
        const QPointF at(middle.x() - window->width() / 2,
                         middle.y() - (window->height() + band) / 2 + band);
        const double scale = Stage()->StageScale();
        return InDevicePixels(
                   QRectF(Stage()->BoardArea().topLeft() + (at + inWindow.topLeft()) * scale,
                          inWindow.size() * scale))
            .adjusted(2, 2, -2, -2);
    }
    // The buttons of a window that the stage shows anyhow: where one stands, the stage is to show
    // the window's plain background, a single colour.
    std::vector<std::string> ButtonsOnStage(const QWidget* window) const {
        const QImage shot = StageShot().convertToFormat(QImage::Format_RGB32);
        std::vector<std::string> shown;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;
            }
            const QRect area =
                OnStage(window, QRectF(button->mapTo(window, QPoint()), button->size()));
            const QRgb first = shot.pixel(area.topLeft());
            bool plain = true;
            for (int y = area.top(); y <= area.bottom() && plain; ++y) {
                for (int x = area.left(); x <= area.right() && plain; ++x) {
                    plain = shot.pixel(x, y) == first;
                }
            }
            if (!plain) {
                shown.push_back(button->objectName().toStdString() + " \"" +
                                button->text().toStdString() + "\"");
            }
        }
        return shown;
    }

    std::unique_ptr<screens::StageMonitors> stages;
    mutable std::unique_ptr<StagePaintWatch> watch;
};

struct StartCase {
    const char* what;
    std::vector<FakeMonitor> screens;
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
        PlugMonitors(c.screens);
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
        PlugMonitors({Laptop});
    }
}

TEST_F(StageTest, ShowsTheConsolesBoardFillingItsScreen) {
    PlugMonitors({Laptop, Projector});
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

// As at the program's start, the stage opens with a console that the window system has yet to
// show: it draws the board once the console has painted it (not before as well, which drew it
// twice), and shows it at once.
TEST_F(StageTest, ShowsTheBoardOfAConsoleOpenedWithIt) {
    board->hide();
    PlugMonitors({Laptop, Projector});
    board->show();
    ASSERT_FALSE(board->windowHandle()->isExposed()) << "this platform shows a window at once";
    OpenStages();
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

TEST_F(StageTest, FollowsEveryChangeOfTheBoardThroughAWholeQuestion) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage before = StageBoard();
    SelectTeam(1);
    ExpectStageAsDrawnAfresh();
    ModalDriver driver;
    driver.Then(RollWith(0.99));
    Click(board.get(), "cmdOK");
    EXPECT_GT(state.teams[1].teamPos, 0);
    ExpectStageAsDrawnAfresh();
    EXPECT_GT(DifferingShare(StageBoard(), before), 0.001) << "the moved bus is not on the stage";
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

TEST_F(StageTest, ShowsTheSpinningDieWithItsCaptionAndThenTheBoardAgain) {
    PlugMonitors({Laptop, Projector});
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
        EXPECT_THAT(ButtonsOnStage(dice), ::testing::IsEmpty());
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

// Confirmations, the help, the adjustment window, tooltips and the backup note are for the quiz
// master.
TEST_F(StageTest, NeverShowsWhatIsForTheQuizMasterOnly) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage before = StageShot();

    QMessageBox confirm(QMessageBox::Question, QStringLiteral("確認"),
                        QStringLiteral("12問目（チームBの誤答）を取り消します。よろしいですか？"),
                        QMessageBox::Yes | QMessageBox::No, board.get());
    confirm.open();
    Settle();
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "a confirmation on the stage";
    confirm.close();

    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    QTest::keyClick(board.get(), Qt::Key_F1);
    Settle();
    const auto* help = board->findChild<screens::frmHelp*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    EXPECT_FALSE(Stage()->geometry().intersects(help->frameGeometry()))
        << "the help on the projector";
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "the help on the stage";
    QTest::keyClick(board.get(), Qt::Key_F1);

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

// The stage shows only what declares itself for it: a window or a control added without saying
// so stays with the quiz master, and shows once it declares itself.
TEST_F(StageTest, ShowsOnlyWhatDeclaresItselfForTheStage) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage before = StageShot();

    QDialog window(board.get());
    window.setWindowTitle(QStringLiteral("新しいウィンドウ"));
    window.resize(200, 120);
    window.show();
    Settle();
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "an undeclared window on the stage";
    window.hide();
    screens::ShowOnStage(&window);
    window.show();
    Settle();
    EXPECT_GT(ChangedPixels(StageShot(), before), 0) << "a declared window is not on the stage";
    window.hide();
    const QImage withoutControl = StageShot();

    auto* control = new QWidget(&board->Board());
    control->setAutoFillBackground(true);
    QPalette red = control->palette();
    red.setColor(QPalette::Window, Qt::red);
    control->setPalette(red);
    control->setGeometry(QRect(QPoint(), board->Board().size() / 3).translated(40, 40));
    control->show();
    Settle();
    // Left as the board's background: none of its red reaches the stage.
    const int redBefore = PixelsOf(withoutControl, Qt::red);
    EXPECT_LE(PixelsOf(StageShot(), Qt::red), redBefore) << "an undeclared control on the stage";
    screens::ShowOnStage(control);
    control->update();
    Settle();
    EXPECT_GT(PixelsOf(StageShot(), Qt::red), redBefore + 10000)
        << "a declared control is not on the stage";
    delete control;
}

TEST_F(StageTest, NeverTakesTheKeyboardOrShowsTheCursor) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    EXPECT_EQ(QApplication::activeWindow(), board.get());
    EXPECT_TRUE(Stage()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(Stage()->cursor().shape(), Qt::BlankCursor);
    QTest::keyClick(board.get(), Qt::Key_B);
    EXPECT_EQ(state.curTeam, 1);
}

TEST_F(StageTest, ConsoleTellsTheLastStepWhatUndoTakesBackAndTheBackup) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const auto texts = [this] { return ConsoleTexts(); };
    EXPECT_TRUE(texts().contains(QStringLiteral("画面 2: projector（1920×1080）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("直前の操作|なし")));
    SelectTeam(1);
    Click(board.get(), "cmdNo");
    EXPECT_TRUE(texts().contains(QStringLiteral("直前の操作|1問目（チームBの誤答）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Z で取り消せる操作|1問目（チームBの誤答）")));
    EXPECT_TRUE(texts().contains(QStringLiteral(" に保存")));
    SelectTeam(0);
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Z で取り消せる操作|なし（チームを選択中）")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Ctrl+Shift+A")));
    Click(board.get(), "cmdCancel");
    messageBoxes.undoAnswers = {true};
    QTest::keyClick(board.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(texts().contains(QStringLiteral("直前の操作|なし")));
}

// The driver-change message stands over a closed question: the console already names it as the
// last step, and as what Ctrl+Z takes back once the message is closed.
TEST_F(StageTest, ConsoleTellsTheClosedQuestionWhileTheSetEndMessageStands) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    state.questionCount = 9;
    QString whileOpen;
    ModalDriver driver;
    driver.Then([this, &whileOpen](QWidget* window) {
        whileOpen = ConsoleTexts();
        Click(window, "cmdDlgOK");
    });
    Click(board.get(), "cmdThru");
    ASSERT_EQ(driver.captions.size(), 1U);
    EXPECT_TRUE(whileOpen.contains(QStringLiteral("直前の操作|10問目（THRU）")))
        << whileOpen.toStdString();
    EXPECT_TRUE(whileOpen.contains(QStringLiteral("Ctrl+Z で取り消せる操作|10問目（THRU）")));
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("直前の操作|10問目（THRU）")));
}

// Asked "who was first?", the quiz master reads it on the console: the team whose key selected
// it and the keys after it, with their delay, until the next buzz-in.
TEST_F(StageTest, ConsoleTellsWhoBuzzedFirstAndWhoCameAfter) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("まだありません")));
    QTest::keyClick(board.get(), Qt::Key_B);
    QTest::qWait(30);
    QTest::keyClick(board.get(), Qt::Key_C);
    QTest::keyClick(board.get(), Qt::Key_1);
    const QRegularExpression record(
        QStringLiteral(R"(チームB（1問目）（キー）\|あと: C \+(\d+\.\d{3})秒（キー）、)"
                       R"(A \+(\d+\.\d{3})秒（キー）\|)"));
    QRegularExpressionMatch shown = record.match(ConsoleTexts());
    ASSERT_TRUE(shown.hasMatch()) << ConsoleTexts().toStdString();
    EXPECT_GE(shown.captured(1).toDouble(), 0.03);
    EXPECT_GE(shown.captured(2).toDouble(), shown.captured(1).toDouble());
    Click(board.get(), "cmdNo");
    EXPECT_TRUE(record.match(ConsoleTexts()).hasMatch()) << "kept once the question is closed";
    QTest::keyClick(board.get(), Qt::Key_D);
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("チームD（2問目）（キー）|あと: なし|")));
}

// The delays tell how close two buzzes were, in seconds to the thousandth, so that even keys a
// few milliseconds apart show which came first; the keys beyond those named are counted.
TEST(ConsoleBuzzDelays, ShowInSecondsToTheThousandth) {
    QWidget board;
    screens::ConsolePanel panel({}, &board);
    BuzzRecord buzzes{
        .question = 3,
        .first = 1,
        .later = {{2, 85, BuzzSource::Key}, {0, 1004, BuzzSource::Phone}, {3, 4, BuzzSource::Key}}};
    panel.ShowBuzzes(buzzes);
    const auto* late = panel.findChild<QLabel*>(QStringLiteral("lblConsoleLateBuzzes"));
    EXPECT_EQ(late->text(),
              QStringLiteral("あと: C +0.085秒（キー）、A +1.004秒（スマホ）、D +0.004秒（キー）"));
    buzzes.moreLater = 2;
    panel.ShowBuzzes(buzzes);
    EXPECT_EQ(late->text(), QStringLiteral("あと: C +0.085秒（キー）、A +1.004秒（スマホ）、"
                                           "D +0.004秒（キー）、ほか2回"));
}

// Before the first question the room scans the join address from the stage: Q puts its QR code
// there, large, and takes it off again. Read back from the stage's pixels, module by module.
TEST_F(StageTest, ShowsTheJoinCodeLargeUntilTakenOff) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    FakePhoneDesk desk;
    board->UsePhones(desk, 9000, {});
    QTest::keyClick(board.get(), Qt::Key_Q);
    EXPECT_EQ(board->JoinCode(), nullptr) << "nothing to join while the phones are off";
    QTest::keyClick(board.get(), Qt::Key_P);
    QTest::keyClick(board.get(), Qt::Key_Q);
    const screens::frmJoinCode* window = board->JoinCode();
    ASSERT_NE(window, nullptr);
    // Where the code stands: the window centred on the board, as the stage draws it, give or
    // take the caption's band, which the quiet zone around the code leaves room for.
    const screens::QrCodeView& view = window->Code();
    const QRect code(view.mapTo(window, view.CodeRect().topLeft()), view.CodeRect().size());
    const QPoint frame =
        board->Board().rect().center() - QPoint(window->width() / 2, window->height() / 2);
    const int module = code.width() / screens::QrCodeOf(desk.address).size;
    const QRect onBoard =
        code.translated(frame).adjusted(-2 * module, -2 * module, 2 * module, 2 * module);
    const QRectF area = Stage()->BoardArea();
    const double scale = Stage()->StageScale();
    const QRect onStage = InDevicePixels(QRectF(area.topLeft() + QPointF(onBoard.topLeft()) * scale,
                                                QSizeF(onBoard.size()) * scale));
    EXPECT_GT(onStage.width(), Stage()->width() / 4) << "large for the room";
    std::string why;
    EXPECT_TRUE(ShowsQrCode(StageShot(), onStage, desk.address, why)) << why;
    EXPECT_EQ(QApplication::activeWindow(), board.get()) << "the console keeps the keyboard";
    QTest::keyClick(board.get(), Qt::Key_Q);
    EXPECT_EQ(board->JoinCode(), nullptr);
    EXPECT_FALSE(ShowsQrCode(StageShot(), onStage, desk.address, why)) << "taken off the stage";
}

// A projector may come and go at any moment of a question: the game goes on where it was, and a
// window that was open stays open and answers.
TEST_F(StageTest, AProjectorComingAndGoingDuringAQuestionLosesNothing) {
    OpenStages();
    ASSERT_EQ(Stage(), nullptr);
    SelectTeam(2);
    PlugMonitors({Laptop, Projector});
    ASSERT_NE(Stage(), nullptr);
    EXPECT_TRUE(board->HasConsole());
    EXPECT_EQ(QApplication::activeWindow(), board.get());
    ExpectStageAsDrawnAfresh();
    PlugMonitors({Laptop});
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_FALSE(board->HasConsole());
    EXPECT_EQ(state.curTeam, 2);
    ModalDriver driver;
    driver.Then(RollWith(0.0));
    Click(board.get(), "cmdOK");
    EXPECT_EQ(driver.captions.size(), 1U);
    EXPECT_GT(state.teams[2].teamPos, 0);
    EXPECT_EQ(state.questionCount, 1);
}

TEST_F(StageTest, AProjectorComingAndGoingWhileTheDieSpinsLosesNothing) {
    OpenStages();
    SelectTeam(0);
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        auto* dice = qobject_cast<screens::frmDice*>(window);
        ASSERT_NE(dice, nullptr);
        PlugMonitors({Laptop, Projector});
        ASSERT_NE(Stage(), nullptr);
        EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "the open die is not on the stage";
        EXPECT_EQ(QApplication::activeModalWidget(), dice);
        PlugMonitors({Laptop});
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
    EXPECT_GT(state.teams[0].teamPos, 0);
}

TEST_F(StageTest, AProjectorComingAndGoingDuringAnAdjustmentLosesNothing) {
    OpenStages();
    const GameState before = state;
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        PlugMonitors({Laptop, Projector});
        ASSERT_NE(Stage(), nullptr);
        EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0) << "the adjustment window on the stage";
        EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
        PlugMonitors({Laptop});
        EXPECT_EQ(Stage(), nullptr);
        ASSERT_TRUE(window->isVisible());
        Click(window, "cmdCancel");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(driver.captions.size(), 1U);
    EXPECT_EQ(Positions(state), Positions(before));
    EXPECT_EQ(state.questionCount, before.questionCount);
}

TEST_F(StageTest, AWindowOnAScreenThatWentAwayComesBack) {
    PlugMonitors({Laptop, Projector});
    OpenStages({false, {}});
    board->move(Projector.geometry.topLeft() + QPoint(100, 100));
    Settle();
    ASSERT_EQ(board->screen()->name(), QStringLiteral("projector"));
    PlugMonitors({Laptop});
    Settle();
    EXPECT_TRUE(Laptop.geometry.intersects(board->frameGeometry()));
}

// The console full screen keeps its panel beside the board, both inside the screen.
TEST_F(StageTest, ConsoleFullScreenCentresTheBoardWithItsPanel) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    board->Scaling().ToggleFullScreen();
    Settle();
    const QRect boardPart = board->Board().geometry();
    const QRect panel = board->findChild<screens::ConsolePanel*>()->geometry();
    EXPECT_TRUE(board->rect().contains(boardPart.united(panel)));
    EXPECT_EQ(panel.left(), boardPart.right() + 1);
    EXPECT_FALSE(boardPart.intersects(panel));
    EXPECT_NEAR(boardPart.left(), board->width() - 1 - panel.right(), 1);
    ExpectStageAsDrawnAfresh();
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

// A HiDPI projector gets the stage at its own pixels: the board fills it as on any other.
TEST_F(StageTest, FillsAHiDpiProjectorAtItsDevicePixels) {
    PlugMonitors({Laptop, {QStringLiteral("projector"), {1280, 0, 1920, 1080}, 2}});
    OpenStages();
    ASSERT_NE(Stage(), nullptr);
    EXPECT_EQ(Stage()->geometry(), Stage()->screen()->geometry());
    const QImage shot = StageShot();
    EXPECT_EQ(shot.size(), QSize(3840, 2160));
    EXPECT_NEAR(Stage()->BoardArea().height(), Stage()->height(), 1);
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
    SelectTeam(3);
    // Magnified this far, the toolkit's drawing of the same text can differ by a few pixels of a
    // glyph's edge from one drawing to the next, after other texts were drawn in between (here
    // the console's buzz-in line); a part the stage missed would differ by thousands.
    ExpectStageAsDrawnAfresh(200);
}

// A bold name is as bold on the stage as the console draws it at the size the stage shows it,
// fitted smaller or not, on a projector of any pixel ratio: its ink against the same text drawn
// regular at that size is the console's.
struct BoldCase {
    const char* name;
    FakeMonitor projector;
    QString label;
    QString text;
};

class StageBold : public StageTest, public ::testing::WithParamInterface<BoldCase> {};

TEST_P(StageBold, KeepsABoldNameAsBoldAsTheConsoleAtItsSize) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stage's bold is mended for the FreeType engine; Windows draws its own";
#endif
    PlugMonitors({Laptop, GetParam().projector});
    OpenStages();
    ASSERT_NE(Stage(), nullptr);
    auto* name = board->findChild<QLabel*>(GetParam().label);
    ASSERT_NE(name, nullptr);
    screens::SetFittedText(name, GetParam().text);
    ASSERT_TRUE(name->font().bold());
    const QImage shot = StageShot();
    const QWidget* audience = &board->Board();
    const QRectF area = Stage()->BoardArea();
    const double scale = area.width() / audience->width();
    const QRect inside(name->mapTo(audience, name->contentsRect().topLeft()),
                       name->contentsRect().size());
    // Clear of the antialiased edge of the label's frame.
    const QRect onStage = InDevicePixels(QRectF(area.topLeft() + QPointF(inside.topLeft()) * scale,
                                                QSizeF(inside.size()) * scale))
                              .adjusted(2, 2, -2, -2);
    const int stageInk = InkPixels(shot, onStage, LookOf(name).back, LookOf(name).fore);
    EXPECT_TRUE(
        AsBoldAsTheConsole(stageInk, name->text(), LookOf(name),
                           name->font().pixelSize() * scale * Stage()->devicePixelRatioF()));
}

INSTANTIATE_TEST_SUITE_P(
    Stage, StageBold,
    ::testing::Values(BoldCase{"AtItsDesignedSize", Projector, QStringLiteral("lblNow(0)"),
                               QStringLiteral("東京タワー")},
                      BoldCase{"FittedSmaller", Projector, QStringLiteral("lblNow(0)"),
                               QStringLiteral("ゴールまであと少しの所")},
                      BoldCase{"Smaller", Projector, QStringLiteral("lblStatus(0)"),
                               QStringLiteral("ゴーカード")},
                      BoldCase{"ItalicToo", Projector, QStringLiteral("lblRank(0)"),
                               QStringLiteral("1st.")},
                      BoldCase{"FittedSmallerOnAHiDpiProjector",
                               {QStringLiteral("projector"), {1280, 0, 1920, 1080}, 2},
                               QStringLiteral("lblStatus(0)"),
                               QStringLiteral("ゴールまであと少しの所です")}),
    [](const ::testing::TestParamInfo<BoldCase>& row) { return std::string(row.param.name); });

// The caption of a window on the stage is as bold as the console would draw it at its size.
TEST_F(StageTest, KeepsAWindowsCaptionAsBoldAsTheConsoleAtItsSize) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stage's bold is mended for the FreeType engine; Windows draws its own";
#endif
    PlugMonitors({Laptop, Projector});
    OpenStages();
    state.teams[0].teamPos = 25;
    ModalDriver driver;
    bool seen = false;
    driver.Then(RollWith(0.45)).Then([&](QWidget* message) {
        const QImage shot = StageShot().convertToFormat(QImage::Format_RGB32);
        QRect band;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (QColor(shot.pixel(x, y)) == CaptionBand) {
                    band |= QRect(x, y, 1, 1);
                }
            }
        }
        const TextLook look{screens::BoardFont(11.25, true), CaptionBand, Qt::white};
        const double scale = Stage()->BoardArea().width() / board->Board().width();
        EXPECT_TRUE(
            AsBoldAsTheConsole(InkPixels(shot, band.adjusted(1, 1, -1, -1), look.back, look.fore),
                               message->windowTitle(), look,
                               look.font.pixelSize() * scale * Stage()->devicePixelRatioF()));
        seen = true;
        Click(message, "cmdDlgOK");
    });
    driver.Then(DrawCardAt(0.0));
    SelectTeam(0);
    Click(board.get(), "cmdOK");
    EXPECT_TRUE(seen) << "no message opened";
}

// A projector that changes its resolution during a game keeps the stage filling it.
TEST_F(StageTest, FollowsItsScreenChangingResolution) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const screens::frmStage* before = Stage();
    PlugMonitors({Laptop, {QStringLiteral("projector"), {1280, 0, 1280, 720}}});
    Settle();
    ASSERT_EQ(Stage(), before);
    EXPECT_EQ(Stage()->geometry(), QRect(1280, 0, 1280, 720));
    EXPECT_NEAR(Stage()->BoardArea().height(), 720, 1);
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
    ExpectStageAsDrawnAfresh();
}

// A screen plugged in while the stage is open takes it only when it is larger: the room is not
// sent to a small monitor, and a projector plugged in late is used.
TEST_F(StageTest, AThirdScreenTakesTheStageOnlyWhenLarger) {
    const FakeMonitor bigger{QStringLiteral("wall"), {3200, 0, 2560, 1440}};
    const struct {
        const char* what;
        FakeMonitor added;
        QString stageOn;
    } cases[] = {{"a smaller one", Monitor, QStringLiteral("projector")},
                 {"a larger one", bigger, QStringLiteral("wall")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlugMonitors({Laptop, Projector});
        OpenStages();
        SelectTeam(1);
        PlugMonitors({Laptop, Projector, c.added});
        Settle();
        ASSERT_NE(Stage(), nullptr);
        EXPECT_EQ(Stage()->screen()->name(), c.stageOn);
        EXPECT_EQ(Stage()->geometry(), Stage()->screen()->geometry());
        EXPECT_EQ(QApplication::activeWindow(), board.get());
        EXPECT_EQ(state.curTeam, 1);
        ExpectStageAsDrawnAfresh();
        Click(board.get(), "cmdCancel");
        stages.reset();
        PlugMonitors({Laptop});
    }
}

// When the console's own screen goes, the console moves to a screen the stage does not cover;
// with no such screen left the stage gives way to it.
TEST_F(StageTest, TheConsolesScreenGoingLeavesTheStageToTheRoom) {
    PlugMonitors({Laptop, Projector, Monitor});
    OpenStages();
    ASSERT_EQ(Stage()->screen()->name(), QStringLiteral("projector"));
    SelectTeam(2);
    PlugMonitors({Projector, Monitor});
    Settle();
    ASSERT_NE(Stage(), nullptr);
    EXPECT_EQ(Stage()->screen()->name(), QStringLiteral("projector"));
    EXPECT_EQ(board->screen()->name(), QStringLiteral("monitor"));
    EXPECT_TRUE(Monitor.geometry.contains(board->frameGeometry().center()));
    EXPECT_FALSE(Stage()->geometry().intersects(board->frameGeometry()));
    PlugMonitors({Projector});
    Settle();
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_FALSE(board->HasConsole());
    EXPECT_TRUE(Projector.geometry.intersects(board->frameGeometry()));
    EXPECT_EQ(state.curTeam, 2);
}

// Plugged in and out again and again, the stage leaves no window behind and still follows.
TEST_F(StageTest, ManyPlugsInARowLeaveOneStage) {
    OpenStages();
    for (int i = 0; i < 20; ++i) {
        PlugMonitors({Laptop, i % 2 == 0 ? Projector : Monitor});
        ASSERT_NE(Stage(), nullptr);
        if (i % 3 == 0) {
            PlugMonitors({Laptop});
            ASSERT_EQ(Stage(), nullptr);
        }
    }
    PlugMonitors({Laptop, Projector});
    Settle();
    int stagesShown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        stagesShown += qobject_cast<const screens::frmStage*>(window) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(stagesShown, 1);
    EXPECT_TRUE(board->HasConsole());
    SelectTeam(0);
    ExpectStageAsDrawnAfresh();
}

// The card and the message windows stand on the stage as the die does, under a caption band.
TEST_F(StageTest, ShowsTheCardAndTheMessageWindowsWithTheirCaptions) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage boardMiddle = StageMiddle();
    state.teams[0].teamPos = 25;
    ModalDriver driver;
    const auto onStage = [&](const char* what) {
        return [&, what](QWidget* window) {
            SCOPED_TRACE(what);
            // The card is checked once it has stopped, the message as it opens.
            auto* card = qobject_cast<screens::frmCard*>(window);
            if (card != nullptr) {
                random.value = 0.0;
                card->Tick();
                card->StopClicked();
            }
            EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "no caption band";
            EXPECT_GT(DifferingShare(StageMiddle(), boardMiddle), 0.2) << "no window on the stage";
            EXPECT_THAT(ButtonsOnStage(window), ::testing::IsEmpty());
            ExpectStageAsDrawnAfresh();
            if (card != nullptr) {
                card->StopClicked();
            } else {
                Click(window, "cmdDlgOK");
            }
        };
    };
    driver.Then(RollWith(0.45)).Then(onStage("the message")).Then(onStage("the card"));
    SelectTeam(0);
    Click(board.get(), "cmdOK");
    ASSERT_GE(driver.captions.size(), 3U);
    EXPECT_EQ(driver.captions[1], "カードポイント");
    EXPECT_EQ(driver.captions[2], "カード");
    EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0);
}

// Every key of the board works on the console while the stage is open, and the stage never
// becomes the active window.
TEST_F(StageTest, EveryKeyWorksOnTheConsoleWithTheStageOpen) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(board.get(), static_cast<Qt::Key>(key), modifiers);
        Settle();
        EXPECT_NE(QApplication::activeWindow(), Stage());
    };
    press(Qt::Key_C);
    EXPECT_EQ(state.curTeam, 2);
    press(Qt::Key_Escape);
    EXPECT_EQ(state.curTeam, NoTeam);
    press(Qt::Key_4);
    press(Qt::Key_Backspace);
    EXPECT_EQ(state.questionCount, 1);
    press(Qt::Key_T);
    EXPECT_EQ(state.questionCount, 2);
    messageBoxes.undoAnswers = {true};
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.questionCount, 1);
    ModalDriver driver;
    driver.Then(RollWith(0.0));
    press(Qt::Key_A);
    press(Qt::Key_Return);
    EXPECT_EQ(state.teams[0].teamPos, 1);
    // The offscreen platform activates no window when a modal one closes; a window manager
    // gives the keyboard back to the console.
    const auto backToTheConsole = [this] {
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    };
    backToTheConsole();
    driver.Then([](QWidget* window) { Click(window, "cmdCancel"); });
    press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(driver.captions.size(), 2U);
    backToTheConsole();
    sounds.log.clear();
    press(Qt::Key_M);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"ToggleMute"});
    const int width = board->width();
    press(Qt::Key_Minus, Qt::ControlModifier);
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GE(board->width(), width);
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(board->width(), width);
    press(Qt::Key_F11);
    EXPECT_TRUE(board->isFullScreen());
    press(Qt::Key_F11);
    EXPECT_FALSE(board->isFullScreen());
    press(Qt::Key_F1);
    press(Qt::Key_F1);
    EXPECT_EQ(QApplication::activeWindow(), board.get());
}

// The console's window steps its size with the panel beside the board, never past its screen,
// and the stage shows the whole board even when the console's is larger than the stage.
TEST_F(StageTest, ShowsTheWholeBoardOfAConsoleLargerThanTheStage) {
    PlugMonitors({{QStringLiteral("laptop"), {0, 0, 2560, 1600}}, Projector});
    OpenStages();
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(board.get(), Qt::Key_Plus, Qt::ControlModifier);
        Settle();
        EXPECT_TRUE(board->screen()->availableGeometry().contains(board->frameGeometry()));
        EXPECT_EQ(board->findChild<screens::ConsolePanel*>()->geometry().left(),
                  board->Board().geometry().right() + 1);
    }
    EXPECT_GT(screens::BoardScale(), 1.0);
    EXPECT_NEAR(Stage()->BoardArea().height(), 1080, 1);
    ExpectStageAsDrawnAfresh();
    EXPECT_LT(DifferingShare(StageBoard(), ConsoleBoardScaled()), 0.03);
}

// After every kind of step the console names the last closed step and what Ctrl+Z takes back.
TEST_F(StageTest, ConsoleNamesTheStepOfEveryKind) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const auto says = [this](const QString& step, const QString& undo) {
        EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("直前の操作|") + step))
            << ConsoleTexts().toStdString();
        EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("Ctrl+Z で取り消せる操作|") + undo))
            << ConsoleTexts().toStdString();
    };
    Click(board.get(), "cmdThru");
    says(QStringLiteral("1問目（THRU）"), QStringLiteral("1問目（THRU）"));
    ModalDriver driver;
    driver.Then(RollWith(0.0));
    SelectTeam(3);
    Click(board.get(), "cmdOK");
    says(QStringLiteral("2問目（チームDの正解）"), QStringLiteral("2問目（チームDの正解）"));
    messageBoxes.adjustAnswers = {true};
    driver.Then([](QWidget* window) {
        window->findChild<QScrollBar*>(QStringLiteral("hscAdjPos(0)"))->setValue(5);
        Click(window, "cmdOK");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_EQ(state.teams[0].teamPos, 5);
    says(QStringLiteral("ADJUSTでの修正"), QStringLiteral("ADJUSTでの修正"));
    messageBoxes.undoAnswers = {true};
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    QTest::keyClick(board.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.teams[0].teamPos, 0);
    says(QStringLiteral("2問目（チームDの正解）"), QStringLiteral("2問目（チームDの正解）"));
    SelectTeam(1);
    Click(board.get(), "cmdNo");
    says(QStringLiteral("3問目（チームBの誤答）"), QStringLiteral("3問目（チームBの誤答）"));
}

// Where a label's ink ends, counted from its left edge; -1 for a label without ink.
int RightmostInk(QWidget* label) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(0, 0);
    int rightmost = -1;
    for (int row = 0; row < image.height(); ++row) {
        for (int col = image.width() - 1; col > rightmost; --col) {
            if (image.pixel(col, row) != background) {
                rightmost = col;
            }
        }
    }
    return rightmost;
}

// The console names the teams as teams.csv does (the board keeps "A" to "D"), and tells where the
// record is written, or in red and in the title that it cannot be.
TEST_F(StageTest, ConsoleNamesTheTeamsAndTellsHowTheRecordStands) {
    WriteFile(Folder(), TeamNamesFileName, QStringLiteral("赤組\n白組\n青組\n黄組\n").toUtf8());
    Folder().remove(BackupFileName);
    board.reset();
    StartBoard();
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QString record = QFileInfo(board->RecordState().path).fileName();
    ASSERT_TRUE(record.startsWith(QStringLiteral("zentorra-")));
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("記録: ") + record))
        << ConsoleTexts().toStdString();
    Click(board.get(), "cmdPush(1)");
    QTest::keyClick(board.get(), Qt::Key_C);
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("|白組（1問目）|あと: 青組 +")))
        << ConsoleTexts().toStdString();
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdPush(1)"))->text(), QStringLiteral("B"));
    // The record's line takes room from the keys: every line of the panel still lies within it.
    auto* panel = board->findChild<screens::ConsolePanel*>();
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        EXPECT_TRUE(panel->rect().contains(label->geometry()))
            << label->text().toStdString() << " at " << Describe(label->geometry());
    }

    // A folder where the record should be makes every write fail.
    ASSERT_TRUE(Folder().remove(record));
    ASSERT_TRUE(Folder().mkdir(record));
    Click(board.get(), "cmdNo");
    Settle();
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("直前の操作|1問目（白組の誤答）")))
        << ConsoleTexts().toStdString();
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("記録: 未保存（")))
        << ConsoleTexts().toStdString();
    EXPECT_TRUE(board->windowTitle().contains(QStringLiteral("［記録未保存］")));
    EXPECT_NE(std::find(messageBoxes.asked.begin(), messageBoxes.asked.end(), "Warn(記録ファイル)"),
              messageBoxes.asked.end());
    Folder().rmdir(record);
    Click(board.get(), "cmdThru");
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("記録: ") + record));
    EXPECT_FALSE(board->windowTitle().contains(QStringLiteral("記録未保存")));
}

// A backup that cannot be written is shown in red with its error, already while the warning
// about it is open, and a long error is shown whole: shrunk to its line, not cut at the panel's
// edge.
TEST_F(StageTest, ConsoleShowsAFailingBackupInRedAndWhole) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    Click(board.get(), "cmdThru");
    ASSERT_TRUE(ConsoleTexts().contains(QStringLiteral(" に保存")));
    // A folder where the backup file should be makes every write fail.
    Folder().remove(BackupFileName);
    ASSERT_TRUE(Folder().mkdir(BackupFileName));
    QString whileWarned;
    messageBoxes.whileWarning = [this, &whileWarned] { whileWarned = ConsoleTexts(); };
    Click(board.get(), "cmdThru");
    Settle();
    EXPECT_TRUE(whileWarned.contains(QStringLiteral("未保存（最後の保存 ")))
        << whileWarned.toStdString();
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral("未保存（最後の保存 ")))
        << ConsoleTexts().toStdString();
    auto* panel = board->findChild<screens::ConsolePanel*>();
    auto* error = panel->findChild<QLabel*>(QStringLiteral("lblConsoleBackupError"));
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_GT(PixelsOf(error->grab().toImage(), QColor(0xff, 0x00, 0x00)), 20)
        << "the error is not in red";

    BackupStatus failing;
    failing.failing = true;
    failing.lastError = QStringLiteral(
        "/home/quizmaster/イベント/2026年12月/zentorra/backup.txt: No space left on device");
    panel->ShowBackup(failing);
    Settle();
    EXPECT_EQ(error->text(), failing.lastError);
    const int ink = RightmostInk(error);
    EXPECT_GT(ink, error->width() / 2) << "no error shown";
    EXPECT_LT(ink, error->width() - 1) << "the error is cut at the label's edge";

    Folder().rmdir(BackupFileName);
    Click(board.get(), "cmdThru");
    EXPECT_TRUE(ConsoleTexts().contains(QStringLiteral(" に保存")));
    EXPECT_TRUE(error->text().isEmpty());
}

// The left and right ends of the navy caption band on a picture, as a width; 0 without one.
int CaptionBandWidth(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width();
    int right = -1;
    for (int row = 0; row < rgb.height(); ++row) {
        for (int col = 0; col < rgb.width(); ++col) {
            if (QColor(rgb.pixel(col, row)) == CaptionBand) {
                left = std::min(left, col);
                right = std::max(right, col);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

// The board's scale may change while the die spins (a projector plugged in makes room for the
// console's panel): the die keeps its size on the console, and the stage still shows it in
// proportion to the board.
TEST_F(StageTest, ShowsTheDieInProportionAfterAScaleChangeWhileItSpins) {
    PlugMonitors({{QStringLiteral("laptop"), {0, 0, 1920, 1080}}});
    for (int step = 0; step < 8; ++step) {
        board->Scaling().StepScale(1);
    }
    OpenStages();
    const double before = screens::BoardScale();
    ASSERT_GT(before, 1.75);
    SelectTeam(0);
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        auto* dice = qobject_cast<screens::frmDice*>(window);
        ASSERT_NE(dice, nullptr);
        const double designed = static_cast<double>(dice->width()) / board->Board().width();
        PlugMonitors({{QStringLiteral("laptop"), {0, 0, 1920, 1080}}, Projector});
        ASSERT_NE(Stage(), nullptr);
        ASSERT_LT(screens::BoardScale(), before) << "no scale change to try";
        Settle();
        EXPECT_NEAR(CaptionBandWidth(StageShot()) / Stage()->BoardArea().width(), designed, 0.01);
        random.value = 0.0;
        dice->Tick();
        ExpectStageAsDrawnAfresh();
        dice->StopClicked();
        dice->StopClicked();
    });
    Click(board.get(), "cmdOK");
    EXPECT_EQ(driver.captions.size(), 1U);
}

// The room does not see where the quiz master's mouse is: a button under it looks as any other.
TEST_F(StageTest, DoesNotShowWhereTheMouseIs) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage before = StageShot();
    auto* thru = board->findChild<QWidget*>(QStringLiteral("cmdThru"));
    QTest::mouseMove(thru, thru->rect().center());
    Settle();
    ASSERT_TRUE(thru->underMouse());
    EXPECT_EQ(ChangedPixels(StageShot(), before), 0) << "the hovered button on the stage";
}

// The console full screen on a screen that goes fills the screen that is left, still full screen,
// so that F11 still returns it to a window.
TEST_F(StageTest, AFullScreenConsoleWhoseScreenGoesFillsTheOneLeft) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    board->Scaling().ToggleFullScreen();
    Settle();
    PlugMonitors({Projector});
    Settle();
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_FALSE(board->HasConsole());
    EXPECT_TRUE(board->isFullScreen());
    EXPECT_EQ(board->geometry(), Projector.geometry);
    EXPECT_TRUE(board->rect().contains(board->Board().geometry()));
    EXPECT_NEAR(board->Board().height(), Projector.geometry.height(), 2);
    board->Scaling().ToggleFullScreen();
    Settle();
    EXPECT_FALSE(board->isFullScreen());
    EXPECT_TRUE(Projector.geometry.contains(board->frameGeometry()));
}

// A projector whose pixel ratio changes during a game keeps the whole board on the stage.
TEST_F(StageTest, FollowsItsScreenChangingPixelRatio) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    PlugMonitors({Laptop, {QStringLiteral("projector"), Projector.geometry, 2}});
    Settle();
    ASSERT_NE(Stage(), nullptr);
    ASSERT_EQ(Stage()->devicePixelRatioF(), 2);
    EXPECT_NEAR(Stage()->BoardArea().height(), Stage()->height(), 1);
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
    PlugMonitors({Laptop, Projector});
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

namespace zentorra::testing {
namespace {

// The results on a 1920 x 1080 projector after a whole race: each place in its team's colour, in
// type tall enough to read from the back of a hall, over the board with the window's caption.
TEST_F(StageTest, ShowsTheResultsLargeInTheTeamsColours) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const std::array<int, TeamCount> arrivals{2, 0, 3, 1};
    for (TeamRecord& team : state.teams) {
        team.teamPos = 115;
    }
    for (const int team : arrivals) {
        ModalDriver driver;
        driver.Then(RollWith(0.95)).Then(PressOk());
        SelectTeam(team);
        Click(board.get(), "cmdOK");
    }
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());
    const QImage shot = StageShot();
    EXPECT_GT(PixelsOf(shot, CaptionBand), 1000) << "no caption band";
    for (int row = 0; row < TeamCount; ++row) {
        const QRectF place = results::PlaceRowIn(results->PictureArea(), row);
        // The texts past the team's colour swatch at the row's left.
        const QRect texts = OnStage(results, place.adjusted(place.height() / 4, 0, 0, 0));
        const ColourInk ink = InkOf(shot, texts, screens::TeamColor(arrivals[row]));
        EXPECT_GT(ink.pixels, 2000) << "place " << row + 1;
        EXPECT_GE(ink.bounds.height(), 1080 / 20)
            << "place " << row + 1 << " is " << ink.bounds.height() << " pixels tall";
    }
    EXPECT_THAT(ButtonsOnStage(results), ::testing::IsEmpty());
    ExpectStageAsDrawnAfresh();
    QTest::keyClick(board->windowHandle(), Qt::Key_R);
    EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0) << "closed, it leaves the stage";
}

// R during the race opens the standings on the console alone: the room sees them only once the
// quiz master puts them on the stage, by S or the window's stage button, and they leave it the
// same ways, or as the window closes.
TEST_F(StageTest, StandingsOfARaceStillOnReachTheStageOnlyOnPurpose) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    const QImage board0 = StageShot();
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(board->windowHandle(), key);
        Settle();
    };
    press(Qt::Key_R);
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible()) << "R opens the standings on the console";
    EXPECT_FALSE(results->Shown().raceOver);
    EXPECT_EQ(ChangedPixels(StageShot(), board0), 0) << "the standings went to the stage";

    const auto* stageButton = results->findChild<QPushButton*>(QStringLiteral("cmdStage"));
    ASSERT_NE(stageButton, nullptr);
    EXPECT_EQ(stageButton->text(), QStringLiteral("ステージに映す"));
    press(Qt::Key_S);
    EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "S puts them on the stage";
    const QRectF top = results::PlaceRowIn(results->PictureArea(), 0);
    const int leader = results->Shown().places[0].team;
    EXPECT_GT(InkOf(StageShot(), OnStage(results, top), screens::TeamColor(leader)).pixels, 200)
        << "the first place is not on the stage";
    EXPECT_THAT(ButtonsOnStage(results), ::testing::IsEmpty());
    EXPECT_EQ(stageButton->text(), QStringLiteral("ステージから消す"));
    ExpectStageAsDrawnAfresh();

    press(Qt::Key_S);
    EXPECT_TRUE(results->isVisible()) << "taken off the stage, they stay on the console";
    EXPECT_EQ(ChangedPixels(StageShot(), board0), 0) << "S took nothing off the stage";

    Click(results, "cmdStage");
    Settle();
    EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "the button puts them on the stage";
    press(Qt::Key_R);
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(ChangedPixels(StageShot(), board0), 0) << "closed, they leave the stage";
    press(Qt::Key_R);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(ChangedPixels(StageShot(), board0), 0) << "opened again, they went to the stage";

    // S with the window closed opens it for the room at once.
    press(Qt::Key_R);
    press(Qt::Key_S);
    EXPECT_TRUE(results->isVisible());
    EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000);
    // S in the window, should it have the keyboard, does as on the board.
    QTest::keyClick(results, Qt::Key_S);
    Settle();
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(ChangedPixels(StageShot(), board0), 0) << "S in the window left them on the stage";

    const QList<screens::KeyHelp>& keys = board->KeysHelp();
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const screens::KeyHelp& key) {
        return key.keys == QStringLiteral("S") && key.action.contains(QStringLiteral("ステージ"));
    })) << "the help names S";
}

// Standings on the console alone come onto the stage when the last team reaches the goal.
TEST_F(StageTest, TheLastArrivalPutsOpenStandingsOnTheStage) {
    PlugMonitors({Laptop, Projector});
    OpenStages();
    for (TeamRecord& team : state.teams) {
        team.teamPos = 115;
    }
    QTest::keyClick(board->windowHandle(), Qt::Key_R);
    Settle();
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(PixelsOf(StageShot(), CaptionBand), 0);
    for (const int team : {2, 0, 3, 1}) {
        ModalDriver driver;
        driver.Then(RollWith(0.95)).Then(PressOk());
        SelectTeam(team);
        Click(board.get(), "cmdOK");
    }
    EXPECT_TRUE(results->Shown().raceOver);
    EXPECT_GT(PixelsOf(StageShot(), CaptionBand), 1000) << "the results are not on the stage";
    EXPECT_THAT(ButtonsOnStage(results), ::testing::IsEmpty());
}

}  // namespace
}  // namespace zentorra::testing
