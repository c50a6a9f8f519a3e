// The game killed outright at the moments a crash hurts most, and restored with Yes at the next
// start: the restored board must be the board that was on the screen. The game runs in a child
// process (this test program started again in its crash mode), plays its questions through the
// real windows, saves what the board shows and waits; the test kills it with SIGKILL and starts
// the board again in the same folder.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "CrashChild.h"
#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "files/Backup.h"
#include "files/FolderLock.h"
#include "windows/SpinningWindow.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const char* const ScenarioVariable = "ZENTORRA_CRASH_SCENARIO";
const char* const FolderVariable = "ZENTORRA_CRASH_FOLDER";
const char* const DumpVariable = "ZENTORRA_CRASH_DUMPS";

// Card points on 3 and 30, a junction on 20, a service area on 40, the goal on 120.
void CrashCourse(GameState& state) {
    SetCourse(state, {{3, StopKind::CardPoint},
                      {20, StopKind::Junction},
                      {30, StopKind::CardPoint},
                      {40, StopKind::ServiceArea}});
    SetEvenCards(state);
}

// What the audience sees of the board, as text: every label with its text, place and
// visibility, and every team button's enabled state. The result buttons are left out: a
// restored board is idle, whatever moment the crash came at.
std::vector<std::string> OnScreen(const screens::frmMain& board) {
    std::vector<std::string> seen;
    for (const QLabel* label : board.findChildren<QLabel*>()) {
        if (label->objectName().isEmpty() || label->window() != &board) {
            continue;  // a modal window open on the board is no part of it
        }
        seen.push_back(QStringLiteral("%1 \"%2\" at %3,%4 %5")
                           .arg(label->objectName(), label->text())
                           .arg(label->x())
                           .arg(label->y())
                           .arg(label->isVisibleTo(&board) ? QStringLiteral("shown")
                                                           : QStringLiteral("hidden"))
                           .toStdString());
    }
    for (int team = 0; team < TeamCount; ++team) {
        const auto* button = board.findChild<QPushButton*>(QStringLiteral("cmdPush(%1)").arg(team));
        seen.push_back(
            QStringLiteral("cmdPush(%1) %2")
                .arg(team)
                .arg(button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                .toStdString());
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

// The pixels of the board above its row of result buttons.
QImage BoardPixels(screens::frmMain& board) {
    if (QWidget* focus = board.focusWidget()) {
        focus->clearFocus();
    }
    const auto* thru = board.findChild<QPushButton*>(QStringLiteral("cmdThru"));
    const int bottom = thru->mapTo(&board, QPoint(0, 0)).y();
    return board.grab(QRect(0, 0, board.width(), bottom)).toImage();
}

// Plays questions on the real board, answering each window as it opens.
class Player {
  public:
    using Action = ModalDriver::Action;

    Player(screens::frmMain& board, SteadyRandom& random, std::function<void()> atTheMoment)
        : board_(board), random_(random), atTheMoment_(std::move(atTheMoment)) {}

    // Team answers correctly; windows are the actions for the windows that open, in order.
    void Correct(int team, const std::vector<Action>& windows) {
        ModalDriver driver;
        for (const Action& action : windows) {
            driver.Then(action);
        }
        Click(&board_, qPrintable(QStringLiteral("cmdPush(%1)").arg(team)));
        Click(&board_, "cmdOK");
    }
    void Wrong(int team) {
        Click(&board_, qPrintable(QStringLiteral("cmdPush(%1)").arg(team)));
        Click(&board_, "cmdNo");
    }
    void Thru() { Click(&board_, "cmdThru"); }

    // A spinning window stops on what the number r gives: the face or the card.
    Action Spin(double r) {
        return [this, r](QWidget* window) {
            auto* spinning = qobject_cast<screens::SpinningWindow*>(window);
            if (spinning == nullptr) {
                std::fprintf(stderr, "expected a spinning window, not %s\n",
                             qPrintable(window->windowTitle()));
                ::_exit(5);
            }
            random_.value = r;
            spinning->Tick();
            spinning->StopClicked();
            spinning->StopClicked();
        };
    }
    static Action Ok() {
        return [](QWidget* window) { Click(window, "cmdDlgOK"); };
    }
    // The moment of the crash while a window is open.
    Action Moment() {
        return [this](QWidget* /*window*/) { atTheMoment_(); };
    }
    void MomentNow() { atTheMoment_(); }

  private:
    screens::frmMain& board_;
    SteadyRandom& random_;
    std::function<void()> atTheMoment_;
};

struct CrashCase {
    const char* name;
    // The backup the game starts from, restored with Yes; empty for a new game.
    QByteArray startFrom;
    std::function<void(Player&)> play;
};

const std::vector<CrashCase>& CrashCases() {
    static const std::vector<CrashCase> cases = {
        // Killed while "ドライバー交代です" is on the screen: the tenth question, its roll and its
        // card are already in the file, with the statuses after the set end.
        {"DuringTheSetEndMessage",
         {},
         [](Player& p) {
             p.Correct(0, {p.Spin(0.95)});
             p.Correct(0, {p.Spin(0.95), Player::Ok(), Player::Ok(), p.Spin(0.95), Player::Ok(),
                           p.Spin(0.0)});
             p.Wrong(2);
             p.Correct(3, {p.Spin(0.35)});
             for (int question = 5; question <= 9; ++question) {
                 p.Thru();
             }
             p.Correct(1, {p.Spin(0.25), Player::Ok(), p.Spin(0.2), p.Moment()});
         }},
        // Killed after A and then C reached the goal: both keep their places and lose their
        // buttons.
        {"AfterAGoal",
         BackupText(40, {{115, 0, 0, 0}, {60, 0, 2, 0}, {117, 0, 0, 1}, {118, 0, 0, 0}}),
         [](Player& p) {
             p.Correct(0, {p.Spin(0.45), Player::Ok()});
             p.Wrong(3);
             p.Correct(2, {p.Spin(0.25), Player::Ok()});
             p.MomentNow();
         }},
        // Killed right after a wrong answer: that team sits out the next question.
        {"AfterAWrongAnswer",
         {},
         [](Player& p) {
             p.Correct(1, {p.Spin(0.65)});
             p.Correct(0, {p.Spin(0.35)});
             p.Wrong(2);
             p.MomentNow();
         }},
    };
    return cases;
}

void WriteMoment(screens::frmMain& board, const QDir& dumps) {
    QByteArray text;
    for (const std::string& line : OnScreen(board)) {
        text += QByteArray::fromStdString(line) + '\n';
    }
    WriteFile(dumps, QStringLiteral("on-screen.txt"), text);
    BoardPixels(board).save(dumps.filePath(QStringLiteral("on-screen.png")));
    WriteFile(dumps, QStringLiteral("ready"), "");
}

class CrashAndRestore : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashAndRestore, RestoredBoardIsTheBoardOnTheScreen) {
    QTemporaryDir gameDir;
    QTemporaryDir dumpDir;
    const QDir folder(gameDir.path());
    const QDir dumps(dumpDir.path());
    GameState tables;
    CrashCourse(tables);
    WriteFile(folder, CourseFileName, CourseFileText(tables));
    WriteFile(folder, CardFileName, CardFileText(tables));
    if (!GetParam().startFrom.isEmpty()) {
        WriteFile(folder, BackupFileName, GetParam().startFrom);
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ScenarioVariable), QString::fromLatin1(GetParam().name));
    environment.insert(QString::fromLatin1(FolderVariable), folder.absolutePath());
    environment.insert(QString::fromLatin1(DumpVariable), dumps.absolutePath());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForStarted());
    for (int wait = 0; wait < 400 && !dumps.exists(QStringLiteral("ready")); ++wait) {
        ASSERT_FALSE(child.waitForFinished(50))
            << "the game ended before the moment: " << child.readAll().toStdString();
    }
    ASSERT_TRUE(dumps.exists(QStringLiteral("ready"))) << child.readAll().toStdString();
    child.kill();  // SIGKILL: no destructor, no handler, as a crash or a power cut
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The next start takes over the dead game's lock and restores its backup.
    FolderLock lock(folder);
    ASSERT_EQ(lock.Acquire(), QString());
    GameState state;
    SteadyRandom random;
    ScriptedMessageBoxes boxes;
    boxes.restoreAnswers = {true};
    screens::GameOnBoard game(state, random, boxes, folder);
    screens::frmMain& board = game.Board();
    ASSERT_TRUE(board.Load());
    board.show();
    EXPECT_THAT(boxes.asked, ElementsAre("AskRestore"));

    QList<QByteArray> lines = ReadFile(dumps, QStringLiteral("on-screen.txt")).split('\n');
    lines.removeAll(QByteArray());
    std::vector<std::string> expected;
    for (const QByteArray& line : lines) {
        expected.push_back(line.toStdString());
    }
    EXPECT_THAT(OnScreen(board), ElementsAreArray(expected));
    const QImage before(dumps.filePath(QStringLiteral("on-screen.png")));
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(BoardPixels(board).convertToFormat(before.format()) == before)
        << "the restored board's pixels differ from those on the screen before the crash";
    EXPECT_TRUE(board.findChild<QPushButton*>(QStringLiteral("cmdThru"))->isEnabled());
    EXPECT_FALSE(board.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Moments, CrashAndRestore, ::testing::ValuesIn(CrashCases()),
                         CaseName<CrashCase>);

}  // namespace

std::optional<int> RunCrashChildIfAsked() {
    const QByteArray scenario = qgetenv(ScenarioVariable);
    if (scenario.isEmpty()) {
        return std::nullopt;
    }
    const auto found = std::find_if(CrashCases().begin(), CrashCases().end(),
                                    [&scenario](const CrashCase& c) { return scenario == c.name; });
    if (found == CrashCases().end()) {
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(qgetenv(FolderVariable)));
    const QDir dumps(QString::fromLocal8Bit(qgetenv(DumpVariable)));
    // As the game's program does: hold the folder, then start the board.
    FolderLock lock(folder);
    if (!lock.Acquire().isEmpty()) {
        return 3;
    }
    GameState state;
    SteadyRandom random;
    ScriptedMessageBoxes boxes;
    boxes.restoreAnswers = {true};
    screens::GameOnBoard game(state, random, boxes, folder);
    screens::frmMain& board = game.Board();
    if (!board.Load()) {
        return 4;
    }
    board.show();
    Player player(board, random, [&board, &dumps] {
        WriteMoment(board, dumps);
        for (;;) {
            ::pause();  // the test kills the game here
        }
    });
    found->play(player);
    return 6;  // the scenario ended without its moment
}

}  // namespace zentorra::testing
