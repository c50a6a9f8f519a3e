/*
 * Turns the record of one game into its report files. MakeReport reads the record, checks the
 * target folder, tells of gaps in the record, sets up the fonts and writes the files; a step that
 * reports an error ends the run there, with a message on err and ExitNoReport. Only the paths of
 * the written files go to out.
 */
#include "course/ReportCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "course/StandardStreams.h"
#include "look/Fonts.h"
#include "record/GameRecord.h"
#include "results/ResultsReport.h"

namespace zentorra::course {

namespace {

// Gives the free functions here a tr() under the context ReportCommand; translations are looked up
// by that name, so renaming it loses them.
struct ReportCommandText {
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)
};

constexpr int ExitFine = 0;
constexpr int ExitNoReport = 1;

// What the record says that the report cannot: a line left out, a game not over.
void WarnOfGaps(const results::ReportedRecord& record, const QString& recordPath,
                QTextStream& err) {
    const QString file = QDir::toNativeSeparators(recordPath);
    if (record.listed.tornLastLine) {
        err << MessagePrefix
            << ReportCommandText::tr(
                   "warning: the last line of \"%1\" was cut off as it was written (a power cut "
                   "or a crash) and is left out of the report")
                   .arg(file)
            << '\n';
    }
    if (!record.results.Final()) {
        err << MessagePrefix
            << ReportCommandText::tr(
                   "note: the game of \"%1\" is not over; the report shows it as it stood at the "
                   "last line, marked \"途中経過\" (standings so far)")
                   .arg(file)
            << '\n';
    }
}

}  // namespace

int MakeReport(const QString& recordPath, const QString& folder, QTextStream& out,
               QTextStream& err) {
    results::ReportedRecord record;
    const QString error = results::ReadReportedRecord(recordPath, record);
    if (!error.isEmpty()) {
        err << MessagePrefix << error << '\n';
        return ExitNoReport;
    }
    // An empty folder stands for the record's own and skips the test, which it would fail; a named
    // folder has to exist already.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        err << MessagePrefix
            << ReportCommandText::tr("\"%1\" is not a folder").arg(QDir::toNativeSeparators(folder))
            << '\n';
        return ExitNoReport;
    }
    // Gaps are told but don't stop the run: a torn or unfinished record still ends in ExitFine
    // once its report is written.
    WarnOfGaps(record, recordPath, err);
    screens::SetUpGameFonts();
    const results::ReportFiles files = results::ReportFilesBeside(recordPath, folder);
    const QString failure = results::WriteReport(record, QFileInfo(recordPath).fileName(), files);
    if (!failure.isEmpty()) {
        err << MessagePrefix << ReportCommandText::tr("cannot write the report: %1").arg(failure)
            << '\n';
        return ExitNoReport;
    }
    for (const QString& file : {files.png, files.pdf, files.html}) {
        out << ReportCommandText::tr("wrote %1").arg(QDir::toNativeSeparators(file)) << '\n';
    }
    return ExitFine;
}

}  // namespace zentorra::course
