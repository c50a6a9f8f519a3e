// The board on the desktop: a zoom step bounded by the window's screen, the scale and the full
// screen kept between runs, and the quiz master's help on F1.
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "start/Settings.h"
#include "start/ZentorraVersion.h"
#include "windows/frmHelp.h"

namespace zentorra::testing {
namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    ADD_FAILURE() << "no screen " << name.toStdString();
    return QGuiApplication::primaryScreen();
}

// The board, started and placed on one of the two screens; every test leaves the scale and the
// settings as it found them.
class Desktop : public BoardFixture {
  protected:
    void SetUp() override {
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).clear();
        StartBoard();
    }
    void TearDown() override {
        screens::SetBoardScale(1.0);
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).clear();
    }
    // A hidden window is not moved onto a screen by its position: it is given it.
    void PlaceOn(const QString& screen, QPoint offset = {}) {
        if (!board->isVisible()) {
            board->setScreen(ScreenNamed(screen));
        }
        board->move(ScreenNamed(screen)->geometry().topLeft() + offset);
        QCoreApplication::processEvents();
        ASSERT_EQ(board->screen()->name().toStdString(), screen.toStdString());
    }
    // The window with its frame lies wholly within the screen, less its panels and docks.
    ::testing::AssertionResult OnItsScreen() const {
        const QRect room = board->screen()->availableGeometry();
        const QRect outer = board->frameGeometry();
        if (room.contains(outer)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "window " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
               << outer.height() << " reaches past " << room.width() << "x" << room.height();
    }
};

struct ZoomCase {
    const char* name;
    const char* screen;
    double largest;
};

class ZoomBound : public Desktop, public ::testing::WithParamInterface<ZoomCase> {};

// Ctrl + plus stops at the largest quarter step that fits the screen, and never beyond 4.
TEST_P(ZoomBound, StopsAtTheLargestStepThatFitsTheScreen) {
    PlaceOn(QString::fromLatin1(GetParam().screen));
    for (int i = 0; i < 16; ++i) {
        board->Scaling().StepScale(1);
        EXPECT_TRUE(OnItsScreen()) << "after step " << i + 1;
    }
    const double largest = GetParam().largest;
    EXPECT_EQ(board->Scaling().WindowedScale(), largest);
    EXPECT_EQ(board->size(), QSize(screens::PxAt(9480, largest), screens::PxAt(6795, largest)));
    board->Scaling().StepScale(-1);
    EXPECT_EQ(board->Scaling().WindowedScale(), largest - 0.25) << "one step back down";
}

INSTANTIATE_TEST_SUITE_P(Screens, ZoomBound,
                         ::testing::Values(ZoomCase{"Small1024x768", "small", 1.5},
                                           ZoomCase{"Large3840x2160", "large", 4.0}),
                         CaseName<ZoomCase>);

// The window grows from its top-left corner; where that would take it past the screen's edge
// it moves back just so far, and stays on its own screen.
TEST_F(Desktop, ZoomMovesTheWindowBackOntoItsScreen) {
    PlaceOn(QStringLiteral("small"), {300, 250});
    board->Scaling().StepScale(1);
    ASSERT_EQ(board->Scaling().WindowedScale(), 1.25);
    EXPECT_TRUE(OnItsScreen());
    EXPECT_EQ(board->screen()->name(), QStringLiteral("small"));
    const QRect outer = board->frameGeometry();
    EXPECT_EQ(outer.right(), 1023) << "moved back to the right edge, no further";
    EXPECT_EQ(outer.bottom(), 767) << "moved back to the bottom edge, no further";

    board->Scaling().StepScale(-1);
    EXPECT_EQ(board->frameGeometry().topLeft(), outer.topLeft()) << "a smaller window stays put";
}

struct RestoreCase {
    const char* name;
    const char* screen;
    double saved;
    double shown;
};

class RestoredScale : public Desktop, public ::testing::WithParamInterface<RestoreCase> {};

