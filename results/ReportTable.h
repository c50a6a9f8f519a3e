#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>
#include "record/GameRecord.h"
#include "record/RecordedGame.h"
#include "record/Results.h"

namespace zentorra::results {

// The most lines of the record that the report's table lists: ten times those of a long
// evening's game. A longer record is listed by its first and last halves, with a note of the
// lines left out between them, so that its report stays a readable size.
inline constexpr qsizetype TableSteps = 5000;
// The most characters of a line's details that a cell of the table shows, with a note of the
// rest.
inline constexpr qsizetype CellCharacters = 300;

// What a report shows of a record: the results of all its lines, and the lines its table lists.
struct ReportedRecord {
    // The team names, whether the game was closed or its last line torn, and the lines listed.
    RecordedGame listed;
    GameResults results;
    // The lines of the record, and how many of them the table leaves out after the first
    // leftOutAfter lines it lists.
    qint64 steps = 0;
    qint64 leftOut = 0;
    qsizetype leftOutAfter = 0;
};

// Gathers a report's record line by line: the results of every line, and the lines listed.
class ReportedRecordBuilder {
  public:
    void Add(RecordedStep step);
    ReportedRecord Finish(const TeamNames& names, bool closed, bool tornLastLine) const;

  private:
    ResultsTally tally_;
    std::vector<RecordedStep> first_;
    std::deque<RecordedStep> last_;
    qint64 steps_ = 0;
};

// The report's view of a record held in memory.
ReportedRecord ReportOf(const RecordedGame& game);
// Reads a record file line by line for its report, keeping only what the report shows, so that
// a record of any length is reported in bounded memory. Returns an empty text on success, else
// the message of ReadRecord.
QString ReadReportedRecord(const QString& path, ReportedRecord& record);

// The table of the lines of the record, as the PDF and the HTML report show it: its headings,
// one row of cells a line, and the note where lines were left out.
QStringList StepHeadings(const RecordedGame& game);
QStringList StepCells(const RecordedGame& game, const RecordedStep& step);
QString LeftOutRow(const ReportedRecord& record);

// The lines under the report's heading: the record's file, when the game began and its last
// line, a torn last line left out, and the lines the table leaves out.
QStringList ReportNotes(const ReportedRecord& record, const QString& recordName);
// The warning of a report made while the game was still under way.
QString UnfinishedNote();

// A team's stop after a line, with its finishing place once it has one: "120（1着）".
QString StopText(const RecordedTeam& team);

}  // namespace zentorra::results
