// The game's command line, tried on the built program itself. --help and --version, and a
// mistyped option, must answer without a display: the program is started with none at all, so
// that a window system asked for would end it with a failure of its own.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "TestCourse.h"

namespace zentorra::testing {
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

Outcome RunGame(const QStringList& arguments) {
    const QTemporaryDir folder;  // no data files: a game that started would stop at once
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder.path());
    game.start(QStringLiteral(ZENTORRA_GAME), arguments);
    Outcome run;
    if (!game.waitForFinished(20000)) {
        game.kill();
        game.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = QString::fromLocal8Bit(game.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(game.readAllStandardError());
    return run;
}

struct LineCase {
    const char* name;
    QStringList arguments;
    int status;
    // Expected in standard output for status 0, in standard error otherwise; the other stream
    // stays empty.
    std::vector<std::string> says;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, AnswersWithoutAWindow) {
    const LineCase& line = GetParam();
    const Outcome run = RunGame(line.arguments);
    EXPECT_EQ(run.status, line.status) << run.err.toStdString();
    const QString& said = line.status == 0 ? run.out : run.err;
    const QString& silent = line.status == 0 ? run.err : run.out;
    for (const std::string& text : line.says) {
        EXPECT_THAT(said.toStdString(), ::testing::HasSubstr(text));
    }
    EXPECT_EQ(silent, QString());
}

const std::vector<std::string> HelpTexts = {
    "Usage: zentorra [options]\n",
    "-h, --help",
    "-v, --version",
    "icdata.csv",
    "F1",
    "Exit status:\n  0  the board was closed\n  1  the game could not start"};

INSTANTIATE_TEST_SUITE_P(
    Game, CommandLine,
    ::testing::Values(LineCase{"Help", {QStringLiteral("--help")}, 0, HelpTexts},
                      LineCase{"ShortHelp", {QStringLiteral("-h")}, 0, HelpTexts},
                      LineCase{"Version",
                               {QStringLiteral("--version")},
                               0,
                               {"Zentorra " ZENTORRA_PROJECT_VERSION "\n"}},
                      LineCase{"HelpBeforeVersion",
                               {QStringLiteral("--version"), QStringLiteral("--help")},
                               0,
                               {"Usage: zentorra"}},
                      LineCase{"QtsOwnOptionIsLeftToQt",
                               {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                QStringLiteral("--version")},
                               0,
                               {"Zentorra " ZENTORRA_PROJECT_VERSION}},
                      LineCase{"UnknownOption",
                               {QStringLiteral("--no-such-option")},
                               2,
                               {"zentorra: Unknown option 'no-such-option'.", "zentorra --help"}},
                      LineCase{"UnknownOptionBeforeHelp",
                               {QStringLiteral("--colour"), QStringLiteral("--help")},
                               2,
                               {"'colour'"}},
                      LineCase{"StrayArgument",
                               {QStringLiteral("icdata.csv")},
                               2,
                               {"zentorra: unexpected argument 'icdata.csv'."}},
                      LineCase{
                          "QtOptionWithoutItsValue", {QStringLiteral("-style")}, 2, {"'-style'"}}),
    CaseName<LineCase>);

// The version printed is the project's own, exactly: a man page is made from this line.
TEST(CommandLineVersion, IsOneLineWithTheProjectsVersion) {
    EXPECT_EQ(RunGame({QStringLiteral("-v")}).out,
              QStringLiteral("Zentorra " ZENTORRA_PROJECT_VERSION "\n"));
}

// Docks and task bars find the window's menu entry, and its icon, by the entry's id.
TEST(ApplicationIdentity, NamesTheInstalledDesktopEntryAndTheProjectsVersion) {
    screens::SetApplicationIdentity();
    const QString entry = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    EXPECT_TRUE(QDir(QStringLiteral(ZENTORRA_PACKAGING_DIR)).exists(entry)) << entry.toStdString();
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(ZENTORRA_PROJECT_VERSION));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zentorra"));
}

}  // namespace
}  // namespace zentorra::testing
