/*
 * Saves a game's results as a PNG, a PDF and an HTML page, named after the game's record.
 * WriteReport writes them in that order and stops at the first that fails; files already written
 * by then are not removed here. Errors travel as texts, an empty one meaning success, and the PNG
 * and HTML writers put the path in front of theirs.
 */
#include "results/ResultsReport.h"

#include <QDir>
#include <QFileInfo>

#include "files/WholeFileWrite.h"
#include "results/ReportPdf.h"
#include "results/ResultsPicture.h"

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
    // The image is encoded straight into the device handed to the lambda, whose own text reports a
    // failed encoding in the same way as a failed write.
    const QString error = WriteWholeFileWith(path, [&image](QFileDevice& file) {
        return image.save(&file, "PNG") ? QString() : file.errorString();
    });
    return error.isEmpty() ? QString() : Failed(path, error);
}

}  // namespace

ReportFiles ReportFilesBeside(const QString& recordPath, const QString& folder) {
    const QFileInfo record(recordPath);
    const QDir into(folder.isEmpty() ? record.absolutePath() : folder);
    // Only the last suffix is dropped: "game.v2.csv" gives "game.v2-results.png".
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