// A scale saved on a large screen, or edited by hand, is shown as the nearest step that fits.
TEST_P(RestoredScale, IsAStepThatFitsTheScreen) {
    board->hide();
    PlaceOn(QString::fromLatin1(GetParam().screen));
    board->Scaling().ShowAs(GetParam().saved, false);
    EXPECT_EQ(board->Scaling().WindowedScale(), GetParam().shown);
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->Scaling().IsFullScreen());
    EXPECT_TRUE(OnItsScreen());
}

INSTANTIATE_TEST_SUITE_P(Settings, RestoredScale,
                         ::testing::Values(RestoreCase{"FromALargerScreen", "small", 3.0, 1.5},
                                           RestoreCase{"OffTheSteps", "large", 1.3, 1.25},
                                           RestoreCase{"BelowOne", "large", 0.25, 1.0},
                                           RestoreCase{"AboveFour", "large", 9.0, 4.0}),
                         CaseName<RestoreCase>);

TEST_F(Desktop, SettingsRoundTrip) {
    EXPECT_EQ(screens::LoadDisplaySettings().scale, 1.0) << "nothing saved yet";
    EXPECT_FALSE(screens::LoadDisplaySettings().fullScreen);
    screens::SaveDisplaySettings({1.75, true});
    EXPECT_EQ(screens::LoadDisplaySettings().scale, 1.75);
    EXPECT_TRUE(screens::LoadDisplaySettings().fullScreen);

    QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra"))
        .setValue(QStringLiteral("display/scale"), QStringLiteral("huge"));
    EXPECT_EQ(screens::LoadDisplaySettings().scale, 1.0) << "an edited value that is no number";
}

struct EditedFlagCase {
    const char* name;
    const char* key;
    QVariant stored;
    bool read;
};

class EditedFlag : public Desktop, public ::testing::WithParamInterface<EditedFlagCase> {};

