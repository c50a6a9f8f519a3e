// Figures for the course simulator: simulated questions per second, single-threaded, on the
// shipped course with the real rules. Printed, never asserted.
#include <QDir>

#include <benchmark/benchmark.h>

#include "course/CourseCheck.h"
#include "course/Simulation.h"

namespace {

void BM_SimulatedQuestions(benchmark::State& bench) {
    const zentorra::course::CourseCheck check =
        zentorra::course::CheckCourse(QDir(QStringLiteral(ZENTORRA_DATA_DIR)));
    if (!check.error.isEmpty()) {
        bench.SkipWithError("the shipped course does not load");
        return;
    }
    zentorra::course::QuizSettings settings;
    QRandomGenerator dice(1);
    QRandomGenerator quiz(2);
    int64_t questions = 0;
    for (auto _ : bench) {
        const auto game = zentorra::course::PlayGame(check.tables, settings, dice, quiz);
        questions += game.questionsPlayed;
        benchmark::DoNotOptimize(game);
    }
    bench.SetItemsProcessed(questions);
    bench.counters["questions/s"] =
        benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
