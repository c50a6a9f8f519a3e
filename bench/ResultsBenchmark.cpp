// How long the results window takes to open once the race is over: from the rules' cue
// (ShowResults, right after the last goal's question closed) to the end of the window's first
// paint, on a board whose record holds a long game. The first opening builds the window; later
// ones (the R key) only show it again. Printed, never asserted; the aim is under 100 ms.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameOnBoard.h"
#include "console/frmMain.h"
#include "files/DataFiles.h"
#include "rules/RandomSource.h"
#include "sound/Sounds.h"
#include "state/GameState.h"
#include "widgets/Geometry.h"
#include "windows/MessageBoxes.h"
#include "windows/frmResult.h"

namespace {

using zentorra::screens::frmMain;
using zentorra::screens::frmResult;
using zentorra::screens::GameOnBoard;

const QString DataFolder = QStringLiteral(ZENTORRA_DATA_DIR);
// Questions closed before the results open: a long evening's game.
constexpr int Questions = 150;

// Notes that the results window has been sent a paint.
class PaintSeen final : public QObject {
  public:
    bool seen = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<frmResult*>(watched) != nullptr) {
            seen = true;
        }
        return false;
    }
};

// The board on the shipped course, in a folder of its own, with a record of many questions.
struct PlayedBoard {
    QTemporaryDir dir;
    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardMessageBoxes messageBoxes;
    std::optional<GameOnBoard> game;
    frmMain* board = nullptr;

    bool Start() {
        for (const QString& name : {zentorra::CourseFileName, zentorra::CardFileName}) {
            if (!QFile::copy(QDir(DataFolder).filePath(name), QDir(dir.path()).filePath(name))) {
                return false;
            }
        }
        game.emplace(state, random, messageBoxes, QDir(dir.path()), zentorra::screens::Silence());
        board = &game->Board();
        if (!board->Load()) {
            return false;
        }
        board->show();
        // The set ends' messages are answered as they open.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                message->accept();
            }
        });
        answer.start(1);
        auto* thru = board->findChild<QPushButton*>(QStringLiteral("cmdThru"));
        for (int question = 0; question < Questions; ++question) {
            thru->click();
        }
        QApplication::processEvents();
        return true;
    }
};

// From the cue to the end of the first paint, in seconds.
double OpenResults(frmMain& board, PaintSeen& paints) {
    paints.seen = false;
    QElapsedTimer clock;
    clock.start();
    board.ShowResults();
    while (!paints.seen) {
        QApplication::processEvents();
    }
    // The paint seen has been drawn once the event it came in has been handled.
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void BM_ResultsOpenAfterTheLastGoal(benchmark::State& bench) {
    PaintSeen paints;
    qApp->installEventFilter(&paints);
    for (auto _ : bench) {
        PlayedBoard played;
        if (!played.Start()) {
            bench.SkipWithError("the board did not start");
            break;
        }
        bench.SetIterationTime(OpenResults(*played.board, paints));
    }
    qApp->removeEventFilter(&paints);
}
BENCHMARK(BM_ResultsOpenAfterTheLastGoal)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_ResultsOpenAgainByKey(benchmark::State& bench) {
    PlayedBoard played;
    if (!played.Start()) {
        bench.SkipWithError("the board did not start");
        return;
    }
    PaintSeen paints;
    qApp->installEventFilter(&paints);
    OpenResults(*played.board, paints);
    for (auto _ : bench) {
        played.board->ToggleResults();
        QApplication::processEvents();
        bench.SetIterationTime(OpenResults(*played.board, paints));
    }
    qApp->removeEventFilter(&paints);
}
BENCHMARK(BM_ResultsOpenAgainByKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    zentorra::screens::SetUpBoardFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
