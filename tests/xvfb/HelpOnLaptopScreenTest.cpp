// The real game on one X screen of a laptop's size, with no window manager: every window lies
// over whatever is under it, so the screen's pixels tell what the help covers. F1 opens the help
// with its text on show, and every pixel of the board stays as it was.

#include <gtest/gtest.h>

#include <optional>

#include "GameUnderX.h"
#include "ScreenInk.h"
#include "XDisplay.h"

namespace zentorra::xvfb {

namespace {

const QString ConsoleCaption = QStringLiteral("Zentorra Ver1.99");
constexpr int Screen = 0;
// Generous, for a slow machine of two cores: every wait ends as soon as its condition holds.
constexpr int StartMilliseconds = 20000;
constexpr int WindowMilliseconds = 8000;
// The help's text: dark ink on the window's light grey, at least a few hundred pixels of it.
constexpr QRgb Ink = qRgb(0, 0, 0);
constexpr double LeastInkShare = 0.005;

class HelpOnLaptopScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Prepare());
        ASSERT_TRUE(game_.Start({QStringLiteral("--no-sound")}));
    }
    void TearDown() override { game_.Kill(); }

    // The one window of the game besides the board: the help.
    std::optional<XWindow> OtherWindow(const XWindow& console) const {
        for (const XWindow& window : VisibleWindows()) {
            if (window.id != console.id) {
                return window;
            }
        }
        return std::nullopt;
    }

    GameUnderX game_;
};

TEST_F(HelpOnLaptopScreen, F1ShowsTheHelpAndLeavesEveryPixelOfTheBoard) {
    ASSERT_TRUE(
        game_.Waits([&] { return WindowNamed(ConsoleCaption).has_value(); }, StartMilliseconds))
        << "the board did not open";
    const XWindow console = *WindowNamed(ConsoleCaption);
    ASSERT_EQ(console.screen, Screen);
    // The idle board stands still once it has painted: two grabs a moment apart agree.
    QImage board;
    ASSERT_TRUE(game_.Waits(
        [&] {
            const QImage earlier = GrabScreen(Screen);
            WaitUntil([] { return false; }, 200);
            board = GrabScreen(Screen);
            return ShareOfColour(board, console.geometry, Ink) > 0 &&
                   ShareDiffering(earlier, board, console.geometry) == 0;
        },
        StartMilliseconds))
        << "the board does not settle";

    // No window manager runs here: the test gives the board the keyboard, as one would.
    ASSERT_TRUE(Focus(console));
    ASSERT_TRUE(PressKey(QStringLiteral("F1")));
    std::optional<XWindow> help;
    ASSERT_TRUE(game_.Waits(
        [&] {
            help = OtherWindow(console);
            return help.has_value() &&
                   ShareOfColour(GrabScreen(Screen), help->geometry, Ink) > LeastInkShare;
        },
        WindowMilliseconds))
        << "F1 showed no help with its text";
    EXPECT_EQ(help->screen, Screen);
    EXPECT_FALSE(help->geometry.intersects(console.geometry));
    const QImage withHelp = GrabScreen(Screen);
    EXPECT_EQ(ShareDiffering(board, withHelp, console.geometry), 0)
        << "the help covers part of the board";
}

}  // namespace

}  // namespace zentorra::xvfb
