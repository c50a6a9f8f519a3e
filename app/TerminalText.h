#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace zentorra::screens {

// The program's arguments, the program's path first. On Windows they are taken as the system
// keeps them, in UTF-16, so that a folder or screen name outside the local code page arrives
// whole; elsewhere they are decoded from the local encoding.
QStringList ProgramArguments(int argc, char* argv[]);

// Connects the standard output and error of a Windows program without a console of its own to
// the console of the command prompt that started it, so that --help, --version and the notes
// on the standard error show there. Does nothing elsewhere, or when the output is redirected.
void UseStartingConsole();

// Writes text to the standard output or error: on a Windows console as Unicode, so that
// Japanese shows whatever its code page; otherwise in the local encoding.
void WriteText(std::FILE* stream, const QString& text);

}  // namespace zentorra::screens
