// The start-up of the game beside that of a bare Qt window, as whole processes run one after the
// other in interleaved rounds, each stopped at the first paint of its window (and of the stage,
// when there is one). For every kind of start it prints the median wall time, CPU time and peak
// resident memory, and their ratios to the bare window's. Printed, never asserted.
//   startup_figures [ROUNDS] [PLATFORM]   (default 21 rounds on the offscreen platform; "xcb"
//                                          runs on the display in DISPLAY, which needs a second
//                                          screen for the stage: bench/OnXvfb.sh gives one)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "files/DataFiles.h"

namespace {

const QString DataFolder = QStringLiteral(ZENTORRA_DATA_DIR);

struct Figures {
    double wallMs;
    double cpuMs;
    double rssMiB;
};

// One kind of start: a probe, its arguments and the screens it is given.
struct Start {
    const char* title;
    const char* probe;
    QStringList arguments;
    bool stageScreen;
    std::vector<Figures> runs;
};

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A folder of its own for every kind of start: the game's files, and settings that nothing
// remembered from another run decides.
bool PrepareFolder(const QString& folder) {
    for (const QString& name : {zentorra::CourseFileName, zentorra::CardFileName}) {
        if (!QFile::copy(QDir(DataFolder).filePath(name), QDir(folder).filePath(name))) {
            return false;
        }
    }
    return true;
}

QString Platform(const QString& platform, bool stageScreen) {
    if (platform != QStringLiteral("offscreen")) {
        return platform;
    }
    return QStringLiteral("offscreen:configfile=") +
           QString::fromUtf8(stageScreen ? ZENTORRA_TWO_SCREENS : ZENTORRA_ONE_SCREEN);
}

std::optional<Figures> RunOnce(const Start& start, const QString& folder, const QString& platform) {
    QFile::remove(QDir(folder).filePath(QStringLiteral("_ztbak.tmp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), Platform(platform, start.stageScreen));
    environment.insert(QStringLiteral("ZENTORRA_LAUNCHED_NS"),
                       QString::number(MonotonicNanoseconds()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                      QString::fromLatin1(start.probe),
                  start.arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    static const QRegularExpression line(
        QStringLiteral("first-paint wall_us=(\\d+) cpu_us=(\\d+) maxrss_kib=(\\d+)"));
    const QRegularExpressionMatch found = line.match(QString::fromLatin1(process.readAll()));
    if (!found.hasMatch()) {
        return std::nullopt;
    }
    return Figures{found.captured(1).toDouble() / 1e3, found.captured(2).toDouble() / 1e3,
                   found.captured(3).toDouble() / 1024};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures MedianOf(const std::vector<Figures>& runs) {
    std::vector<double> wall, cpu, rss;
    for (const Figures& run : runs) {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        rss.push_back(run.rssMiB);
    }
    return {Median(wall), Median(cpu), Median(rss)};
}

void PrintTable(const std::vector<Start>& starts, int rounds, const QString& platform) {
    std::printf(
        "Start-up to the first paint, %d interleaved rounds on %s (medians; ratios to the "
        "bare window)\n",
        rounds, qPrintable(platform));
    std::printf("%-44s %9s %9s %9s %7s %7s %7s\n", "", "wall ms", "CPU ms", "RSS MiB", "wall",
                "CPU", "RSS");
    const Figures bare = MedianOf(starts.front().runs);
    for (const Start& start : starts) {
        const Figures m = MedianOf(start.runs);
        std::printf("%-44s %9.1f %9.1f %9.1f %6.2fx %6.2fx %6.2fx\n", start.title, m.wallMs,
                    m.cpuMs, m.rssMiB, m.wallMs / bare.wallMs, m.cpuMs / bare.cpuMs,
                    m.rssMiB / bare.rssMiB);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 21;
    const QString platform = arguments.size() > 2 ? arguments[2] : QStringLiteral("offscreen");
    const QString noSound = QStringLiteral("--no-sound");
    std::vector<Start> starts = {
        {"a bare window with one label", "bare_window_probe", {}, false, {}},
        {"the game, --no-sound", "zentorra_startup_probe", {noSound}, false, {}},
        {"the game with its sounds", "zentorra_startup_probe", {}, false, {}},
        {"the game, --no-sound, stage at 1920 x 1080",
         "zentorra_startup_probe",
         {noSound},
         true,
         {}},
    };
    if (platform != QStringLiteral("offscreen")) {
        // A display's screens are its own: the starts on one screen ask for no stage.
        starts[1].arguments.append(QStringLiteral("--one-screen"));
        starts[2].arguments.append(QStringLiteral("--one-screen"));
    }
    std::vector<QTemporaryDir> folders(starts.size());
    for (const QTemporaryDir& folder : folders) {
        if (!folder.isValid() || !PrepareFolder(folder.path())) {
            std::fprintf(stderr, "cannot prepare the game's folders\n");
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::optional<Figures> figures = RunOnce(starts[i], folders[i].path(), platform);
            if (!figures) {
                std::fprintf(stderr, "%s did not reach its first paint\n", starts[i].title);
                return 1;
            }
            starts[i].runs.push_back(*figures);
        }
    }
    PrintTable(starts, rounds, platform);
    return 0;
}
