#pragma once

#include <QString>
#include <QStringList>

#include "record/RecordedGame.h"

namespace zentorra::results {

// The table of every line of the record, as the PDF and the HTML report show it: its headings,
// and one row of cells a line.
QStringList StepHeadings(const RecordedGame& game);
QStringList StepCells(const RecordedGame& game, const RecordedStep& step);

// The lines under the report's heading: the record's file, when the game began and its last
// line, and a torn last line left out.
QStringList ReportNotes(const RecordedGame& game, const QString& recordName);
// The warning of a report made while the game was still under way.
QString UnfinishedNote();

// A team's stop after a line, with its finishing place once it has one: "120（1着）".
QString StopText(const RecordedTeam& team);

}  // namespace zentorra::results
