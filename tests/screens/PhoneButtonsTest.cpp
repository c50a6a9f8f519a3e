// The teams' phones beside the keys on the board: presses judged by when they were made, the
// key events' own times, the buzzer check that keeps every press from the game, the keys taught
// for buzzer boxes, the phones' block on the console, and what the phones are told to show.
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakePhoneDesk.h"
#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "console/ConsolePanel.h"
#include "console/KeyStamps.h"
#include "look/Colors.h"
#include "state/GameSnapshot.h"
#include "widgets/QrCodeView.h"
#include "windows/BuzzerKeys.h"
#include "windows/frmBuzzerCheck.h"

namespace zentorra::testing {
namespace {

using screens::PhoneShows;
using ::testing::ElementsAre;

// The board on a clock of the test's own, with the fake phones turned on.
class PhoneButtons : public BoardFixture {
  protected:
    void SetUp() override {
        StartBoard();
        board.Rules().SetClock([this] { return now; });
        board->UsePhones(desk, 9000, [this](bool on) { switched.push_back(on); });
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(board->windowHandle(), key, modifiers);
    }
    // A key event as the window system delivers it, with its own time.
    void KeyWithTime(Qt::Key key, quint64 timestamp) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        press.setTimestamp(timestamp);
        QApplication::sendEvent(board.get(), &press);
    }
    void TurnOn() {
        Press(Qt::Key_P);
        ASSERT_TRUE(desk.IsOn());
    }
    screens::frmBuzzerCheck* OpenCheck() {
        Press(Qt::Key_B, Qt::ControlModifier);
        screens::frmBuzzerCheck* check = board->BuzzerCheck();
        EXPECT_NE(check, nullptr);
        return check;
    }

