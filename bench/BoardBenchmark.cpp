// Figures for the board: the cost of one step's redraw on the real widgets, the start-up on a
// course with a very long label, the loading of the sounds, and the delay from a team's key to
// its tone playing. They are printed, never asserted. The start-up as a whole process, beside a
// bare window's, is StartupFigures'.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <benchmark/benchmark.h>

#include "app/GameOnBoard.h"
#include "console/frmMain.h"
#include "files/DataFiles.h"
#include "rules/RandomSource.h"
#include "soundmodule/EffectSounds.h"
#include "windows/MessageBoxes.h"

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

// The board started and shown on the shipped course, in a folder of its own.
struct ShippedBoard {
    QTemporaryDir dir;
    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardMessageBoxes messageBoxes;
    std::optional<zentorra::screens::GameOnBoard> game;
    zentorra::screens::frmMain* board = nullptr;

    // False, after telling the benchmark why, when the board cannot start.
    bool Start(benchmark::State& bench,
               zentorra::screens::Sounds& sounds = zentorra::screens::Silence()) {
        if (!PrepareFolder(dir)) {
            bench.SkipWithError("cannot copy the data files");
            return false;
        }
        game.emplace(state, random, messageBoxes, QDir(dir.path()), sounds);
        board = &game->Board();
        if (!board->Load()) {
            bench.SkipWithError("the board did not start");
            return false;
        }
        board->show();
        return true;
    }
};

void BM_StepRedraw(benchmark::State& bench) {
    ShippedBoard shipped;
    if (!shipped.Start(bench)) {
        return;
    }
    zentorra::screens::frmMain& board = *shipped.board;
    int16_t stop = 0;
    for (auto _ : bench) {
        stop = static_cast<int16_t>((stop + 1) % zentorra::GoalStop);
        shipped.state.teams[1].teamPos = stop;
        board.RefreshTeams();
        board.DrawRoad(1);
        board.DrawBuses();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_StepRedraw)->Unit(benchmark::kMicrosecond);

// The start-up of the board on the shipped course whose starting stop carries a label of half a
// million characters, shown cut in every team's road strip: it costs about what a short one does.
void BM_StartupWithAVeryLongLabel(benchmark::State& bench) {
    constexpr qsizetype LabelLength = 500'000;
    for (auto _ : bench) {
        ShippedBoard shipped;
        if (!PrepareFolder(shipped.dir)) {
            bench.SkipWithError("cannot copy the data files");
            return;
        }
        QFile course(QDir(shipped.dir.path()).filePath(zentorra::CourseFileName));
        if (!course.open(QIODevice::ReadWrite)) {
            bench.SkipWithError("cannot open the course");
            return;
        }
        QList<QByteArray> fields = course.readLine().split(',');
        const QByteArray rest = course.readAll();
        fields[1] = QByteArray(LabelLength, 'W');
        course.resize(0);
        course.write(fields.join(',') + rest);
        course.close();
        shipped.game.emplace(shipped.state, shipped.random, shipped.messageBoxes,
                             QDir(shipped.dir.path()));
        shipped.board = &shipped.game->Board();
        if (!shipped.board->Load()) {
            bench.SkipWithError("the board did not start");
            return;
        }
        shipped.board->show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartupWithAVeryLongLabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Without an audio output, Qt Multimedia writes a line for every sound loaded or started, which
// the game itself would never load there; the figures are not drowned in them.
void DropMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                 const QString& /*text*/) {}

// Creating every effect and decoding every WAV until all are ready to play. On a machine without
// an audio output the game skips this; here it is done all the same, to be measured.
void BM_LoadSounds(benchmark::State& bench) {
    using zentorra::screens::EffectSounds;
    const QtMessageHandler previous = qInstallMessageHandler(&DropMessage);
    const auto allReady = [](const EffectSounds& sounds) {
        for (int i = 0; i < zentorra::screens::SoundCount; ++i) {
            const QSoundEffect* effect = sounds.Effect(static_cast<zentorra::screens::Sound>(i));
            if (!QTest::qWaitFor([effect] { return effect->status() == QSoundEffect::Ready; },
                                 5000)) {
                return false;
            }
        }
        return true;
    };
    for (auto _ : bench) {
        EffectSounds sounds(true, EffectSounds::WithoutOutput::LoadAnyway);
        sounds.Load();
        if (!allReady(sounds)) {
            bench.SkipWithError("a sound did not load");
            break;
        }
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_LoadSounds)->Unit(benchmark::kMillisecond)->Iterations(10);

// From a press of team A's key on the board to its tone's effect reporting that it plays: the
// key, the shortcut, the board and the sound seam, measured on the program's own sounds.
void BM_TeamKeyToItsTonePlaying(benchmark::State& bench) {
    zentorra::screens::EffectSounds sounds(
        true, zentorra::screens::EffectSounds::WithoutOutput::LoadAnyway);
    ShippedBoard shipped;
    if (!shipped.Start(bench, sounds)) {
        return;
    }
    zentorra::screens::frmMain& board = *shipped.board;
    board.activateWindow();
    sounds.Load();
    QSoundEffect* tone = sounds.Effect(zentorra::screens::Sound::BuzzA);
    const QtMessageHandler previous = qInstallMessageHandler(&DropMessage);
    if (!QTest::qWaitForWindowActive(&board) ||
        !QTest::qWaitFor([tone] { return tone->status() == QSoundEffect::Ready; }, 5000)) {
        bench.SkipWithError("the board or its sounds did not get ready");
        return;
    }
    for (auto _ : bench) {
        QElapsedTimer delay;
        delay.start();
        QTest::keyClick(board.windowHandle(), Qt::Key_A);
        while (!tone->isPlaying() && delay.elapsed() < 1000) {
            QCoreApplication::processEvents();
        }
        bench.SetIterationTime(static_cast<double>(delay.nsecsElapsed()) * 1e-9);
        if (!tone->isPlaying()) {
            qInstallMessageHandler(previous);
            bench.SkipWithError("the tone did not start");
            return;
        }
        tone->stop();
        QTest::keyClick(board.windowHandle(), Qt::Key_Escape);
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_TeamKeyToItsTonePlaying)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
