// The audience's stage as the quiz master left it: switched on or off and its screen, kept
// between runs, and the choice of this run made from the saved one and the command line.
#include <QSettings>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "TestCourse.h"
#include "start/CommandLine.h"
#include "start/Settings.h"

namespace zentorra::testing {
namespace {

QSettings GameSettings() {
    return QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra"));
}

// Every test starts from no saved settings and leaves none behind.
class StageSettings : public ::testing::Test {
  protected:
    void SetUp() override { GameSettings().clear(); }
    void TearDown() override { GameSettings().clear(); }
};

TEST_F(StageSettings, NothingSavedGivesTheStageOnTheDefaultScreen) {
    const screens::StageSettings stage = screens::LoadStageSettings();
    EXPECT_TRUE(stage.enabled);
    EXPECT_EQ(stage.screen, QString());
}

// What was saved is what the next run reads, kept in the group [stage] of the game's file.
TEST_F(StageSettings, SavedChoiceIsReadBackInTheStageGroup) {
    for (const screens::StageSettings& saved :
         {screens::StageSettings{false, QStringLiteral("HDMI-1")},
          screens::StageSettings{true, QStringLiteral("2")},
          screens::StageSettings{true, QStringLiteral("プロジェクター, 左")},
          screens::StageSettings{true, QString()}}) {
        screens::SaveStageSettings(saved);
        const screens::StageSettings read = screens::LoadStageSettings();
        EXPECT_EQ(read.enabled, saved.enabled) << saved.screen.toStdString();
        EXPECT_EQ(read.screen.toStdString(), saved.screen.toStdString());
    }
    screens::SaveStageSettings({false, QStringLiteral("DP-2")});
    QSettings settings = GameSettings();
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("stage/enabled")).toString(), QStringLiteral("false"));
    EXPECT_EQ(settings.value(QStringLiteral("stage/screen")).toString(), QStringLiteral("DP-2"));
}

// A settings file edited by hand: a word that is neither true nor false keeps the stage on, and
// a screen that names none gives the default choice, so that a stray word neither hides the
// game from the room nor sends the stage to a screen nobody chose.
struct EditedStageCase {
    const char* name;
    const char* key;
    QVariant stored;
    bool enabled;
    const char* screen;
};

class EditedStage : public StageSettings, public ::testing::WithParamInterface<EditedStageCase> {};