    qint64 now = 100'000;
    FakePhoneDesk desk;
    std::vector<bool> switched;
};

TEST_F(PhoneButtons, PTurnsThePhonesOnAndOffAndTheChoiceIsKept) {
    Press(Qt::Key_P);
    EXPECT_TRUE(desk.IsOn());
    EXPECT_THAT(desk.turnedOnAt, ElementsAre(9000));
    Press(Qt::Key_P);
    EXPECT_FALSE(desk.IsOn());
    EXPECT_THAT(switched, ElementsAre(true, false));
}

// B's key reaches the game first; C's phone was pressed 40 ms earlier and arrives within the
// collection window: C answers, B is late by the time between the presses.
TEST_F(PhoneButtons, AnEarlierPhonePressWinsOverAKeyThatArrivedFirst) {
    TurnOn();
    desk.windowMs = 80;
    Press(Qt::Key_B);
    EXPECT_EQ(state.curTeam, NoTeam) << "the first arrival waits for the window";
    desk.Press(2, now - 40);
    EXPECT_TRUE(QTest::qWaitFor([this] { return state.curTeam != NoTeam; }, 2'000));
    EXPECT_EQ(state.curTeam, 2);
    EXPECT_EQ(board.Rules().Buzzes().firstSource, BuzzSource::Phone);
    EXPECT_THAT(board.Rules().Buzzes().later, ElementsAre(LateBuzz{1, 40, BuzzSource::Key}));
    EXPECT_THAT(sounds.log, ElementsAre("Play(buzz_c)")) << "only the answering team sounds";
}

// No phone joined: a key goes to the rules at once, as it always did.
TEST_F(PhoneButtons, WithNoWindowAPressGoesToTheRulesAtOnce) {
    TurnOn();
    desk.Press(3, now);
    EXPECT_EQ(state.curTeam, 3);
    Press(Qt::Key_A);
    EXPECT_THAT(board.Rules().Buzzes().later, ElementsAre(LateBuzz{0, 0, BuzzSource::Key}));
}

// A window of the game open has the rules in the middle of a step: a phone press then changes
// nothing, as a key cannot reach the board; presses held when it opened wait for it to close.
TEST_F(PhoneButtons, APressWhileAWindowOfTheGameIsOpenChangesNothing) {
    TurnOn();
    const std::size_t lines = board.Rules().Record().steps.size();
    {
        ModalDriver driver;
        driver.Then([this](QWidget* window) {
            desk.Press(1, now);
            QTest::qWait(20);
            Click(window, "cmdCancel");
        });
        Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_THAT(driver.captions, ElementsAre("ADJUST"));
    }
    QTest::qWait(20);
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_EQ(board.Rules().Record().steps.size(), lines);
    desk.windowMs = 60;
    desk.Press(2, now);
    ModalDriver later;
    later.Then([this](QWidget* window) {
        QTest::qWait(150);
        EXPECT_EQ(state.curTeam, NoTeam) << "the press held waits for the window";
        Click(window, "cmdCancel");
    });
    Click(board.get(), "cmdAdjust");
    EXPECT_TRUE(QTest::qWaitFor([this] { return state.curTeam == 2; }, 2'000));
}

// The event loop was busy for 300 ms before it handled C's key: the key still counts from when
// it was pressed, 100 ms after A's.
TEST_F(PhoneButtons, AKeyIsStampedWithItsEventsOwnTimeNotWhenItWasHandled) {
    KeyWithTime(Qt::Key_A, 5'000);
    ASSERT_EQ(state.curTeam, 0);
    now += 400;
    KeyWithTime(Qt::Key_C, 5'100);
    EXPECT_THAT(board.Rules().Buzzes().later, ElementsAre(LateBuzz{2, 100, BuzzSource::Key}));
}

// The phones show what the game stands at after each step: the first team, the late one with its
// margin, the others that another team was first, a resting team its rest.
TEST_F(PhoneButtons, ThePhonesAreToldTheStateAfterEveryStep) {
    TurnOn();
    Press(Qt::Key_D);
    Press(Qt::Key_Backspace);  // D sits out the next question
    ASSERT_FALSE(desk.shown.empty());
    EXPECT_EQ(desk.shown.back()[3].shows, PhoneShows::Resting);
    EXPECT_EQ(desk.shown.back()[0].shows, PhoneShows::Open);
    desk.Press(1, now);
    now += 25;
    desk.Press(0, now);
    const screens::PhonesOfTeams& shown = desk.shown.back();
    EXPECT_EQ(shown[1], (screens::TeamOnPhones{PhoneShows::First, 1, 0}));
    EXPECT_EQ(shown[0], (screens::TeamOnPhones{PhoneShows::Late, 1, 25}));
    EXPECT_EQ(shown[2], (screens::TeamOnPhones{PhoneShows::OtherFirst, 1, 0}));
    EXPECT_EQ(shown[3].shows, PhoneShows::Resting);
}

// Before the event every buzzer is tried: the check shows whose it is, large in the team's
// colour, and the game neither moves nor records anything.
TEST_F(PhoneButtons, TheBuzzerCheckShowsEachPressAndChangesNothingInTheGame) {
    TurnOn();
    const GameState before = state;
    const std::size_t lines = board.Rules().Record().steps.size();
    screens::frmBuzzerCheck* check = OpenCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(desk.shown.back()[0].shows, PhoneShows::Checking);
    QTest::keyClick(check, Qt::Key_B);
    EXPECT_EQ(TextOf(check, QStringLiteral("lblCheckTeam")), QStringLiteral("チームB"));
    desk.Press(2, now);
    EXPECT_EQ(TextOf(check, QStringLiteral("lblCheckTeam")), QStringLiteral("チームC"));
    EXPECT_EQ(TextOf(check, QStringLiteral("lblCheckSource")), QStringLiteral("スマホから"));
    QLabel* shown = check->findChild<QLabel*>(QStringLiteral("lblCheckTeam"));
    const QImage ink = shown->grab().toImage();
    EXPECT_EQ(ink.pixelColor(4, 4), screens::TeamColor(2)) << "the block in C's colour";
    int white = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            white += ink.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        }
    }
    EXPECT_GT(white, ink.width()) << "the name written large on it in white";
    QTest::keyClick(board->windowHandle(), Qt::Key_A);  // the board has no keyboard now
    check->close();
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_EQ(board.Rules().Buzzes().first, NoTeam);
    EXPECT_EQ(board.Rules().Record().steps.size(), lines);
    EXPECT_EQ(TakeSnapshot(state, {}), TakeSnapshot(before, {}));
    EXPECT_EQ(desk.shown.back()[0].shows, PhoneShows::Open) << "the phones are back in the game";
    desk.Press(2, now);
    EXPECT_EQ(state.curTeam, 2) << "once closed, presses count again";
}

// A buzzer box that sends F5 for team B: taught in the check, it buzzes in the game, and the key
// is handed to be kept. A key of the board is refused.
TEST_F(PhoneButtons, ABuzzerBoxsKeyIsTaughtAndWorksInTheGame) {
    std::vector<screens::BuzzerKeySettings> kept;
    board->OnKeysTaught([&kept](const screens::BuzzerKeySettings& keys) { kept.push_back(keys); });
    screens::frmBuzzerCheck* check = OpenCheck();
    ASSERT_NE(check, nullptr);
    Click(check, "cmdTeach(2)");
    QTest::keyClick(check, Qt::Key_T);
    EXPECT_THAT(TextOf(check, QStringLiteral("lblCheckHint")).toStdString(),
                ::testing::HasSubstr("ボードの操作"));
    QTest::keyClick(check, Qt::Key_A);
    EXPECT_EQ(TextOf(check, QStringLiteral("lblCheckHint")),
              QStringLiteral("A はいつもチームAの早押しです。別のキーを押してください"));
    EXPECT_TRUE(kept.empty());
    QTest::keyClick(check, Qt::Key_Escape);
    EXPECT_TRUE(check->isVisible()) << "Esc ends the teaching, not the check";
    Click(check, "cmdTeach(1)");
    QTest::keyClick(check, Qt::Key_F5);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].taught[1], QKeyCombination(Qt::Key_F5).toCombined());
    QTest::keyClick(check, Qt::Key_F5);
    EXPECT_EQ(TextOf(check, QStringLiteral("lblCheckTeam")), QStringLiteral("チームB"));
    check->close();
    Press(Qt::Key_F5);
    EXPECT_EQ(state.curTeam, 1);
    Press(Qt::Key_Escape);
    Press(Qt::Key_B);
    EXPECT_EQ(state.curTeam, 1) << "the default keys stay";
}

TEST_F(PhoneButtons, APhoneIsRemovedFromTheCheck) {
    TurnOn();
    desk.phones = {{7, 0, true, 12, 8, 3}, {9, 2, true, 180, 90, 20}};
    emit desk.Changed();
    screens::frmBuzzerCheck* check = OpenCheck();
    ASSERT_NE(check, nullptr);
    auto* list = check->findChild<QListWidget*>(QStringLiteral("lstPhones"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("チームC  遅い 180ms"));
    list->setCurrentRow(1);
    Click(check, "cmdRemovePhone");
    EXPECT_THAT(desk.removed, ElementsAre(9U));
    EXPECT_EQ(list->count(), 1);
}

// The console's block of the phones: the address, its QR code as it is drawn, and each team's
// phones with their links.
TEST(ConsolePhones, ShowTheAddressItsCodeAndEachTeamsLinks) {
    QWidget board;
    screens::ConsolePanel panel({}, &board);
    const QString address = QStringLiteral("http://192.168.1.20:8040/Zx3vK9qLm2TsW8bNc4YhJ7");
    panel.ShowPhones(true, address, QString(),
                     {{1, 0, true, 12, 8, 3}, {2, 0, false, 30, 15, 5}, {3, 2, true, 90, 45, 80}});
    EXPECT_EQ(TextOf(&panel, QStringLiteral("lblConsolePhonesTeam(0)")),
              QStringLiteral("チームA 2台: 良好 12ms、切断中"));
    EXPECT_EQ(TextOf(&panel, QStringLiteral("lblConsolePhonesTeam(1)")),
              QStringLiteral("チームB 0台"));
    EXPECT_EQ(TextOf(&panel, QStringLiteral("lblConsolePhonesTeam(2)")),
              QStringLiteral("チームC 1台: 不安定 90ms"));
    const auto* code = panel.findChild<screens::QrCodeView*>(QStringLiteral("qrConsoleJoinCode"));
    ASSERT_NE(code, nullptr);
    std::string why;
    const QImage shot = panel.grab().toImage();
    EXPECT_TRUE(ShowsQrCode(shot, QRect(code->mapTo(&panel, QPoint()), code->size()), address, why))
        << why;
    // The phones could not be turned on: the console says why, in red.
    const QString problem = QStringLiteral(
        "ポート 8040〜8059 がどれもほかのプログラムに使われて"
        "いるため、スマホの受付を始められません。");
    panel.ShowPhones(false, QString(), problem, {});
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("consolePhones"))->isHidden());
    EXPECT_EQ(TextOf(&panel, QStringLiteral("lblConsolePhonesAddress")),
              QStringLiteral("切（P で入れる）"));
    QLabel* said = panel.findChild<QLabel*>(QStringLiteral("lblConsolePhonesProblem"));
    EXPECT_EQ(said->text(), problem);
    int red = 0;
    const QImage ink = said->grab().toImage();
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const QColor pixel = ink.pixelColor(x, y);
            red += pixel.red() > 160 && pixel.green() < 110 && pixel.blue() < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20) << "in red";
    panel.ShowPhones(false, QString(), QString(), {});
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("consolePhones"))->isHidden())
        << "off, the keys show again";
}

