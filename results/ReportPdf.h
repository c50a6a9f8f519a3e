#pragma once

#include <QString>

#include "record/RecordedGame.h"
#include "results/ReportTable.h"

namespace zentorra::results {

// Writes the report as a PDF in Japanese on A4 across: the first page holds the heading, the
// places and the chart; the pages after it the table of the lines of the record. Returns an
// empty text on success, else what failed.
QString WriteReportPdf(const ReportedRecord& record, const QString& recordName,
                       const QString& path);

}  // namespace zentorra::results
