// What the room hears: every moment of the game played through the real windows with the sounds
// recorded, the mute key and the settings kept between runs, the beep that every message sounds,
// and a machine without an audio output.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSettings>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "soundmodule/EffectSounds.h"
#include "start/CommandLine.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {
namespace {

using screens::Sound;

// The settings file of the game, as a quiz master may edit it by hand.
void StoreSetting(const QString& key, const QVariant& value) {
    QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra")).setValue(key, value);
}

void ClearSoundSettings() {
    QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra"))
        .remove(QStringLiteral("sound"));
}
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Loads the sounds and waits until each file has been read. Qt Multimedia reads them on a thread
// of its own, and sounds dropped while it still reads leave that reader's objects behind at the
// end of the program, which the leak checker then reports.
void LoadAndWait(screens::EffectSounds& sounds) {
    sounds.Load();
    if (!sounds.Loaded()) {
        return;
    }
    for (int i = 0; i < screens::SoundCount; ++i) {
        const QSoundEffect* effect = sounds.Effect(static_cast<Sound>(i));
        EXPECT_TRUE(
            QTest::qWaitFor([effect] { return effect->status() != QSoundEffect::Loading; }, 10000))
            << SoundName(static_cast<Sound>(i));
    }
}

// Collects the messages that Qt writes while it is installed.
class MessageCatcher {
  public:
    MessageCatcher() { previous_ = qInstallMessageHandler(&MessageCatcher::Catch); }
    ~MessageCatcher() { qInstallMessageHandler(previous_); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

  private:
    static void Catch(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                      const QString& text) {
        Messages().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

// Snack stop on 19, junction on 20, card point on 30, service area on 40, last interchange on
// 110, goal on 120.
class GameSounds : public BoardFixture {
  public:
    // What the rows of the table below play with.
    using BoardFixture::Answer;
    using BoardFixture::board;
    using BoardFixture::DrawCardAt;
    using BoardFixture::PressOk;
    using BoardFixture::RollWith;
    using BoardFixture::state;
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(board->windowHandle(), key, modifiers);
    }
    void Place(int team, int stop) { state.teams[team].teamPos = static_cast<int16_t>(stop); }

  protected:
    void SetUp() override {
        SetCourse(state, {{19, StopKind::ServiceArea},
                          {20, StopKind::Junction},
                          {30, StopKind::CardPoint},
                          {40, StopKind::ServiceArea},
                          {110, StopKind::FinalIC}});
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
};

// The sounds of a roll whose die spins until STOP.
std::vector<std::string> SpunDie() {
    return {"StartLoop(dice_tick)", "StopLoop(dice_tick)", "Play(dice_stop)"};
}

std::vector<std::string> Steps(int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), "Play(step)");
}

std::vector<std::string> Heard(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct SoundCase {
    std::string name;
    // Plays the moment on the idle board, answering the windows it opens.
    std::function<void(GameSounds&)> play;
    std::vector<std::string> heard;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class EverySound : public GameSounds, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(EverySound, IsAskedForAtItsMoment) {
    GetParam().play(*this);
    EXPECT_THAT(sounds.log, ElementsAreArray(GetParam().heard));
}

// Team `team` on `stop` answers correctly and takes the face that `draw` gives; its bus moves.
std::function<void(GameSounds&)> RollFrom(int team, int stop, double draw) {
    return [=](GameSounds& t) {
        t.Place(team, stop);
        ModalDriver driver;
        driver.Then(t.RollWith(draw)).Then(t.PressOk());
        t.Answer(team);
    };
}

// Faces: 0.25 gives 3, 0.45 gives 5, 0.55 gives 6, 0.95 gives 10 of a die of ten.
const SoundCase SoundCases[] = {
    {"TeamAByItsButton",
     [](GameSounds& t) { Click(t.board.get(), "cmdPush(0)"); },
     {"Play(buzz_a)"}},
    {"TeamBByItsLetterKey", [](GameSounds& t) { t.Press(Qt::Key_B); }, {"Play(buzz_b)"}},
    {"TeamCByItsKeypadKey",
     [](GameSounds& t) { t.Press(Qt::Key_3, Qt::KeypadModifier); },
     {"Play(buzz_c)"}},
    {"TeamDByItsDigitKey", [](GameSounds& t) { t.Press(Qt::Key_4); }, {"Play(buzz_d)"}},
    {"KeyOfADisabledTeamIsSilent",
     [](GameSounds& t) {
         t.board->SetEnabled(PushButton(1), false);
         t.Press(Qt::Key_B);
     },
     {}},
    {"WrongAnswer",
     [](GameSounds& t) {
         t.Press(Qt::Key_A);
         t.Press(Qt::Key_Backspace);
     },
     {"Play(buzz_a)", "Play(wrong)"}},
    {"RollStepsOncePerStop",
     [](GameSounds& t) {
         ModalDriver driver;
         driver.Then(t.RollWith(0.25));
         t.Answer(0);
     },
     Heard({{"Play(buzz_a)"}, SpunDie(), Steps(3)})},
    {"AbandonedRollEndsTheTickLoop",
     [](GameSounds& t) {
         ModalDriver driver;
         driver.Then([](QWidget* window) { window->close(); });
         t.Answer(2);
     },
     {"Play(buzz_c)", "StartLoop(dice_tick)", "StopLoop(dice_tick)"}},
    {"TurtleDieOpensStoppedWithoutTicking",
     [](GameSounds& t) {
         t.state.teams[1].teamStatus = DiceStatus::Turtle;
         ModalDriver driver;
         driver.Then(
             [](QWidget* window) { qobject_cast<screens::frmDice*>(window)->StopClicked(); });
         t.Answer(1);
     },
     {"Play(buzz_b)", "Play(dice_stop)", "Play(step)"}},
    {"CardsShuffleUntilStopReveals",
     [](GameSounds& t) {
         t.Place(0, 25);
         ModalDriver driver;
         driver.Then(t.RollWith(0.45)).Then(t.PressOk()).Then(t.DrawCardAt(0.0));
         t.Answer(0);
     },
     Heard({{"Play(buzz_a)"},
            SpunDie(),
            Steps(5),
            {"Play(card_point)", "StartLoop(card_shuffle)", "StopLoop(card_shuffle)",
             "Play(card_reveal)"}})},
    {"JunctionStopsTheBus", RollFrom(0, 14, 0.95),
     Heard({{"Play(buzz_a)"}, SpunDie(), Steps(6), {"Play(junction)"}})},
    {"ExactJunctionGivesTheBonusRoll",
     [](GameSounds& t) {
         t.Place(1, 14);
         ModalDriver driver;
         driver.Then(t.RollWith(0.55)).Then(t.PressOk()).Then(t.PressOk()).Then(t.RollWith(0.25));
         t.Answer(1);
     },
     Heard({{"Play(buzz_b)"},
            SpunDie(),
            Steps(6),
            {"Play(junction)", "Play(just_bonus)"},
            SpunDie(),
            Steps(3)})},
    {"ServiceArea", RollFrom(2, 35, 0.45),
     Heard({{"Play(buzz_c)"}, SpunDie(), Steps(5), {"Play(service_area)"}})},
    {"SnackBreak", RollFrom(3, 14, 0.45),
     Heard({{"Play(buzz_d)"}, SpunDie(), Steps(5), {"Play(snack_break)"}})},
    {"LastInterchange", RollFrom(0, 105, 0.45),
     Heard({{"Play(buzz_a)"}, SpunDie(), Steps(5), {"Play(final_ic)"}})},
    {"GoalFanfare", RollFrom(1, 117, 0.95),
     Heard({{"Play(buzz_b)"}, SpunDie(), Steps(3), {"Play(goal)"}})},
    {"SetEndAfterThru",
     [](GameSounds& t) {
         t.state.questionCount = 9;
         ModalDriver driver;
         driver.Then(t.PressOk());
         t.Press(Qt::Key_T);
     },
     {"Play(set_end)"}},
    {"WrongAnswerThatEndsASet",
     [](GameSounds& t) {
         t.state.questionCount = 19;
         ModalDriver driver;
         driver.Then(t.PressOk());
         t.Press(Qt::Key_D);
         t.Press(Qt::Key_Backspace);
     },
     {"Play(buzz_d)", "Play(wrong)", "Play(set_end)"}},
};

INSTANTIATE_TEST_SUITE_P(Moments, EverySound, ::testing::ValuesIn(SoundCases), CaseName<SoundCase>);

// The message's own sound goes with the system beep and never stands in for it.
TEST_F(GameSounds, MessageBeepsWhetherItsOwnSoundIsHeardOrNot) {
    EXPECT_TRUE(SetEndBeeps(state, board.get(), messageBoxes));
    EXPECT_THAT(sounds.log, ElementsAreArray({"Play(set_end)"}));
    sounds.audible = false;
    EXPECT_TRUE(SetEndBeeps(state, board.get(), messageBoxes));
}

TEST_F(GameSounds, MKeyTogglesTheMuteOnTheBoardOnly) {
    Press(Qt::Key_M);
    EXPECT_THAT(sounds.log, ElementsAreArray({"ToggleMute"}));
    sounds.log.clear();
    ModalDriver driver;
    driver.Then([this](QWidget* window) {
        QTest::keyClick(board->windowHandle(), Qt::Key_M);
        window->close();
    });
    Press(Qt::Key_A);
    Press(Qt::Key_Return);
    EXPECT_THAT(sounds.log, ::testing::Not(::testing::Contains("ToggleMute")));
}

// The settings of the sounds start afresh in every test.
class SoundSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearSoundSettings(); }
    void TearDown() override { ClearSoundSettings(); }
};

TEST_F(SoundSettingsTest, MuteAndVolumeAreKeptForTheNextRun) {
    {
        screens::EffectSounds first(true);
        EXPECT_FALSE(first.Muted());
        EXPECT_DOUBLE_EQ(first.Volume(), 1.0);
        first.ToggleMute();
        first.SetVolume(0.4);
    }
    {
        screens::EffectSounds second(true);
        EXPECT_TRUE(second.Muted());
        EXPECT_DOUBLE_EQ(second.Volume(), 0.4);
        second.ToggleMute();
    }
    EXPECT_FALSE(screens::EffectSounds(true).Muted());
}

TEST_F(SoundSettingsTest, VolumeStaysBetweenSilentAndFull) {
    struct Case {
        QVariant stored;
        double volume;
    };
    for (const Case& c : {Case{1.7, 1.0}, Case{-3, 0.0}, Case{0.25, 0.25},
                          Case{QStringLiteral("loud"), 1.0}, Case{QStringLiteral("nan"), 1.0}}) {
        StoreSetting(QStringLiteral("sound/volume"), c.stored);
        EXPECT_DOUBLE_EQ(screens::EffectSounds(true).Volume(), c.volume)
            << c.stored.toString().toStdString();
    }
    screens::EffectSounds sounds(true);
    sounds.SetVolume(2.5);
    EXPECT_DOUBLE_EQ(screens::EffectSounds(true).Volume(), 1.0);
}

// The board on the program's own sounds, from settings that start afresh.
class ProgramSounds : public BoardFixture {
  protected:
    void SetUp() override {
        ClearSoundSettings();
        program.emplace(true);
        boardSounds = &*program;
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void TearDown() override { ClearSoundSettings(); }
    std::optional<screens::EffectSounds> program;
};

struct BeepCase {
    std::string name;
    bool wanted;
    double volume;
    bool muteByM;
    bool audible;
};

void PrintTo(const BeepCase& c, std::ostream* os) {
    *os << c.name;
}

// The board on the program's own sounds, loaded even without an audio output so that they count
// as heard.
class BeepOrOwnSound : public BoardFixture, public ::testing::WithParamInterface<BeepCase> {
  protected:
    void SetUp() override {
        ClearSoundSettings();
        // Barely audible on a developer's speakers.
        StoreSetting(QStringLiteral("sound/volume"), GetParam().volume);
        program.emplace(GetParam().wanted, screens::EffectSounds::WithoutOutput::LoadAnyway);
        LoadAndWait(*program);
        boardSounds = &*program;
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    void TearDown() override { ClearSoundSettings(); }
    std::optional<screens::EffectSounds> program;
    MessageCatcher quiet;  // Qt Multimedia reports the missing audio output at every sound
};

// With the sounds on, muted by M, turned down to nothing, or started with --no-sound, the message
// dialog sounds the system beep.
TEST_P(BeepOrOwnSound, MessageBeepsWithOrWithoutItsOwnSound) {
    if (GetParam().muteByM) {
        QTest::keyClick(board->windowHandle(), Qt::Key_M);
    }
    EXPECT_EQ(program->Audible(), GetParam().audible);
    EXPECT_TRUE(SetEndBeeps(state, board.get(), messageBoxes));
}

INSTANTIATE_TEST_SUITE_P(Sounds, BeepOrOwnSound,
                         ::testing::Values(BeepCase{"SoundsOn", true, 0.01, false, true},
                                           BeepCase{"MutedByM", true, 0.01, true, false},
                                           BeepCase{"VolumeZero", true, 0.0, false, false},
                                           BeepCase{"MutedAtVolumeZero", true, 0.0, true, false},
                                           BeepCase{"NoSoundOption", false, 0.01, false, false}),
                         CaseName<BeepCase>);

// Turned down to nothing while the game runs, the sounds are no longer heard; turned up again,
// they are.
TEST_F(SoundSettingsTest, VolumeZeroIsNotHeard) {
    MessageCatcher quiet;
    screens::EffectSounds sounds(true, screens::EffectSounds::WithoutOutput::LoadAnyway);
    LoadAndWait(sounds);
    ASSERT_TRUE(sounds.Audible());
    sounds.SetVolume(0.0);
    EXPECT_FALSE(sounds.Audible());
    sounds.SetVolume(0.5);
    EXPECT_TRUE(sounds.Audible());
}

TEST_F(ProgramSounds, MKeyOnTheBoardMutesTheNextRunToo) {
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    EXPECT_TRUE(screens::EffectSounds(true).Muted());
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    EXPECT_FALSE(screens::EffectSounds(true).Muted());
}

// The volume keys on the board turn the program's own sounds down and up by a tenth, no further
// than silent and full, and the next run starts at the volume left.
TEST_F(ProgramSounds, VolumeKeysStepTheVolumeAndKeepIt) {
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(board->windowHandle(), key, Qt::ControlModifier);
    };
    press(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(program->Volume(), 1.0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_NEAR(program->Volume(), 0.8, 1e-9);
    EXPECT_NEAR(screens::EffectSounds(true).Volume(), 0.8, 1e-9);
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Down);
    }
    EXPECT_DOUBLE_EQ(program->Volume(), 0.0);
    press(Qt::Key_Up);
    EXPECT_NEAR(screens::EffectSounds(true).Volume(), 0.1, 1e-9);
}

struct VolumeStepCase {
    const char* name;
    double from;
    int steps;
    double to;
};

void PrintTo(const VolumeStepCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeSteps : public ::testing::TestWithParam<VolumeStepCase> {};

TEST_P(VolumeSteps, GoByTenthsWithinSilentAndFull) {
    const VolumeStepCase& c = GetParam();
    EXPECT_NEAR(screens::SteppedVolume({false, false, c.from}, c.steps), c.to, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumeSteps,
    ::testing::Values(VolumeStepCase{"DownFromFull", 1.0, -1, 0.9},
                      VolumeStepCase{"UpAtFull", 1.0, 1, 1.0},
                      VolumeStepCase{"DownAtSilent", 0.0, -1, 0.0},
                      VolumeStepCase{"UpFromSilent", 0.0, 1, 0.1},
                      // 0.7 is no exact multiple of a tenth in binary: still one step.
                      VolumeStepCase{"DownFromSevenTenths", 0.7, -1, 0.6},
                      VolumeStepCase{"UpFromSevenTenths", 0.7, 1, 0.8},
                      // Set by hand between two steps: the next step in the key's direction.
                      VolumeStepCase{"UpFromBetweenSteps", 0.55, 1, 0.6},
                      VolumeStepCase{"DownFromBetweenSteps", 0.55, -1, 0.5}),
    CaseName<VolumeStepCase>);

TEST(GameOptions, NoSoundSwitchesTheSoundsOff) {
    EXPECT_FALSE(screens::ReadCommandLine({QStringLiteral("zentorra")}).options.noSound);
    const screens::CommandLine line =
        screens::ReadCommandLine({QStringLiteral("zentorra"), QStringLiteral("--no-sound")});
    EXPECT_FALSE(line.exitStatus.has_value());
    EXPECT_TRUE(line.options.noSound);
}

// Sounds switched off by --no-sound or by the setting load nothing and are never audible,
// whether or not the machine has an audio output: the message dialog then beeps, and the mute
// key leaves the kept mute alone.
TEST_F(SoundSettingsTest, SoundsSwitchedOffLoadNothing) {
    struct Case {
        const char* name;
        bool wanted;
        bool enabledSetting;
    };
    for (const Case& c : {Case{"--no-sound", false, true}, Case{"setting", true, false}}) {
        StoreSetting(QStringLiteral("sound/enabled"), c.enabledSetting);
        screens::EffectSounds sounds(c.wanted, screens::EffectSounds::WithoutOutput::LoadAnyway);
        sounds.Load();
        EXPECT_FALSE(sounds.Loaded()) << c.name;
        EXPECT_FALSE(sounds.Audible()) << c.name;
        EXPECT_EQ(sounds.Effect(Sound::Goal), nullptr) << c.name;
        // M in such a run has nothing to mute: it must not silence the next run unseen.
        sounds.ToggleMute();
        EXPECT_FALSE(sounds.Muted()) << c.name;
        EXPECT_FALSE(screens::LoadSoundSettings().muted) << c.name;
        // Nor do the volume keys turn the next run down.
        sounds.SetVolume(0.3);
        EXPECT_DOUBLE_EQ(screens::LoadSoundSettings().volume, 1.0) << c.name;
        EXPECT_TRUE(sounds.Level().off) << c.name;
    }
}

// Every sound file is one that Qt Multimedia decodes.
TEST_F(SoundSettingsTest, EveryEffectLoadsFromTheResources) {
    screens::EffectSounds sounds(true, screens::EffectSounds::WithoutOutput::LoadAnyway);
    LoadAndWait(sounds);
    ASSERT_TRUE(sounds.Loaded());
    for (int i = 0; i < screens::SoundCount; ++i) {
        const QSoundEffect* effect = sounds.Effect(static_cast<Sound>(i));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->status(), QSoundEffect::Ready) << SoundName(static_cast<Sound>(i));
    }
}

// The steps of a roll are asked for all at once; they are heard one after the other, and a long
// move does not go on stepping long after the bus has arrived.
TEST_F(SoundSettingsTest, StepsAskedTogetherFollowOneAnother) {
    MessageCatcher quiet;  // Qt Multimedia reports the missing audio output at every sound
    StoreSetting(QStringLiteral("sound/volume"), 0.01);  // heard, barely
    screens::EffectSounds sounds(true, screens::EffectSounds::WithoutOutput::LoadAnyway);
    LoadAndWait(sounds);
    for (int step = 0; step < 5; ++step) {
        sounds.Play(Sound::Step);
    }
    EXPECT_EQ(sounds.StepsWaiting(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&sounds] { return sounds.StepsWaiting() == 0; }, 5000));
    for (int step = 0; step < 40; ++step) {
        sounds.Play(Sound::Step);
    }
    EXPECT_EQ(sounds.StepsWaiting(), 12);
    sounds.Play(Sound::Goal);
    EXPECT_EQ(sounds.StepsWaiting(), 12) << "other sounds do not wait for the steps";
}

// On a machine without an audio output the game goes on silently: nothing is loaded, nothing is
// audible, and playing writes no message however often it is asked.
TEST_F(SoundSettingsTest, NoAudioOutputIsSilentAndQuiet) {
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        GTEST_SKIP() << "this machine has an audio output";
    }
    screens::EffectSounds sounds(true);
    sounds.Load();
    EXPECT_FALSE(sounds.Loaded());
    EXPECT_FALSE(sounds.Audible());
    MessageCatcher catcher;
    MessageCatcher::Messages().clear();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < screens::SoundCount; ++i) {
            sounds.Play(static_cast<Sound>(i));
            sounds.StartLoop(static_cast<Sound>(i));
            sounds.StopLoop(static_cast<Sound>(i));
        }
        sounds.ToggleMute();
    }
    QTest::qWait(200);
    EXPECT_THAT(MessageCatcher::Messages(), IsEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace zentorra::testing
