// The real game on a display of two X screens, as on a laptop with a projector: the console on
// screen 0, the stage full screen on screen 1. A whole question is run from the keyboard on the
// console, and what the room sees is checked from the pixels of screen 1.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include "GameUnderX.h"
#include "ScreenInk.h"
#include "XDisplay.h"

namespace zentorra::xvfb {

namespace {

const QString ConsoleCaption = QStringLiteral("Zentorra Ver1.99");
const QString StageCaption = QStringLiteral("Zentorra ステージ");
const QString DiceCaption = QStringLiteral("サイコロ");
constexpr int ConsoleScreen = 0;
constexpr int StageScreen = 1;

// Generous, for a slow machine of two cores: every wait ends as soon as its condition holds.
constexpr int StartMilliseconds = 20000;
constexpr int WindowMilliseconds = 8000;

class StageOnSecondScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GE(QGuiApplication::screens().size(), 2) << "the display has no second X screen";
        bareStage_ = GrabScreen(StageScreen);
        ASSERT_FALSE(bareStage_.isNull());
        ASSERT_TRUE(game_.Prepare());
        // Besides its settings, a runtime folder of its own, open to its owner only.
        ASSERT_TRUE(game_.Folder().mkpath(QStringLiteral("runtime")));
        const QString runtime = game_.Folder().filePath(QStringLiteral("runtime"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(game_.Start({QStringLiteral("--no-sound")},
                                {{QStringLiteral("XDG_RUNTIME_DIR"), runtime}}));
    }

    void TearDown() override { game_.Kill(); }

    // The first line of the backup: the number of questions closed so far.
    QString QuestionsClosed() const {
        QFile backup(game_.Folder().filePath(QStringLiteral("_ztbak.tmp")));
        return backup.open(QIODevice::ReadOnly) ? QString::fromLatin1(backup.readLine()).trimmed()
                                                : QString();
    }

    // A window of the game that is neither the console nor the stage: a modal window.
    std::optional<XWindow> OpenModalWindow() const {
        for (const XWindow& window : VisibleWindows()) {
            if (window.id != console_.id && window.id != stage_.id) {
                return window;
            }
        }
        return std::nullopt;
    }

    GameUnderX game_;
    QImage bareStage_;
    XWindow console_;
    XWindow stage_;
};

TEST_F(StageOnSecondScreen, AQuestionRunFromTheConsoleKeysShowsItsDieOnTheStage) {
    // The console opens on the first X screen, the stage full screen on the second.
    ASSERT_TRUE(
        game_.Waits([&] { return WindowNamed(ConsoleCaption).has_value(); }, StartMilliseconds))
        << "the console did not open";
    ASSERT_TRUE(
        game_.Waits([&] { return WindowNamed(StageCaption).has_value(); }, StartMilliseconds))
        << "the stage did not open";
    console_ = *WindowNamed(ConsoleCaption);
    stage_ = *WindowNamed(StageCaption);
    EXPECT_EQ(console_.screen, ConsoleScreen);
    ASSERT_EQ(stage_.screen, StageScreen);

    // The stage shows the board filling its screen.
    QString fault;
    ASSERT_TRUE(game_.Waits(
        [&] {
            fault = BoardFillingScreen(GrabScreen(StageScreen), bareStage_);
            return fault.isEmpty();
        },
        WindowMilliseconds))
        << "the stage shows no board filling its screen: " << fault.toStdString();
    // Nothing moves on the idle board: the grab is the board before the roll.
    const QImage board = GrabScreen(StageScreen);
    EXPECT_NE(FocusedWindow(), stage_.id) << "the stage took the keyboard";

    // No window manager runs here: the test gives the console the keyboard, as one would.
    ASSERT_TRUE(Focus(console_));
    ASSERT_TRUE(PressKey(QStringLiteral("a")));
    ASSERT_TRUE(PressKey(QStringLiteral("Return")));
    ASSERT_TRUE(
        game_.Waits([&] { return WindowNamed(DiceCaption).has_value(); }, WindowMilliseconds))
        << "Enter after A opened no dice window";
    EXPECT_EQ(WindowNamed(DiceCaption)->screen, ConsoleScreen) << "the die opened off the console";
    EXPECT_NE(FocusedWindow(), stage_.id) << "the stage took the keyboard";

    // While the die spins, the stage's centre shows its face, and the face changes.
    QImage spinning;
    ASSERT_TRUE(game_.Waits(
        [&] {
            spinning = GrabScreen(StageScreen);
            fault = DieAtCentre(spinning, board);
            return fault.isEmpty();
        },
        WindowMilliseconds))
        << "the stage shows no die while it spins: " << fault.toStdString();
    const QRect face = DieFaceArea(spinning);
    ASSERT_TRUE(game_.Waits(
        [&] {
            const QImage later = GrabScreen(StageScreen);
            return DieAtCentre(later, board).isEmpty() &&
                   ShareDiffering(later, spinning, face) > 0.02;
        },
        WindowMilliseconds))
        << "the die on the stage does not spin";

    // Space stops the die; Enter takes the face and then closes whatever messages follow,
    // until the question is closed (the backup counts it).
    // No window manager gives a new window the keyboard: each key goes to the window it is for.
    const std::optional<XWindow> dice = WindowNamed(DiceCaption);
    ASSERT_TRUE(dice.has_value() && Focus(*dice)) << "the dice window cannot take the keyboard";
    ASSERT_TRUE(PressKey(QStringLiteral("space")));
    QStringList seen;
    ASSERT_TRUE(game_.Waits(
        [&] {
            if (QuestionsClosed() == QLatin1String("1")) {
                return true;
            }
            const std::optional<XWindow> modal = OpenModalWindow();
            if (modal && Focus(*modal)) {
                if (seen.isEmpty() || seen.back() != modal->name) {
                    seen << modal->name;
                }
                PressKey(QStringLiteral("Return"));
                // A second press just after STOP is ignored: wait for the window to go, or try
                // again a moment later.
                WaitUntil([&] { return OpenModalWindow().has_value() == false; }, 1000);
            }
            return false;
        },
        StartMilliseconds))
        << "the question did not close from the keys; windows answered: "
        << seen.join(QStringLiteral(", ")).toStdString()
        << "; open now: " << OpenModalWindow().value_or(XWindow{}).name.toStdString();
    ASSERT_TRUE(game_.Waits([&] { return !OpenModalWindow().has_value(); }, WindowMilliseconds))
        << "a window is left open on the idle board: "
        << OpenModalWindow().value_or(XWindow{}).name.toStdString();

    // The stage shows the board again, without the die, with the bus moved.
    QImage after;
    ASSERT_TRUE(game_.Waits(
        [&] {
            after = GrabScreen(StageScreen);
            fault = BoardFillingScreen(after, bareStage_);
            if (fault.isEmpty() && DieAtCentre(after, board).isEmpty()) {
                fault = QStringLiteral("the die is still shown");
            }
            if (fault.isEmpty() && BoundsOfColour(after, BusA) == BoundsOfColour(board, BusA)) {
                fault = QStringLiteral("team A's bus has not moved");
            }
            return fault.isEmpty();
        },
        WindowMilliseconds))
        << "the stage does not show the board after the question: " << fault.toStdString();
    EXPECT_EQ(WindowNamed(ConsoleCaption).value_or(XWindow{}).screen, ConsoleScreen);
    EXPECT_EQ(WindowNamed(StageCaption).value_or(XWindow{}).screen, StageScreen);
    EXPECT_NE(FocusedWindow(), stage_.id) << "the stage took the keyboard";
}

}  // namespace

}  // namespace zentorra::xvfb
