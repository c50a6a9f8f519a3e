// Where F1 opens the quiz master's help: never over the board's panels, never on the stage, and
// always readable, on the screens a quiz event brings (a laptop of 1280 or 1366 pixels across, a
// desk monitor of 1920, a projector beside them).
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MonitorPlugs.h"
#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/StageMonitors.h"
#include "console/ConsolePanel.h"
#include "start/Settings.h"
#include "windows/HelpPlacement.h"
#include "windows/frmHelp.h"

namespace zentorra::testing {
namespace {

// The placement alone, on rectangles: the board's panels kept, the screens it may use.
struct PlaceCase {
    const char* name;
    screens::HelpRoom room;
    QSize whole;
    QRect expected;
};

// A failed case is named in the output by its name, not by its bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpPlacement : public ::testing::TestWithParam<PlaceCase> {};

constexpr QSize Whole(400, 500);
constexpr QSize Least(300, 200);

// Each case names where the help belongs; whatever it is, it covers nothing kept and stays on a
// screen it may use.
TEST_P(HelpPlacement, StandsWhereItBelongsAndCoversNothingKept) {
    const PlaceCase& c = GetParam();
    const QRect place = screens::PlaceHelp(c.room, c.whole, Least);
    EXPECT_EQ(Describe(place), Describe(c.expected));
    for (const QRect& kept : c.room.kept) {
        EXPECT_FALSE(place.intersects(kept)) << "covers " << Describe(kept);
    }
    EXPECT_TRUE(std::any_of(c.room.screens.begin(), c.room.screens.end(),
                            [&place](const QRect& screen) { return screen.contains(place); }))
        << "off the screens it may use";
}

const QRect FullHd(0, 0, 1920, 1080);
const QRect Laptop(0, 0, 1280, 800);

INSTANTIATE_TEST_SUITE_P(
    Rectangles, HelpPlacement,
    ::testing::Values(
        PlaceCase{"RightOfTheBoardLevelWithItsTop",
                  {{QRect(600, 300, 650, 480)}, {FullHd}, {1250, 300}, {}},
                  Whole,
                  QRect(1250, 300, 400, 500)},
        PlaceCase{"LeftOfTheBoardWhenTheRightIsTooNarrow",
                  {{QRect(1200, 100, 650, 480)}, {FullHd}, {1850, 100}, {}},
                  Whole,
                  QRect(800, 100, 400, 500)},
        PlaceCase{"MovedUpToStayOnTheScreen",
                  {{QRect(100, 700, 650, 300)}, {FullHd}, {750, 700}, {}},
                  Whole,
                  QRect(750, 580, 400, 500)},
        PlaceCase{"OnTheOtherScreenWhenTheBoardsHasNoRoom",
                  {{QRect(100, 0, 1000, 800)}, {Laptop, QRect(1280, 0, 1024, 768)}, {1100, 0}, {}},
                  Whole,
                  QRect(1280, 0, 400, 500)},
        PlaceCase{
            "OverTheConsolesKeysAndBesideThemWhereTheyJoin",
            {{QRect(200, 100, 640, 500), QRect(840, 100, 380, 150)}, {Laptop}, {1220, 100}, {}},
            Whole,
            QRect(880, 250, 400, 500)},
        PlaceCase{"ShortenedBesideATallBoardTheRestScrolling",
                  {{QRect(0, 0, 900, 800)}, {Laptop}, {900, 0}, {}},
                  QSize(350, 900),
                  QRect(900, 0, 350, 800)},
        PlaceCase{"TheLargerOfTwoUnreadableStrips",
                  {{QRect(100, 0, 1120, 800)}, {Laptop}, {1220, 0}, {}},
                  Whole,
                  QRect(0, 0, 100, 500)},
        PlaceCase{"ReadableNarrowerRatherThanALargerShallowStrip",
                  {{QRect(0, 150, 960, 650)}, {Laptop}, {960, 150}, {}},
                  QSize(1200, 800),
                  QRect(960, 0, 320, 800)}),
    CaseName<PlaceCase>);

// The screens of a case, the first the primary one where the board opens.
const FakeMonitor Laptop1280{QStringLiteral("laptop"), {0, 0, 1280, 800}};
const FakeMonitor Laptop1366{QStringLiteral("laptop"), {0, 0, 1366, 768}};
const FakeMonitor Desk1920{QStringLiteral("desk"), {0, 0, 1920, 1080}};
const FakeMonitor ProjectorBeside1280{QStringLiteral("projector"), {1280, 0, 1920, 1080}};
const FakeMonitor ProjectorBeside1366{QStringLiteral("projector"), {1366, 0, 1920, 1080}};
const FakeMonitor ProjectorBeside1920{QStringLiteral("projector"), {1920, 0, 1920, 1080}};

enum class BoardShown { AtDesignedSize, AtLargestStep, FullScreen };

// Where the help is to open: whole beside the board, whole on another screen, or wherever the
// most of it shows uncovered, scrolling up and down; in a strip narrower than some of its
// phrases, which has it scroll sideways too.
enum class HelpOpens { Beside, OnTheOtherScreen, Scrolling, InAStrip };
using enum BoardShown;
using enum HelpOpens;

struct WindowCase {
    std::string name;
    std::vector<FakeMonitor> screens;
    bool stage;
    BoardShown shown;
    HelpOpens opens;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

QRect Global(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The board started as the program starts it, centred on the first screen, with the stage on
// another screen when asked for and there is one.
class HelpFixture : public BoardFixture {
  protected:
    void Start(const std::vector<FakeMonitor>& screens, bool stage, BoardShown shown) {
        QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).clear();
        PlugMonitors(screens);
        StartBoard();
        board->Scaling().CentreOnScreen();
        stages =
            std::make_unique<screens::StageMonitors>(*board, screens::StageSettings{stage, {}});
        Show(shown);
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void TearDown() override {
        stages.reset();
        board.reset();
        PlugMonitors({Laptop1280});
        screens::SetBoardScale(1.0);
    }
    void Show(BoardShown shown) {
        if (shown == BoardShown::AtLargestStep) {
            board->Scaling().StepScale(16);
        } else if (shown == BoardShown::FullScreen) {
            board->Scaling().ToggleFullScreen();
        }
        QTest::qWait(20);
    }
    screens::frmHelp* OpenHelp() {
        QTest::keyClick(board->windowHandle(), Qt::Key_F1);
        auto* help = board->findChild<screens::frmHelp*>(QStringLiteral("frmHelp"));
        EXPECT_NE(help, nullptr);
        if (help != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
        }
        return help;
    }
    // What the quiz master must go on seeing with the help open: the board's panels, each team's
    // current stop, the buttons, the window's title bar, and the console's live values above its
    // list of keys.
    std::vector<std::pair<std::string, QRect>> Kept() const {
        std::vector<std::pair<std::string, QRect>> kept{{"board", Global(&board->Board())}};
        for (int team = 0; team < TeamCount; ++team) {
            for (const char* name : {"picTeam(%1)", "lblNow(%1)"}) {
                const QString control = QString::fromLatin1(name).arg(team);
                kept.emplace_back(control.toStdString(), Global(Control<QWidget>(control)));
            }
        }
        for (const char* name : {"cmdThru", "cmdOK", "cmdNo", "cmdCancel", "cmdAdjust"}) {
            kept.emplace_back(name, Global(Control<QWidget>(QString::fromLatin1(name))));
        }
        const QRect frame = board->frameGeometry();
        kept.emplace_back("title bar",
                          QRect(frame.topLeft(), QPoint(frame.right(), board->y() - 1)));
        for (const QLabel* label : ConsoleLiveLabels()) {
            kept.emplace_back("console " + label->text().toStdString(), Global(label));
        }
        return kept;
    }
    // The console's labels above its list of keys and the list's heading.
    std::vector<const QLabel*> ConsoleLiveLabels() const {
        const auto* console = board->findChild<screens::ConsolePanel*>();
        if (console == nullptr || console->isHidden()) {
            return {};
        }
        const QList<QLabel*> labels = console->findChildren<QLabel*>();
        const QString firstKey = board->KeysHelp().constFirst().keys;
        const auto keys = std::find_if(labels.begin(), labels.end(),
                                       [&](const QLabel* l) { return l->text() == firstKey; });
        EXPECT_NE(keys, labels.end()) << "the console lists the keys";
        std::vector<const QLabel*> live;
        for (const QLabel* label : labels) {
            // Only what the panel shows now: the phones' block stands there only while they
            // are on.
            if (label->parentWidget() != console || !label->isVisibleTo(console)) {
                continue;
            }
            if (keys != labels.end() && label->y() + label->height() < (*keys)->y()) {
                live.push_back(label);
            }
        }
        if (!live.empty()) {
            live.pop_back();  // the heading of the keys, the last above them
        }
        return live;
    }

    // The help's frame covers none of what the quiz master must see of the board.
    void ExpectNothingKeptCovered(const QRect& frame) const {
        for (const auto& [name, rect] : Kept()) {
            EXPECT_FALSE(frame.intersects(rect))
                << "the help " << Describe(frame) << " covers " << name << " " << Describe(rect);
        }
    }

    std::unique_ptr<screens::StageMonitors> stages;
};

class HelpOnScreens : public HelpFixture, public ::testing::WithParamInterface<WindowCase> {
  protected:
    void SetUp() override { Start(GetParam().screens, GetParam().stage, GetParam().shown); }
};

// The help's frame covers none of what the quiz master must see of the board.
TEST_P(HelpOnScreens, CoversNothingOfTheBoard) {
    const screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(stages->Stage() != nullptr, GetParam().stage);
    ExpectNothingKeptCovered(help->frameGeometry());
}

// The help lies whole on one screen, and never on the stage's.
TEST_P(HelpOnScreens, StaysOnAScreenThatIsNotTheStages) {
    const screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    const QRect frame = help->frameGeometry();
    const QList<QScreen*> all = QGuiApplication::screens();
    const auto holder = std::find_if(all.begin(), all.end(), [&frame](const QScreen* screen) {
        return screen->availableGeometry().contains(frame);
    });
    ASSERT_NE(holder, all.end()) << Describe(frame) << " lies on no screen whole";
    if (stages->Stage() != nullptr) {
        EXPECT_NE(*holder, stages->Stage()->screen()) << "the help on the stage's screen";
        EXPECT_FALSE(frame.intersects(stages->Stage()->frameGeometry()));
    }
}

// The text keeps a readable size, and what the window has no room for scrolls into view: each
// line, scrolled to, shows its ink.
TEST_P(HelpOnScreens, EveryLineCanBeReadWholeOrScrolledTo) {
    screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    auto* scroll = help->findChild<QScrollArea*>(QStringLiteral("scrHelp"));
    ASSERT_NE(scroll, nullptr);
    const QWidget* page = scroll->widget();
    const QSize view = scroll->viewport()->size();
    EXPECT_GE(scroll->horizontalScrollBar()->maximum(), page->width() - view.width());
    EXPECT_GE(scroll->verticalScrollBar()->maximum(), page->height() - view.height());
    const QRect viewport(scroll->viewport()->mapTo(help, QPoint(0, 0)), view);
    for (const QLabel* line : page->findChildren<QLabel*>()) {
        // No smaller than the console's own text, the smallest the quiz master reads.
        EXPECT_GE(line->font().pointSizeF(), 9.0) << line->objectName().toStdString();
        scroll->horizontalScrollBar()->setValue(line->x());
        scroll->verticalScrollBar()->setValue(line->y());
        const QRect shown =
            QRect(line->mapTo(help, QPoint(0, 0)), line->size()).intersected(viewport);
        ASSERT_FALSE(shown.isEmpty()) << line->objectName().toStdString() << " out of reach";
        EXPECT_GT(InkIn(help->grab().toImage(), shown), 0)
            << line->objectName().toStdString() << " shows no text";
    }
    const QWidget* close = help->findChild<QWidget*>(QStringLiteral("cmdHelpClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(help->rect().contains(QRect(close->mapTo(help, QPoint(0, 0)), close->size())))
        << "the close button in view";
}

// With room across for its longest phrase, the help never has to be scrolled sideways: where
// its keys and actions side by side are too wide, each key stands above its action and the lines
// break between phrases, at the same size. Every label lies within the width in view, no text is
// cut at its label's edge, and scrolled from top to bottom, no ink reaches the right edge.
class HelpAcross : public HelpOnScreens {};

TEST_P(HelpAcross, NeverScrollsSideways) {
    screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    auto* scroll = help->findChild<QScrollArea*>(QStringLiteral("scrHelp"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "scrolls sideways";
    QWidget* viewport = scroll->viewport();
    for (const QLabel* line : scroll->widget()->findChildren<QLabel*>()) {
        const std::string name = line->objectName().toStdString();
        EXPECT_LE(line->mapTo(viewport, QPoint(line->width(), 0)).x(), viewport->width()) << name;
        EXPECT_LE(line->fontMetrics().size(0, line->text()).width(), line->width())
            << name << " is cut";
    }
    QScrollBar* down = scroll->verticalScrollBar();
    for (int value = 0;; value += std::max(1, down->pageStep())) {
        down->setValue(value);
        const QImage shown = viewport->grab().toImage();
        EXPECT_EQ(InkIn(shown, QRect(shown.width() - 1, 0, 1, shown.height())), 0)
            << "text cut at the right edge, scrolled to " << value;
        if (value >= down->maximum()) {
            break;
        }
    }
}

// Where the board's screen has room, the help shows all of its text at once, right or left of
// the board; else on another screen that has room; else it scrolls.
TEST_P(HelpOnScreens, OpensBesideOnAnotherScreenOrScrolling) {
    const screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    const QRect outer = board->frameGeometry();
    const QRect frame = help->frameGeometry();
    const auto* scroll = help->findChild<QScrollArea*>(QStringLiteral("scrHelp"));
    ASSERT_NE(scroll, nullptr);
    const bool scrolls =
        scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
    switch (GetParam().opens) {
        case HelpOpens::Beside:
            EXPECT_EQ(help->size(), help->sizeHint()) << "the whole help";
            EXPECT_EQ(help->screen(), board->screen());
            EXPECT_TRUE(frame.left() == outer.right() + 1 || frame.right() == outer.left() - 1)
                << "right beside the board " << Describe(outer) << ": " << Describe(frame);
            EXPECT_FALSE(scrolls);
            break;
        case HelpOpens::OnTheOtherScreen:
            EXPECT_EQ(help->size(), help->sizeHint()) << "the whole help";
            EXPECT_NE(help->screen(), board->screen());
            EXPECT_FALSE(scrolls);
            break;
        case HelpOpens::Scrolling:
        case HelpOpens::InAStrip:
            EXPECT_FALSE(help->width() >= help->sizeHint().width() &&
                         help->height() >= help->sizeHint().height());
            EXPECT_TRUE(scrolls);
            break;
    }
}

// The board grown by Ctrl++ while the help is open pushes the help aside rather than slipping
// under it.
class HelpFollowsTheBoard : public HelpOnScreens {};

TEST_P(HelpFollowsTheBoard, MovesAsideWhenTheBoardGrowsUnderIt) {
    const screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    const QRect before = help->frameGeometry();
    board->Scaling().StepScale(16);
    QTest::qWait(20);
    ASSERT_TRUE(board->frameGeometry().intersects(before)) << "the board has grown under the help";
    ExpectNothingKeptCovered(help->frameGeometry());
}

// A full-screen board leaves the laptop no room, so the help opens on the monitor beside it; when
// the projector goes, the stage moves onto that monitor, and the help leaves it for the laptop.
TEST_F(HelpFixture, LeavesTheScreenTheStageMovesOnto) {
    const FakeMonitor monitor{QStringLiteral("monitor"), {1280, 0, 1024, 768}};
    const FakeMonitor projector{QStringLiteral("projector"), {2304, 0, 1920, 1080}};
    Start({Laptop1280, monitor, projector}, true, FullScreen);
    ASSERT_NE(stages->Stage(), nullptr);
    ASSERT_EQ(stages->Stage()->screen()->name(), projector.name);
    const screens::frmHelp* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->screen()->name(), monitor.name) << Describe(help->frameGeometry());

    PlugMonitors({Laptop1280, monitor});
    QTest::qWait(20);
    ASSERT_NE(stages->Stage(), nullptr);
    ASSERT_EQ(stages->Stage()->screen()->name(), monitor.name);
    EXPECT_TRUE(QGuiApplication::screens().constFirst()->availableGeometry().contains(
        help->frameGeometry()))
        << "on the laptop: " << Describe(help->frameGeometry());
    EXPECT_FALSE(help->frameGeometry().intersects(stages->Stage()->frameGeometry()));
    ExpectNothingKeptCovered(help->frameGeometry());
}

// Each set of screens with the board at its designed size, at the largest step that fits, and
// full screen, and where the help is to open then.
std::vector<WindowCase> Cases() {
    struct Screens {
        const char* name;
        std::vector<FakeMonitor> screens;
        bool stage;
        std::array<HelpOpens, 3> opens;
    };
    const std::vector<Screens> layouts = {
        {"Laptop1280x800", {Laptop1280}, false, {Scrolling, InAStrip, InAStrip}},
        {"Laptop1366x768", {Laptop1366}, false, {Scrolling, Scrolling, InAStrip}},
        {"Desk1920x1080", {Desk1920}, false, {Beside, Beside, InAStrip}},
        {"Laptop1280WithStage",
         {Laptop1280, ProjectorBeside1280},
         true,
         {Scrolling, Scrolling, Scrolling}},
        {"Laptop1366WithStage",
         {Laptop1366, ProjectorBeside1366},
         true,
         {Scrolling, Scrolling, Scrolling}},
        {"Desk1920WithStage",
         {Desk1920, ProjectorBeside1920},
         true,
         {Beside, Scrolling, Scrolling}},
        {"Desk1920AndAMonitorWithoutStage",
         {Desk1920, ProjectorBeside1920},
         false,
         {Beside, OnTheOtherScreen, OnTheOtherScreen}},
    };
    const std::array<std::pair<const char*, BoardShown>, 3> shown = {
        {{"AtDesignedSize", AtDesignedSize},
         {"AtLargestStep", AtLargestStep},
         {"FullScreen", FullScreen}}};
    std::vector<WindowCase> cases;
    for (const Screens& layout : layouts) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            cases.push_back({std::string(layout.name) + shown[i].first, layout.screens,
                             layout.stage, shown[i].second, layout.opens[i]});
        }
    }
    return cases;
}

// The cases of a board at its designed size with the help whole beside it, which Ctrl++ grows.
std::vector<WindowCase> GrowingCases() {
    std::vector<WindowCase> cases = Cases();
    std::erase_if(
        cases, [](const WindowCase& c) { return c.shown != AtDesignedSize || c.opens != Beside; });
    return cases;
}

// The cases where the help has room across for its longest phrase.
std::vector<WindowCase> CasesWithRoomAcross() {
    std::vector<WindowCase> cases = Cases();
    std::erase_if(cases, [](const WindowCase& c) { return c.opens == InAStrip; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpOnScreens, ::testing::ValuesIn(Cases()),
                         CaseName<WindowCase>);
INSTANTIATE_TEST_SUITE_P(Screens, HelpAcross, ::testing::ValuesIn(CasesWithRoomAcross()),
                         CaseName<WindowCase>);
INSTANTIATE_TEST_SUITE_P(Screens, HelpFollowsTheBoard, ::testing::ValuesIn(GrowingCases()),
                         CaseName<WindowCase>);

}  // namespace
}  // namespace zentorra::testing
