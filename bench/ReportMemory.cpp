// Figures for the report of a very long record: zentorra-course report run as a child process on
// records of 250,000, 500,000 and 1,000,000 lines, each measured by the kernel: its peak
// resident memory, its time and the sizes of the three files it writes. The memory should stay
// the same whatever the length, and the time grow in proportion. Printed, never asserted.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "record/GameRecord.h"

namespace {

const zentorra::TeamNames Names = {QStringLiteral("赤組"), QStringLiteral("白組"),
                                   QStringLiteral("青組"), QStringLiteral("黄組")};

// A record of lines as long as a correct answer's, written in pieces so that this program's own
// memory stays small.
bool WriteRecord(const QString& path, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("\xEF\xBB\xBF" + zentorra::RecordHeaderLine(Names));
    zentorra::RecordedStep step;
    step.time = QDateTime(QDate(2026, 12, 20), QTime(14, 3));
    step.event = zentorra::RecordEvent::CorrectAnswer;
    step.team = 2;
    step.details = QStringLiteral(
        "サイコロ 7（10面）: 23→30 / カードポイント「カードポイントです」 / カード「ゴールド1枚」"
        " / 遅れて押したチーム: 赤組（0.085秒後）、黄組（0.240秒後）");
    QByteArray piece;
    for (int line = 0; line < lines; ++line) {
        step.question = static_cast<int16_t>(std::min(line / 4 + 1, 32767));
        for (int team = 0; team < zentorra::TeamCount; ++team) {
            step.teams[team].pos = static_cast<int16_t>((line / 4 + team * 7) % 120);
        }
        piece += zentorra::RecordStepLine(step, Names);
        if (piece.size() > 1024 * 1024) {
            file.write(piece);
            piece.clear();
        }
    }
    return file.write(piece) == piece.size() && file.flush();
}

Measured RunReport(const std::string& record, const std::string& folder) {
    std::vector<std::string> words = {ZENTORRA_COURSE_TOOL, "report", record, "--out", folder};
    return RunMeasured(std::move(words));
}

double Megabytes(const QString& path) {
    return static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("report-memory-XXXXXX")));
    const QDir folder(dir.path());
    std::printf("%-22s %9s %12s %8s %9s %9s %9s\n", "zentorra-course report", "record",
                "peak memory", "time", "PNG", "PDF", "HTML");
    for (const int lines : {250000, 500000, 1000000}) {
        const QString record = folder.filePath(QStringLiteral("zentorra-2026-12-20-1403.csv"));
        if (!WriteRecord(record, lines)) {
            std::printf("cannot write a record of %d lines\n", lines);
            return 1;
        }
        const Measured run = RunReport(record.toStdString(), dir.path().toStdString());
        if (!run.ok) {
            std::printf("%d lines: the report failed\n", lines);
            return 1;
        }
        const QString base = folder.filePath(QStringLiteral("zentorra-2026-12-20-1403"));
        std::printf("%9d lines %9.1f MB %9.1f MB %6.1f s %6.2f MB %6.2f MB %6.2f MB\n", lines,
                    Megabytes(record), run.peakKilobytes / 1024.0, run.seconds,
                    Megabytes(base + QStringLiteral("-results.png")),
                    Megabytes(base + QStringLiteral("-report.pdf")),
                    Megabytes(base + QStringLiteral("-report.html")));
    }
    return 0;
}