struct StampCase {
    const char* name;
    // Key events in order: the event's time, and when it was handled on the game clock.
    std::vector<std::pair<quint64, qint64>> keys;
    std::vector<qint64> stamps;
};

class KeyStamps : public ::testing::TestWithParam<StampCase> {};

TEST_P(KeyStamps, PutEachKeyOnTheGameClockWhenItWasPressed) {
    screens::KeyStamps stamps;
    std::vector<qint64> got;
    for (const auto& [eventMs, handledMs] : GetParam().keys) {
        got.push_back(stamps.Stamp(eventMs, handledMs));
    }
    EXPECT_EQ(got, GetParam().stamps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStamps,
    ::testing::Values(
        StampCase{"WithoutAnEventTimeWhenHandled", {{0, 700}, {0, 900}}, {700, 900}},
        StampCase{"TheFirstKeyWhenHandled", {{1'000, 50'000}}, {50'000}},
        // The second key was handled 200 ms after it was pressed.
        StampCase{"AKeyHandledLateCountsFromItsPress",
                  {{1'000, 50'000}, {2'000, 51'200}},
                  {50'000, 51'000}},
        // A key handled sooner than any before tightens the offset for the next ones.
        StampCase{"TheSoonestHandlingSetsTheOffset",
                  {{1'000, 50'030}, {2'000, 51'000}, {3'000, 52'010}},
                  {50'030, 51'000, 52'000}},
        StampCase{"NeverEarlierThanTheLongestDelay",
                  {{1'000, 50'000}, {2'000, 53'000}},
                  {50'000, 53'000 - screens::KeyStamps::MostDelayMs}},
        // The window system's clock started again from 0: the old offset is dropped.
        StampCase{"TheEventClocksNewBase", {{90'000, 50'000}, {10, 60'000}}, {50'000, 60'000}}),
    CaseName<StampCase>);

struct TeamKeyCase {
    const char* name;
    QKeyCombination key;
    int16_t team;
};

class BuzzerKeyMap : public ::testing::TestWithParam<TeamKeyCase> {};

// F5 taught for C, Shift+Z for A; the defaults always work besides.
TEST_P(BuzzerKeyMap, FindsTheTeamOfAKey) {
    screens::BuzzerKeys keys;
    keys.Teach(2, QKeyCombination(Qt::Key_F5));
    keys.Teach(0, QKeyCombination(Qt::ShiftModifier, Qt::Key_Z));
    EXPECT_EQ(keys.TeamOf(GetParam().key), GetParam().team);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BuzzerKeyMap,
    ::testing::Values(
        TeamKeyCase{"LetterB", QKeyCombination(Qt::Key_B), 1},
        TeamKeyCase{"Digit4", QKeyCombination(Qt::Key_4), 3},
        TeamKeyCase{"KeypadDigit1", QKeyCombination(Qt::KeypadModifier, Qt::Key_1), 0},
        TeamKeyCase{"LetterE", QKeyCombination(Qt::Key_E), NoTeam},
        TeamKeyCase{"ShiftA", QKeyCombination(Qt::ShiftModifier, Qt::Key_A), NoTeam},
        TeamKeyCase{"ControlB", QKeyCombination(Qt::ControlModifier, Qt::Key_B), NoTeam},
        TeamKeyCase{"TaughtF5", QKeyCombination(Qt::Key_F5), 2},
        TeamKeyCase{"TaughtShiftZ", QKeyCombination(Qt::ShiftModifier, Qt::Key_Z), 0},
        TeamKeyCase{"ZWithoutShift", QKeyCombination(Qt::Key_Z), NoTeam}),
    CaseName<TeamKeyCase>);

TEST(BuzzerKeys, AKeyTaughtAgainMovesToItsNewTeamAndRepeatsBuzzForNobody) {
    screens::BuzzerKeys keys;
    keys.Teach(1, QKeyCombination(Qt::Key_F5));
    keys.Teach(3, QKeyCombination(Qt::Key_F5));
    EXPECT_EQ(keys.TeamOf(QKeyCombination(Qt::Key_F5)), 3);
    EXPECT_EQ(keys.Taught(1), std::nullopt);
    keys.Teach(2, QKeyCombination(Qt::Key_Shift));
    EXPECT_EQ(keys.Taught(2), std::nullopt) << "a modifier alone is no buzzer's key";
    const QKeyEvent held(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    EXPECT_EQ(keys.TeamOf(held), NoTeam);
}

struct LinkCase {
    const char* name;
    screens::PhoneOnDesk phone;
    const char* words;
};

class LinkWords : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkWords, NameALinkPlainly) {
    EXPECT_EQ(screens::LinkInWords(GetParam().phone).toStdString(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkWords,
    ::testing::Values(LinkCase{"Good", {1, 0, true, 12, 8, 3}, "良好 12ms"},
                      LinkCase{"Fair", {1, 0, true, 80, 40, 10}, "普通 80ms"},
                      LinkCase{"Slow", {1, 0, true, 200, 100, 10}, "遅い 200ms"},
                      LinkCase{"Unsteady", {1, 0, true, 30, 15, 120}, "不安定 30ms"},
                      LinkCase{"NotYetMeasured", {1, 0, true, -1, 0, 0}, "測定中"},
                      LinkCase{"Away", {1, 0, false, 12, 8, 3}, "切断中"}),
    CaseName<LinkCase>);

// What the phones show when the game stands so; a finished team has nothing to press.
TEST(TeamsOnPhones, FollowTheGame) {
    GameState state;
    state.teams[2].teamRest = 1;
    state.teams[3].finishOrder = 1;
    screens::PhonesOfTeams idle = screens::TeamsOnPhones(state, {});
    EXPECT_EQ(idle[0].shows, PhoneShows::Open);
    EXPECT_EQ(idle[2].shows, PhoneShows::Resting);
    EXPECT_EQ(idle[3].shows, PhoneShows::Closed);
    state.curTeam = 1;
    BuzzRecord buzzes{.question = 1, .first = 0, .later = {{0, 30}, {0, 60}}};
    const screens::PhonesOfTeams chosen = screens::TeamsOnPhones(state, buzzes);
    EXPECT_EQ(chosen[1].shows, PhoneShows::First) << "the team selected, by a click here";
    EXPECT_EQ(chosen[0], (screens::TeamOnPhones{PhoneShows::Late, 1, 30})) << "its first press";
    EXPECT_EQ(chosen[2].shows, PhoneShows::Resting);
}

}  // namespace
}  // namespace zentorra::testing
