#pragma once

#include <QString>
#include <QTextStream>

namespace zentorra::course {

// The tool's standard output and standard error as text streams. A file or a pipe gets UTF-8
// with LF line ends on every system. On Windows a console gets the text as characters, not bytes,
// so that Japanese shows whatever code page the console uses.
QTextStream& StandardOutput();
QTextStream& StandardError();

// What every message of the tool on the standard error starts with: its name, as in
// "zentorra-course: unknown command "chek"".
inline const QString MessagePrefix = QStringLiteral("zentorra-course: ");

}  // namespace zentorra::course
