// Figures for the board: the cost of one step's redraw on the real widgets, and the start-up of
// the game beside that of a bare window. They are printed, never asserted.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "DataFiles.h"
#include "MessageBoxes.h"
#include "RandomSource.h"
#include "frmMain.h"

namespace {

const QString DataFolder = QStringLiteral(ZENTORRA_DATA_DIR);

// A game folder holding the shipped course and cards.
bool PrepareFolder(const QTemporaryDir& dir) {
    for (const QString& name : {zentorra::CourseFileName, zentorra::CardFileName}) {
        if (!QFile::copy(QDir(DataFolder).filePath(name), QDir(dir.path()).filePath(name))) {
            return false;
        }
    }
    return true;
}

void BM_StepRedraw(benchmark::State& bench) {
    QTemporaryDir dir;
    if (!PrepareFolder(dir)) {
        bench.SkipWithError("cannot copy the data files");
        return;
    }
    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardMessageBoxes messageBoxes;
    zentorra::screens::frmMain board(state, random, messageBoxes, QDir(dir.path()));
    if (!board.Load()) {
        bench.SkipWithError("the board did not start");
        return;
    }
    board.show();
    int16_t stop = 0;
    for (auto _ : bench) {
        stop = static_cast<int16_t>((stop + 1) % zentorra::GoalStop);
        state.teamPos[1] = stop;
        board.RefreshTeams();
        board.DrawRoad(1);
        board.DrawBuses();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_StepRedraw)->Unit(benchmark::kMicrosecond);

void RunProbe(benchmark::State& bench, const char* probe, const QStringList& arguments = {}) {
    QTemporaryDir dir;
    if (!PrepareFolder(dir)) {
        bench.SkipWithError("cannot copy the data files");
        return;
    }
    const QString program =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(probe);
    // Settings of its own: the board starts at its designed size, whatever the developer's say.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    for (auto _ : bench) {
        QFile::remove(QDir(dir.path()).filePath(QStringLiteral("_ztbak.tmp")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(
            program,
            QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} + arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            bench.SkipWithError("the probe did not reach its window");
            return;
        }
    }
}

void BM_StartupToIdleBoard(benchmark::State& bench) {
    RunProbe(bench, "zentorra_startup_probe");
}
BENCHMARK(BM_StartupToIdleBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupOfABareWindow(benchmark::State& bench) {
    RunProbe(bench, "bare_window_probe");
}
BENCHMARK(BM_StartupOfABareWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupOfABareWindowWithText(benchmark::State& bench) {
    RunProbe(bench, "bare_window_probe", {QStringLiteral("text")});
}
BENCHMARK(BM_StartupOfABareWindowWithText)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
