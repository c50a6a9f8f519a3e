#include "ResultsReport.h"

#include <QDir>
#include <QFileInfo>

#include "ReportPdf.h"
#include "ResultsPicture.h"
#include "WholeFileWrite.h"

namespace zentorra::results {

namespace {

QString Failed(const QString& path, const QString& error) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
}

// Writes a file whole or not at all, so that a failed save never leaves half a report; a link
// planted under the report's name is replaced, never written through.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    const QString error = WriteWholeFile(path, bytes);
    return error.isEmpty() ? QString() : Failed(path, error);
}

QString WritePicture(const GameResults& results, const QString& path) {
    const QImage image = ResultsImage(results, QSize(PictureWidth, PictureHeight));
    const QString error = WriteWholeFileWith(path, [&image](QFileDevice& file) {
        return image.save(&file, "PNG") ? QString() : file.errorString();
    });
    return error.isEmpty() ? QString() : Failed(path, error);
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

QString WriteReport(const RecordedGame& game, const QString& recordName, const ReportFiles& files) {
    const GameResults results = ResultsOf(game);
    QString error = WritePicture(results, files.png);
    if (error.isEmpty()) {
        error = WriteReportPdf(game, recordName, files.pdf);
    }
    if (error.isEmpty()) {
        error = WriteWhole(files.html, ReportHtml(game, recordName).toUtf8());
    }
    return error;
}

}  // namespace zentorra::results