TEST_P(EditedStage, IsReadOnlyWhenItMeansSomething) {
    GameSettings().setValue(QString::fromLatin1(GetParam().key), GetParam().stored);
    const screens::StageSettings stage = screens::LoadStageSettings();
    EXPECT_EQ(stage.enabled, GetParam().enabled);
    EXPECT_EQ(stage.screen.toStdString(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EditedStage,
    ::testing::Values(
        EditedStageCase{"EnabledJunk", "stage/enabled", QStringLiteral("nope"), true, ""},
        EditedStageCase{"EnabledNo", "stage/enabled", QStringLiteral("no"), true, ""},
        EditedStageCase{"EnabledFalse", "stage/enabled", QStringLiteral("False"), false, ""},
        EditedStageCase{"EnabledZero", "stage/enabled", QStringLiteral("0"), false, ""},
        EditedStageCase{"EnabledOne", "stage/enabled", QStringLiteral(" 1 "), true, ""},
        EditedStageCase{"ScreenNumber", "stage/screen", QStringLiteral("3"), true, "3"},
        EditedStageCase{"ScreenName", "stage/screen", QStringLiteral(" HDMI-1 "), true, "HDMI-1"},
        EditedStageCase{"ScreenZero", "stage/screen", QStringLiteral("0"), true, ""},
        EditedStageCase{"ScreenNegative", "stage/screen", QStringLiteral("-1"), true, ""},
        EditedStageCase{"ScreenAuto", "stage/screen", QStringLiteral("auto"), true, ""},
        EditedStageCase{"ScreenBlank", "stage/screen", QStringLiteral("  "), true, ""},
        EditedStageCase{"ScreenList", "stage/screen",
                        QStringList{QStringLiteral("HDMI-1"), QStringLiteral("DP-2")}, true, ""}),
    CaseName<EditedStageCase>);

// The stage of this run, made from the saved choice and the command line; it is also what is
// saved for the next run.
struct ApplyCase {
    const char* name;
    screens::GameOptions options;
    screens::StageSettings saved;
    screens::StageSettings applied;
};

class ApplyStageOptions : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyStageOptions, GivesTheStageOfThisRun) {
    const screens::StageSettings applied =
        screens::ApplyStageOptions(GetParam().options, GetParam().saved);
    EXPECT_EQ(applied.enabled, GetParam().applied.enabled);
    EXPECT_EQ(applied.screen.toStdString(), GetParam().applied.screen.toStdString());
}

screens::GameOptions OneScreen() {
    screens::GameOptions options;
    options.oneScreen = true;
    return options;
}

screens::GameOptions StageScreen(const char* screen) {
    screens::GameOptions options;
    options.stageScreen = QString::fromUtf8(screen);
    return options;
}

const screens::StageSettings OffOnHdmi{false, QStringLiteral("HDMI-1")};
const screens::StageSettings OnScreen2{true, QStringLiteral("2")};
const screens::StageSettings OnDefault{true, QString()};

INSTANTIATE_TEST_SUITE_P(
    Settings, ApplyStageOptions,
    ::testing::Values(
        ApplyCase{"NeitherKeepsTheSavedOn", {}, OnScreen2, OnScreen2},
        ApplyCase{"NeitherKeepsTheSavedOff", {}, OffOnHdmi, OffOnHdmi},
        ApplyCase{"OneScreenSwitchesOffAndKeepsTheScreen",
                  OneScreen(),
                  OnScreen2,
                  {false, QStringLiteral("2")}},
        ApplyCase{"OneScreenWhenAlreadyOff", OneScreen(), OffOnHdmi, OffOnHdmi},
        ApplyCase{"AutoSwitchesOnOnTheDefault", StageScreen("auto"), OffOnHdmi, OnDefault},
        ApplyCase{"AutoForgetsTheSavedScreen", StageScreen("auto"), OnScreen2, OnDefault},
        ApplyCase{
            "NameSwitchesOnOnIt", StageScreen("DP-2"), OffOnHdmi, {true, QStringLiteral("DP-2")}},
        ApplyCase{
            "NumberReplacesTheSaved", StageScreen("3"), OnScreen2, {true, QStringLiteral("3")}},
        ApplyCase{"NumberOnTheDefault", StageScreen("2"), OnDefault, OnScreen2}),
    CaseName<ApplyCase>);

// Runs one after the other, each reading its command line, applying it to what the last run
// saved and saving the result: a choice holds for the runs without options that follow.
TEST_F(StageSettings, ChoiceOfOneRunHoldsForTheNext) {
    const auto run = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("zentorra"));
        const screens::CommandLine line = screens::ReadCommandLine(arguments);
        EXPECT_FALSE(line.exitStatus.has_value()) << line.output.toStdString();
        const screens::StageSettings stage =
            screens::ApplyStageOptions(line.options, screens::LoadStageSettings());
        screens::SaveStageSettings(stage);
        return std::pair(stage.enabled, stage.screen.toStdString());
    };
    EXPECT_EQ(run({}), std::pair(true, std::string()));
    EXPECT_EQ(run({QStringLiteral("--one-screen")}), std::pair(false, std::string()));
    EXPECT_EQ(run({}), std::pair(false, std::string())) << "no stage on later runs";
    EXPECT_EQ(run({QStringLiteral("--stage-screen=HDMI-1")}),
              std::pair(true, std::string("HDMI-1")));
    EXPECT_EQ(run({}), std::pair(true, std::string("HDMI-1")));
    EXPECT_EQ(run({QStringLiteral("--one-screen")}), std::pair(false, std::string("HDMI-1")));
    EXPECT_EQ(run({QStringLiteral("--stage-screen=auto")}), std::pair(true, std::string()));
    EXPECT_EQ(run({}), std::pair(true, std::string()));
}

}  // namespace
}  // namespace zentorra::testing
