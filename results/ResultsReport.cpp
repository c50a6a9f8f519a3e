#include "results/ResultsReport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "results/ReportPdf.h"
#include "results/ResultsPicture.h"

namespace zentorra::results {

namespace {

// Writes a file whole or not at all, so that a failed save never leaves half a report.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return {};
}

QString WritePicture(const GameResults& results, const QString& path) {
    QSaveFile file(path);
    const QImage image = ResultsImage(results, QSize(PictureWidth, PictureHeight));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return {};
}

}  // namespace

ReportFiles ReportFilesBeside(const QString& recordPath, const QString& folder) {
    const QFileInfo record(recordPath);
    const QDir into(folder.isEmpty() ? record.absolutePath() : folder);
    const QString base = record.completeBaseName();
    return {into.filePath(base + QStringLiteral("-results.png")),
            into.filePath(base + QStringLiteral("-report.pdf")),
            into.filePath(base + QStringLiteral("-report.html"))};
}

QString WriteReport(const ReportedRecord& record, const QString& recordName,
                    const ReportFiles& files) {
    QString error = WritePicture(record.results, files.png);
    if (error.isEmpty()) {
        error = WriteReportPdf(record, recordName, files.pdf);
    }
    if (error.isEmpty()) {
        error = WriteWhole(files.html, ReportHtml(record, recordName).toUtf8());
    }
    return error;
}

QString WriteReport(const RecordedGame& game, const QString& recordName, const ReportFiles& files) {
    return WriteReport(ReportOf(game), recordName, files);
}

}  // namespace zentorra::results