// A settings file edited by hand: a word that is neither true nor false gives the default, so that
// a stray word neither opens the board full screen on the wrong screen nor silences the hall.
TEST_P(EditedFlag, IsReadOnlyWhenItIsTrueOrFalse) {
    QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra"))
        .setValue(QString::fromLatin1(GetParam().key), GetParam().stored);
    const screens::DisplaySettings display = screens::LoadDisplaySettings();
    const screens::SoundSettings sound = screens::LoadSoundSettings();
    const std::map<std::string, bool> read = {{"display/fullScreen", display.fullScreen},
                                              {"sound/enabled", sound.enabled},
                                              {"sound/muted", sound.muted}};
    EXPECT_EQ(read.at(GetParam().key), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EditedFlag,
    ::testing::Values(
        EditedFlagCase{"FullScreenJunk", "display/fullScreen", QStringLiteral("junk"), false},
        EditedFlagCase{"FullScreenTrue", "display/fullScreen", QStringLiteral("true"), true},
        EditedFlagCase{"FullScreenOne", "display/fullScreen", QStringLiteral("1"), true},
        EditedFlagCase{"MutedJunk", "sound/muted", QStringLiteral("banana"), false},
        EditedFlagCase{"MutedTrue", "sound/muted", QStringLiteral("True"), true},
        EditedFlagCase{"EnabledJunk", "sound/enabled", QStringLiteral("off-ish"), true},
        EditedFlagCase{"EnabledFalse", "sound/enabled", QStringLiteral("false"), false},
        EditedFlagCase{"EnabledZero", "sound/enabled", QStringLiteral("0"), false}),
    CaseName<EditedFlagCase>);

// The quiz master's changes outlive the run: the next board opens as the last one was left.
TEST_F(Desktop, NextRunShowsTheBoardAsTheLastWasLeft) {
    PlaceOn(QStringLiteral("large"));
    screens::ShowAsLastShown(*board);
    EXPECT_EQ(board->Scaling().WindowedScale(), 1.0);
    board->Scaling().StepScale(1);
    board->Scaling().StepScale(1);
    board->Scaling().ToggleFullScreen();
    ASSERT_TRUE(board->Scaling().IsFullScreen());

    board.reset();
    messageBoxes.restoreAnswers = {true};
    StartBoard();
    board->hide();
    PlaceOn(QStringLiteral("large"));
    screens::ShowAsLastShown(*board);
    EXPECT_TRUE(board->Scaling().IsFullScreen());
    EXPECT_EQ(board->geometry(), board->screen()->geometry());
    board->Scaling().ToggleFullScreen();
    EXPECT_EQ(board->Scaling().WindowedScale(), 1.5)
        << "the window's scale is kept under the full screen";
    EXPECT_EQ(board->size(), QSize(948, 680));
    EXPECT_FALSE(screens::LoadDisplaySettings().fullScreen) << "leaving it is kept as well";
}

class Help : public Desktop {
  protected:
    void SetUp() override {
        Desktop::SetUp();
        PlaceOn(QStringLiteral("large"), {100, 100});
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void Press(Qt::Key key) { QTest::keyClick(board->windowHandle(), key); }
    screens::frmHelp* HelpWindow() const {
        return board->findChild<screens::frmHelp*>(QStringLiteral("frmHelp"));
    }
    QLabel* HelpLabel(const QString& name) const {
        auto* label = HelpWindow()->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label;
    }
};

// F1 opens the help beside the board: every key bound on the board is listed, and the About
// part tells the version, the licences (Qt's LGPL with where its text is) and the folder.
TEST_F(Help, F1ListsEveryKeyAndWhatTheProgramIs) {
    Press(Qt::Key_F1);
    screens::frmHelp* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(help->isWindow());
    EXPECT_FALSE(help->frameGeometry().intersects(board->frameGeometry())) << "beside the board";

    QStringList keys;
    for (qsizetype row = 0; row < board->KeysHelp().size(); ++row) {
        keys.append(HelpLabel(QStringLiteral("lblKey(%1)").arg(row))->text());
        EXPECT_FALSE(HelpLabel(QStringLiteral("lblAction(%1)").arg(row))->text().isEmpty());
    }
    for (const char* key : {"Enter", "BackSpace", "T", "Esc", "Ctrl+Shift+A", "Ctrl+Z", "F11",
                            "Ctrl++ / Ctrl+- / Ctrl+0", "R", "F1", "Space / Enter"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    }
    // The mute and the volume share a line.
    EXPECT_TRUE(keys.contains(QStringLiteral("M / Ctrl+↑ / Ctrl+↓")));
    EXPECT_THAT(keys.constFirst().toStdString(), ::testing::StartsWith("A B C D / 1 2 3 4"));
    EXPECT_THAT(HelpLabel(QStringLiteral("lblHelpBuzz"))->text().toStdString(),
                ::testing::HasSubstr("最初に押されたキーだけ"));
    // Where the later keys show when one screen leaves no console, and how Ctrl+Z's
    // confirmation is answered, as the title and the box do it.
    const QString buzz = HelpLabel(QStringLiteral("lblHelpBuzz"))->text().remove(u'\n');
    EXPECT_THAT(buzz.toStdString(),
                ::testing::HasSubstr("コンソールがないときは、ボードのタイトルバーに出ます"));
    const auto undo =
        std::find_if(board->KeysHelp().begin(), board->KeysHelp().end(),
                     [](const auto& key) { return key.keys == QStringLiteral("Ctrl+Z"); });
    ASSERT_NE(undo, board->KeysHelp().end());
    EXPECT_THAT(undo->action.toStdString(), ::testing::HasSubstr("確認でもう一度 Ctrl+Z"));
    EXPECT_EQ(
        HelpLabel(QStringLiteral("lblVersion"))->text(),
        QStringLiteral("Zentorra バージョン " ZENTORRA_PROJECT_VERSION "（ライセンス: MIT）"));
    EXPECT_EQ(
        HelpLabel(QStringLiteral("lblLicence"))->text(),
        QStringLiteral("Qt 6.4: GNU LGPL バージョン 3（全文: /usr/share/common-licenses/LGPL-3）"));
    EXPECT_EQ(
        HelpLabel(QStringLiteral("lblFolder"))->text(),
        QStringLiteral("ゲームのフォルダー: ") + QDir::toNativeSeparators(Folder().absolutePath()));
}

// What the window shows is read from its pixels: each line has ink, whole and in its own band,
// and nothing is drawn past the last line's right end.
TEST_F(Help, EveryLineOfTheHelpIsDrawnWhole) {
    Press(Qt::Key_F1);
    screens::frmHelp* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    const QImage image = help->grab().toImage();
    ASSERT_EQ(image.size(), help->size());
    QList<QLabel*> lines = help->findChildren<QLabel*>();
    ASSERT_GE(lines.size(), 2 * board->KeysHelp().size() + 5);
    for (const QLabel* line : lines) {
        const QRect rect(line->mapTo(help, QPoint(0, 0)), line->size());
        EXPECT_TRUE(help->rect().contains(rect)) << line->objectName().toStdString();
        EXPECT_GT(InkIn(image, rect), 5) << line->objectName().toStdString() << " shows no text";
        EXPECT_LE(line->fontMetrics().size(0, line->text()).width(), line->width())
            << line->objectName().toStdString() << " is cut";
    }
    // The rows of the key table, top to bottom, in their own bands without overlapping.
    for (qsizetype row = 1; row < board->KeysHelp().size(); ++row) {
        const QLabel* above = HelpLabel(QStringLiteral("lblKey(%1)").arg(row - 1));
        const QLabel* below = HelpLabel(QStringLiteral("lblKey(%1)").arg(row));
        EXPECT_LE(above->geometry().bottom(), below->geometry().top()) << row;
    }
    const QLabel* folder = HelpLabel(QStringLiteral("lblFolder"));
    const QRect folderRect(folder->mapTo(help, QPoint(0, 0)), folder->size());
    const int textEnd = folderRect.left() + folder->fontMetrics().horizontalAdvance(folder->text());
    EXPECT_EQ(
        InkIn(image, QRect(textEnd + 2, folderRect.top(), help->width(), folderRect.height())), 0)
        << "no ink after the folder's path";
}

// The help is read at the desk: a board scaled up for the room does not scale it.
TEST_F(Help, KeepsItsSizeWhateverTheBoardsScale) {
    const screens::frmHelp designed(board->KeysHelp(), Folder(), nullptr);
    const QSize atOne = designed.sizeHint();
    board->Scaling().StepScale(2);
    ASSERT_EQ(board->Scaling().WindowedScale(), 1.5);
    Press(Qt::Key_F1);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(HelpWindow()->size(), atOne);
}

// The help is the quiz master's and never stops the game: it is no modal window, the board
// keeps the keyboard, and the buzzers and the judging keys act on the board while it is open.
// F1 closes it again.
TEST_F(Help, KeysActOnTheBoardWhileTheHelpIsOpen) {
    Press(Qt::Key_F1);
    screens::frmHelp* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(QApplication::activeWindow(), board.get()) << "the board keeps the keyboard";
    Press(Qt::Key_B);
    EXPECT_EQ(state.curTeam, 1);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(state.questionCount, 1);
    EXPECT_EQ(state.teams[1].teamRest, 1);
    Press(Qt::Key_F1);
    EXPECT_FALSE(help->isVisible());
    Press(Qt::Key_F1);
    EXPECT_TRUE(help->isVisible()) << "and opens again";
}

// Where the window system gives the help the keyboard (the quiz master clicked into it), the
// board's keys still work from it, and closing it gives the keyboard back to the board.
TEST_F(Help, KeysReachTheBoardFromTheHelpAndComeBackWhenItCloses) {
    Press(Qt::Key_F1);
    screens::frmHelp* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->windowHandle(), Qt::Key_C);
    EXPECT_EQ(state.curTeam, 2);
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(state.curTeam, NoTeam);
    Click(help, "cmdHelpClose");
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), board.get());
    Press(Qt::Key_A);
    EXPECT_EQ(state.curTeam, 0);
}

}  // namespace
}  // namespace zentorra::testing
