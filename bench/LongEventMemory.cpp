// The memory of the game through a long event: the board with its stage on a second screen and
// its sounds loaded plays 1,000 rolls from the keys (team key, Enter, the die stopped and taken,
// every card and message answered as it opens), takes every third question back with Ctrl+Z,
// and takes the whole game back once every team has finished. It prints the resident memory
// after 100 rolls and every few hundred after, and the growth from roll 100 to roll 1,000.
// Printed, never asserted.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "app/GameOnBoard.h"
#include "app/StageMonitors.h"
#include "console/frmMain.h"
#include "files/DataFiles.h"
#include "rules/RandomSource.h"
#include "soundmodule/EffectSounds.h"
#include "start/Settings.h"
#include "state/GameState.h"
#include "widgets/Geometry.h"
#include "windows/MessageBoxes.h"
#include "windows/SpinningWindow.h"

namespace {

using namespace zentorra;
using namespace zentorra::screens;

constexpr int Rolls = 1000;
constexpr int FirstFigure = 100;

// Every confirmation answered yes, as a quiz master taking a step back does.
class ConfirmingBoxes final : public MessageBoxes {
  public:
    bool ConfirmExit(QWidget* /*owner*/) override { return true; }
    bool ConfirmAdjust(QWidget* /*owner*/) override { return true; }
    bool ConfirmUndo(QWidget* /*owner*/, const QString& /*text*/) override { return true; }
    bool AskRestore(QWidget* /*owner*/, const QString& /*details*/) override { return false; }
    void Warn(QWidget* /*owner*/, const QString& /*caption*/, const QString& /*text*/) override {}
    void ReportFailure(QWidget* /*owner*/, const QString& /*text*/) override {}
    void Tell(QWidget* /*owner*/, const QString& /*caption*/, const QString& /*text*/) override {}
    void Beep() override {}
};

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Without an audio output Qt Multimedia writes a line for every sound it plays.
void DropMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                 const QString& /*text*/) {}

// Every window answered as it opens: the die and the card stopped and taken at once, as STOP
// and OK do (without the pause a person's two presses have between them), a message closed.
void AnswerWindowsAsTheyOpen(QTimer& answerer, int& spun) {
    answerer.setInterval(1);
    QObject::connect(&answerer, &QTimer::timeout, [&spun] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* spinning = qobject_cast<SpinningWindow*>(modal)) {
            ++spun;
            spinning->Tick();
            spinning->StopClicked();
            spinning->StopClicked();
        } else if (modal != nullptr) {
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdDlgOK"))) {
                ok->click();
            }
        }
    });
    answerer.start();
}

// A key on the board, which holds the keyboard again once the windows of the last question have
// closed.
void Press(frmMain& board, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!board.isActiveWindow()) {
        board.activateWindow();
        if (!QTest::qWaitForWindowActive(&board)) {
            std::fprintf(stderr, "the board did not get the keyboard back\n");
        }
    }
    QTest::keyClick(board.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// The next team that can still buzz in after `team`, or -1 when every team has finished.
int NextTeam(const frmMain& board, int team) {
    for (int step = 1; step <= TeamCount; ++step) {
        const int next = (team + step) % TeamCount;
        if (board.Board().ButtonOf(PushButton(next))->isEnabled()) {
            return next;
        }
    }
    return -1;
}

void UndoWholeGame(frmMain& board, const GameState& state) {
    for (int left = 10'000; left > 0 && state.questionCount > 0; --left) {
        Press(board, Qt::Key_Z, Qt::ControlModifier);
    }
}

bool PrepareFolder(const QString& folder) {
    for (const QString& name : {CourseFileName, CardFileName}) {
        if (!QFile::copy(QDir(QStringLiteral(ZENTORRA_DATA_DIR)).filePath(name),
                         QDir(folder).filePath(name))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen on two screens unless a platform is given, such as xcb on a display of two.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENTORRA_MONITOR_LAYOUT);
    }
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    SetUpBoardFont();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(&DropMessage);
    const QTemporaryDir folder;
    if (!PrepareFolder(folder.path())) {
        std::fprintf(stderr, "cannot copy the data files\n");
        return 1;
    }
    GameState state;
    SystemRandom random;
    ConfirmingBoxes boxes;
    EffectSounds sounds(true, EffectSounds::WithoutOutput::LoadAnyway);
    GameOnBoard game(state, random, boxes, QDir(folder.path()), sounds);
    frmMain& board = game.Board();
    if (!board.Load()) {
        std::fprintf(stderr, "the board did not start\n");
        return 1;
    }
    board.Scaling().ShowAs(1.0, false);
    const StageMonitors stage(board, StageSettings{});
    sounds.Load();
    board.activateWindow();
    if (stage.Stage() == nullptr || !QTest::qWaitForWindowActive(&board)) {
        std::fprintf(stderr, "the stage or the board did not open\n");
        return 1;
    }
    QTimer answerer;
    int spun = 0;
    AnswerWindowsAsTheyOpen(answerer, spun);
    std::printf("Memory through a long event: the stage at 1920 x 1080, the sounds loaded\n");
    std::optional<double> atFirstFigure;
    int team = TeamCount - 1;
    for (int roll = 1; roll <= Rolls; ++roll) {
        team = NextTeam(board, team);
        if (team < 0) {
            UndoWholeGame(board, state);
            team = NextTeam(board, TeamCount - 1);
        }
        Press(board, static_cast<Qt::Key>(Qt::Key_A + team));
        Press(board, Qt::Key_Return);
        if (roll % 3 == 0) {
            Press(board, Qt::Key_Z, Qt::ControlModifier);
        }
        if (roll == FirstFigure || roll % 100 == 0) {
            const double resident = ResidentMiB();
            atFirstFigure = atFirstFigure.value_or(resident);
            std::printf("  after %4d rolls: %6.1f MiB resident (question %d)\n", roll, resident,
                        state.questionCount + 1);
        }
    }
    std::printf("  dice and cards spun: %d\n", spun);
    std::printf("  growth from roll %d to roll %d: %.2f MiB (target: under 2 MiB)\n", FirstFigure,
                Rolls, ResidentMiB() - atFirstFigure.value_or(0));
    std::fflush(stdout);
    return 0;
}
