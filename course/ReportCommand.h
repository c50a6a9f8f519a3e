#pragma once

#include <QString>
#include <QTextStream>

namespace zentorra::course {

// zentorra-course report: reads a game's record and writes the PNG of its results and the report
// as PDF and HTML, beside the record or into folder when one is given. It prints each file it
// wrote to out, and to err why it could not (status 1), a torn last line that was left out, or
// that the game was still under way (the report then says so). Needs a QGuiApplication.
int MakeReport(const QString& recordPath, const QString& folder, QTextStream& out,
               QTextStream& err);

}  // namespace zentorra::course
