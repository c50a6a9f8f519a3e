// Figures for the game's record: the cost of appending one step (a whole line, flushed and
// synced to the disk), which the game pays at every closed step and must keep under 1 ms, and of
// reading back a long game's record, as a restored game does. Printed, never asserted. The file
// lies in the current folder, on the disk the game would use, not in a memory-backed /tmp.
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "record/GameRecord.h"

namespace {

using zentorra::RecordedStep;
using zentorra::RecordEvent;

const zentorra::TeamNames Names = {QStringLiteral("赤組"), QStringLiteral("白組"),
                                   QStringLiteral("青組"), QStringLiteral("黄組")};

// A correct answer as long as the record writes one: a roll, a junction and a card.
RecordedStep LongStep() {
    RecordedStep step;
    step.time = QDateTime::currentDateTime();
    step.question = 123;
    step.event = RecordEvent::CorrectAnswer;
    step.team = 2;
    step.details = QStringLiteral(
        "サイコロ 7（10面）: 23→30 / カードポイント「カードポイントです」 / カード「ゴールド1枚」"
        " / 遅れて押したチーム: 赤組（0.085秒後）、黄組（0.240秒後）");
    for (int team = 0; team < zentorra::TeamCount; ++team) {
        step.teams[team] = {static_cast<int16_t>(30 + team),
                            1,
                            zentorra::DiceStatus::SpeedLimit,
                            3,
                            static_cast<int16_t>(team + 1),
                            zentorra::NotFinished,
                            false};
    }
    return step;
}

void BM_AppendStep(benchmark::State& bench) {
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("record-benchmark-XXXXXX")));
    zentorra::RecordFile record(QDir(dir.path()).filePath(QStringLiteral("zentorra-bench.csv")),
                                Names);
    const RecordedStep step = LongStep();
    for (auto _ : bench) {
        const QString error = record.Append(step);
        if (!error.isEmpty()) {
            bench.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_AppendStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A game of 500 questions, about two lines each.
void BM_ReadLongRecord(benchmark::State& bench) {
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("record-benchmark-XXXXXX")));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("zentorra-bench.csv"));
    zentorra::RecordFile record(path, Names);
    const RecordedStep step = LongStep();
    for (int line = 0; line < 1000; ++line) {
        record.Append(step);
    }
    for (auto _ : bench) {
        zentorra::RecordedGame game;
        benchmark::DoNotOptimize(zentorra::ReadRecord(path, game));
    }
}
BENCHMARK(BM_ReadLongRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
