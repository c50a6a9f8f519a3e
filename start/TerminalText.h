#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

#include "cli/ProgramTranslation.h"

namespace zentorra::screens {

// The program's arguments, the program's path first. On Windows they are taken as the system
// keeps them, in UTF-16, so that a folder or screen name outside the local code page arrives
// whole; elsewhere they are decoded from the local encoding.
QStringList ProgramArguments(int argc, char* argv[]);

// The texts the game writes to a terminal, in the user's language: Japanese in a Japanese locale
// (on Windows, under a Japanese display language), English otherwise. They are wanted before any
// application object exists, which tr() relies on, so the translations are asked directly.
class TerminalTexts {
  public:
    TerminalTexts();
    // Named and called as Qt's own translate(context, source), so that lupdate collects the
    // texts; one the translation lacks stays as written.
    QString translate(const char* context, const char* source) const;
    // The translations themselves, for the words the game shares with zentorra-course.
    const cli::ProgramTranslation& Translation() const { return translation_; }

  private:
    cli::ProgramTranslation translation_;
};

// Connects the standard output and error of a Windows program without a console of its own to
// the console of the command prompt that started it, so that --help, --version and the notes
// on the standard error show there. Does nothing elsewhere, or when the output is redirected.
void UseStartingConsole();

// Writes text to the standard output or error: on a Windows console as Unicode, so that
// Japanese shows whatever its code page; otherwise in the local encoding.
void WriteText(std::FILE* stream, const QString& text);

}  // namespace zentorra::screens
