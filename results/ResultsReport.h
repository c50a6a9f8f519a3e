#pragma once

#include <QString>

#include "record/RecordedGame.h"
#include "record/Results.h"
#include "results/ReportTable.h"

namespace zentorra::results {

// The three files of a game's report, named after its record.
struct ReportFiles {
    QString png;
    QString pdf;
    QString html;
};

// The report's files beside the record: "zentorra-2026-12-20-1403.csv" gives
// "zentorra-2026-12-20-1403-results.png", "…-report.pdf" and "…-report.html"; in folder when
// one is given, else in the record's own folder.
ReportFiles ReportFilesBeside(const QString& recordPath, const QString& folder = QString());

// The size of the PNG: a 1920 × 1080 projector's.
inline constexpr int PictureWidth = 1920;
inline constexpr int PictureHeight = 1080;

// The report of a game as a self-contained HTML page in Japanese: the places, the chart as an
// embedded PNG, and a table of the lines of the record with each team's stop after them.
QString ReportHtml(const ReportedRecord& record, const QString& recordName);

// Writes the PNG of the results, the PDF and the HTML report. Returns an empty text on success,
// else what failed, naming the file.
QString WriteReport(const ReportedRecord& record, const QString& recordName,
                    const ReportFiles& files);
QString WriteReport(const RecordedGame& game, const QString& recordName, const ReportFiles& files);

}  // namespace zentorra::results
