// Figures for the audience's stage: how long after a change of the console the stage has
// presented it, on two offscreen screens (the console's of 1280 x 1024 and a projector of
// 1920 x 1080). Each figure is the time from the change to the end of the stage's next paint;
// the median and the slowest are printed beside the mean. Printed, never asserted.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameOnBoard.h"
#include "app/StageMonitors.h"
#include "console/frmMain.h"
#include "files/DataFiles.h"
#include "rules/RandomSource.h"
#include "sound/Sounds.h"
#include "start/Settings.h"
#include "state/GameState.h"
#include "widgets/Geometry.h"
#include "windows/MessageBoxes.h"

namespace {

using zentorra::screens::frmMain;
using zentorra::screens::frmStage;
using zentorra::screens::GameOnBoard;

const QString DataFolder = QStringLiteral(ZENTORRA_DATA_DIR);
constexpr int WaitMilliseconds = 2000;

// The board on the shipped course with its stage open on the second screen, in a folder of its
// own, as the game starts it.
struct StagedBoard {
    QTemporaryDir dir;
    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardMessageBoxes messageBoxes;
    std::optional<GameOnBoard> game;
    frmMain* board = nullptr;
    std::optional<zentorra::screens::StageMonitors> stages;

    // The open stage, or nullptr after telling the benchmark why there is none.
    frmStage* Start(benchmark::State& bench) {
        for (const QString& name : {zentorra::CourseFileName, zentorra::CardFileName}) {
            if (!QFile::copy(QDir(DataFolder).filePath(name), QDir(dir.path()).filePath(name))) {
                bench.SkipWithError("cannot copy the data files");
                return nullptr;
            }
        }
        game.emplace(state, random, messageBoxes, QDir(dir.path()), zentorra::screens::Silence());
        board = &game->Board();
        board->Scaling().CentreOnScreen();
        if (!board->Load()) {
            bench.SkipWithError("the board did not start");
            return nullptr;
        }
        board->Scaling().ShowAs(1.0, false);
        stages.emplace(*board, zentorra::screens::StageSettings{});
        frmStage* stage = stages->Stage();
        board->activateWindow();
        if (stage == nullptr || !QTest::qWaitForWindowActive(&*board) ||
            !QTest::qWaitFor([stage] { return stage->Frames() > 0; }, WaitMilliseconds)) {
            bench.SkipWithError("the stage did not open on the second screen");
            return nullptr;
        }
        QTest::qWait(50);  // the first frames of both windows
        return stage;
    }
};

// Runs the event loop as the game's own loop does, handling each event as it comes, until the
// condition holds; false after `milliseconds` without it. (QTest::qWaitFor sleeps between its
// rounds, which would count its own pauses into the delays measured here.)
bool RunUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    QTimer wake;
    wake.start(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The time from `since` to the end of the stage's first paint after it started; nullopt when
// none came in time.
class NextFrame {
  public:
    explicit NextFrame(frmStage& stage) {
        connection_ = QObject::connect(&stage, &frmStage::Presented, [this] {
            if (waiting_) {
                waiting_ = false;
                nanoseconds_ = since_.nsecsElapsed();
            }
        });
    }
    ~NextFrame() { QObject::disconnect(connection_); }
    NextFrame(const NextFrame&) = delete;
    NextFrame& operator=(const NextFrame&) = delete;

    // Starts waiting for the next frame from now.
    void Start() {
        nanoseconds_ = -1;
        waiting_ = true;
        since_.start();
    }
    std::optional<double> Seconds() {
        if (!RunUntil([this] { return !waiting_; }, WaitMilliseconds)) {
            waiting_ = false;
            return std::nullopt;
        }
        return static_cast<double>(nanoseconds_) * 1e-9;
    }

  private:
    QMetaObject::Connection connection_;
    QElapsedTimer since_;
    qint64 nanoseconds_ = -1;
    bool waiting_ = false;
};

// The median and the slowest of the delays, in milliseconds, beside the benchmark's mean.
void Report(benchmark::State& bench, std::vector<double> seconds) {
    if (seconds.empty()) {
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    bench.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    bench.counters["max_ms"] = seconds.back() * 1e3;
}

// The set-end message after every tenth question is answered at once, so that THRU can run on.
void CloseMessagesAsTheyOpen(QTimer& closer) {
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    closer.start();
}

// THRU from its key on the board closes the question: the question's label, the console's last
// step and the team buttons change, and the stage must show them.
void BM_StageShowsABoardLabelChange(benchmark::State& bench) {
    StagedBoard staged;
    frmStage* stage = staged.Start(bench);
    if (stage == nullptr) {
        return;
    }
    QTimer closer;
    CloseMessagesAsTheyOpen(closer);
    NextFrame frame(*stage);
    std::vector<double> delays;
    for (auto _ : bench) {
        frame.Start();
        QTest::keyClick(staged.board->windowHandle(), Qt::Key_T);
        const std::optional<double> delay = frame.Seconds();
        if (!delay) {
            bench.SkipWithError("the stage presented no frame after THRU");
            return;
        }
        bench.SetIterationTime(*delay);
        delays.push_back(*delay);
        // The board idle again, as between two questions, and holding the keyboard again once
        // a set-end message has closed.
        QTest::qWait(5);
        if (!staged.board->isActiveWindow()) {
            staged.board->activateWindow();
            if (!QTest::qWaitForWindowActive(&*staged.board)) {
                bench.SkipWithError("the board did not get the keyboard back");
                return;
            }
        }
    }
    Report(bench, delays);
}
BENCHMARK(BM_StageShowsABoardLabelChange)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

// A tick of the spinning die that changes its face, to the stage's frame showing the new face.
// The die is opened by team A's key and Enter, as in a game; the measuring runs inside the dice
// window's own modal loop, and the die is then closed without OK.
void BM_StageShowsATickOfTheSpinningDie(benchmark::State& bench) {
    StagedBoard staged;
    frmStage* stage = staged.Start(bench);
    if (stage == nullptr) {
        return;
    }
    std::vector<double> delays;
    bool measured = false;
    // The measuring starts once the die is open, from a timer that runs in its modal loop.
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* dice = QApplication::activeModalWidget();
        auto* face =
            dice != nullptr ? dice->findChild<QLabel*>(QStringLiteral("lblDice")) : nullptr;
        auto* spin =
            dice != nullptr ? dice->findChild<QTimer*>(QStringLiteral("tmrDice")) : nullptr;
        if (face == nullptr || spin == nullptr) {
            return;
        }
        watcher.stop();
        NextFrame frame(*stage);
        QString shown = face->text();
        // Connected after the window's own tick, so it runs just after the face has been set.
        bool ticked = false;
        const QMetaObject::Connection onTick = QObject::connect(spin, &QTimer::timeout, [&] {
            if (face->text() != shown) {
                shown = face->text();
                frame.Start();
                ticked = true;
            }
        });
        for (auto _ : bench) {
            ticked = false;
            const std::optional<double> delay =
                RunUntil([&] { return ticked; }, WaitMilliseconds) ? frame.Seconds() : std::nullopt;
            if (!delay) {
                bench.SkipWithError("the stage presented no frame after a tick of the die");
                break;
            }
            bench.SetIterationTime(*delay);
            delays.push_back(*delay);
        }
        QObject::disconnect(onTick);
        measured = true;
        dice->close();
    });
    watcher.start();
    QTest::keyClick(staged.board->windowHandle(), Qt::Key_A);
    QTest::keyClick(staged.board->windowHandle(), Qt::Key_Return);
    watcher.stop();
    if (!measured) {
        bench.SkipWithError("Enter opened no die");
        return;
    }
    Report(bench, delays);
}
BENCHMARK(BM_StageShowsATickOfTheSpinningDie)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENTORRA_MONITOR_LAYOUT);
    // Settings of its own: nothing remembered from another run decides the screens.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The board's fonts and style, as the game sets them up.
    zentorra::screens::SetUpBoardFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
