// The teams' phones and the taught buzzer keys as the quiz master left them, kept between runs,
// and the phones' options of the command line.
#include <QSettings>

#include <gtest/gtest.h>

#include "TestCourse.h"
#include "start/CommandLine.h"
#include "start/Settings.h"

namespace zentorra::testing {
namespace {

// Opens the settings store anew on each call. As a temporary it lasts until the end of the calling
// statement, and its destructor writes what is still pending. The two names must lead to the store
// the Load and Save functions use, or a value put in here would never reach them.
QSettings GameSettings() {
    return QSettings(QStringLiteral("Zentorra"), QStringLiteral("Zentorra"));
}

class PhoneSettings : public ::testing::Test {
  protected:
    // Cleared before as well as after: a value left by an aborted run would otherwise stand in for
    // the defaults that the tests expect.
    void SetUp() override { GameSettings().clear(); }
    void TearDown() override { GameSettings().clear(); }
};

// Nothing listens on the network unless the quiz master asked for it.
TEST_F(PhoneSettings, AreOffUntilTurnedOnAndKeepTheirPort) {
    EXPECT_FALSE(screens::LoadPhoneSettings().enabled);
    EXPECT_EQ(screens::LoadPhoneSettings().port, screens::DefaultPhonePort);
    // Both values differ from the defaults, so a save that did nothing would show in the checks
    // below.
    screens::SavePhoneSettings({true, 9100});
    EXPECT_TRUE(screens::LoadPhoneSettings().enabled);
    EXPECT_EQ(screens::LoadPhoneSettings().port, 9100);
}

// One value stored under one key. The other key stays absent, so its column holds the default: the
// Port row expects 9000 with the phones off.
struct EditedPhonesCase {
    const char* name;
    const char* key;
    QVariant stored;
    bool enabled;
    int port;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added
// here; TestWithParam would bring in a second Test base.
class EditedPhones : public PhoneSettings,
                     public ::testing::WithParamInterface<EditedPhonesCase> {};

// A value edited by hand that means nothing gives the default: the phones stay off, the port is
// the usual one.
TEST_P(EditedPhones, AreReadOnlyWhenTheyMeanSomething) {
    GameSettings().setValue(QString::fromLatin1(GetParam().key), GetParam().stored);
    const screens::PhoneSettings phones = screens::LoadPhoneSettings();
    EXPECT_EQ(phones.enabled, GetParam().enabled);
    EXPECT_EQ(phones.port, GetParam().port);
}

// A number must also be in range: 70000 lies above 65535, the highest port, and gives 8040. Blanks
// around a number do no harm, so " 9000 " is read as 9000.
INSTANTIATE_TEST_SUITE_P(
    Settings, EditedPhones,
    ::testing::Values(
        EditedPhonesCase{"On", "phones/enabled", QStringLiteral("true"), true, 8040},
        EditedPhonesCase{"StrayWord", "phones/enabled", QStringLiteral("ja"), false, 8040},
        EditedPhonesCase{"Port", "phones/port", QStringLiteral(" 9000 "), false, 9000},
        EditedPhonesCase{"PrivilegedPort", "phones/port", QStringLiteral("80"), false, 8040},
        EditedPhonesCase{"PortTooLarge", "phones/port", QStringLiteral("70000"), false, 8040},
        EditedPhonesCase{"PortNoNumber", "phones/port", QStringLiteral("http"), false, 8040}),
    CaseName<EditedPhonesCase>);

// The saved settings are passed in directly, so these rows neither read nor change the store.
struct PhoneOptionsCase {
    const char* name;
    screens::GameOptions options;
    screens::PhoneSettings saved;
    bool enabled;
    int port;
};

class ApplyPhoneOptions : public ::testing::TestWithParam<PhoneOptionsCase> {};

TEST_P(ApplyPhoneOptions, GiveThePhonesOfThisRun) {
    const screens::PhoneSettings run =
        screens::ApplyPhoneOptions(GetParam().options, GetParam().saved);
    EXPECT_EQ(run.enabled, GetParam().enabled);
    EXPECT_EQ(run.port, GetParam().port);
}

screens::GameOptions WithPhones(bool phones, const char* port) {
    screens::GameOptions options;
    options.phones = phones;
    options.phonesPort = QString::fromLatin1(port);
    return options;
}

// An option beats the saved choice, and what it leaves open comes from there: --phones alone keeps
// the saved 9000, while a port alone is enough to turn the phones on.
INSTANTIATE_TEST_SUITE_P(
    Options, ApplyPhoneOptions,
    ::testing::Values(
        PhoneOptionsCase{"NeitherKeepsTheSavedChoice", {}, {true, 9000}, true, 9000},
        PhoneOptionsCase{"PhonesTurnsThemOn", WithPhones(true, ""), {false, 9000}, true, 9000},
        PhoneOptionsCase{"PortTurnsThemOn", WithPhones(false, "9100"), {false, 8040}, true, 9100}),
    CaseName<PhoneOptionsCase>);

struct PhoneLineCase {
    const char* name;
    QStringList arguments;
    bool phones;
    const char* port;
    // Empty when the line is taken; otherwise words of the error.
    const char* error = "";
};

class PhoneLine : public ::testing::TestWithParam<PhoneLineCase> {};

TEST_P(PhoneLine, IsReadOrRefused) {
    const PhoneLineCase& row = GetParam();
    // The program's own path comes first, as in argv; the row's arguments follow it.
    const screens::CommandLine line = screens::ReadCommandLine(
        QStringList{QStringLiteral("/usr/games/zentorra")} + row.arguments);
    // A refused line ends here, so the phones and port columns of such a row are not compared.
    if (*row.error != '\0') {
        ASSERT_EQ(line.exitStatus, screens::ExitUsage);
        EXPECT_NE(line.output.indexOf(QString::fromUtf8(row.error)), -1)
            << line.output.toStdString();
        return;
    }
    // No exit status means the line was accepted and the options can be used.
    ASSERT_FALSE(line.exitStatus.has_value()) << line.output.toStdString();
    EXPECT_EQ(line.options.phones, row.phones);
    EXPECT_EQ(line.options.phonesPort.toStdString(), row.port);
}

// A port alone leaves phones false here, since reading only notes what was typed;
// ApplyPhoneOptions draws the conclusion. Unlike a stored port out of range, which quietly gives
// the default, one typed here is refused, and the error must repeat it. 65536 is the first number
// too large.
INSTANTIATE_TEST_SUITE_P(
    Game, PhoneLine,
    ::testing::Values(
        PhoneLineCase{"Neither", {}, false, ""},
        PhoneLineCase{"Phones", {QStringLiteral("--phones")}, true, ""},
        PhoneLineCase{"Port", {QStringLiteral("--phones-port=9000")}, false, "9000"},
        PhoneLineCase{"PortWithBlanks",
                      {QStringLiteral("--phones-port"), QStringLiteral(" 9001 ")},
                      false,
                      "9001"},
        PhoneLineCase{"PortEmpty", {QStringLiteral("--phones-port=")}, false, "", "--phones-port"},
        PhoneLineCase{"PortPrivileged", {QStringLiteral("--phones-port=80")}, false, "", "80"},
        PhoneLineCase{"PortTooLarge", {QStringLiteral("--phones-port=65536")}, false, "", "65536"},
        PhoneLineCase{"PortNegative", {QStringLiteral("--phones-port=-9000")}, false, "", "-9000"},
        PhoneLineCase{
            "PortNoNumber", {QStringLiteral("--phones-port=eighty")}, false, "", "eighty"}),
    CaseName<PhoneLineCase>);

// The key taught for each team is read back as taught; one that is no key is none.
TEST_F(PhoneSettings, TaughtBuzzerKeysAreKeptAndAGarbledOneIsNone) {
    // Zero stands for no taught key, so an empty store gives an array of zeros.
    EXPECT_EQ(screens::LoadBuzzerKeySettings().taught, (std::array<int, TeamCount>{}));
    screens::BuzzerKeySettings taught;
    taught.taught[1] = QKeyCombination(Qt::Key_F5).toCombined();
    // The modifier is packed into the same int as the key, so Shift+Z must come back as a
    // different value from Z alone.
    taught.taught[3] = QKeyCombination(Qt::ShiftModifier, Qt::Key_Z).toCombined();
    screens::SaveBuzzerKeySettings(taught);
    EXPECT_EQ(screens::LoadBuzzerKeySettings().taught, taught.taught);
    // Written past SaveBuzzerKeySettings, as an edit by hand would be. Teams A and C are indexes 0
    // and 2, which the save above left without a key.
    GameSettings().setValue(QStringLiteral("buzzers/teamAKey"), QStringLiteral("F5"));
    GameSettings().setValue(QStringLiteral("buzzers/teamCKey"),
                            QKeyCombination(Qt::Key_Shift).toCombined());
    const screens::BuzzerKeySettings read = screens::LoadBuzzerKeySettings();
    EXPECT_EQ(read.taught[0], 0) << "a word is no key";
    EXPECT_EQ(read.taught[2], 0) << "a modifier alone is no key";
    // Team B's F5 is in the store from the first save, so saving a zero has to remove that entry,
    // not just skip it.
    taught.taught[1] = 0;
    screens::SaveBuzzerKeySettings(taught);
    EXPECT_FALSE(GameSettings().contains(QStringLiteral("buzzers/teamBKey")))
        << "a key forgotten leaves no line";
}

}  // namespace
}  // namespace zentorra::testing
