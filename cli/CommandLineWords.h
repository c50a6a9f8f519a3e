#pragma once

#include <QString>

#include "cli/ParseFault.h"
#include "cli/ProgramTranslation.h"

namespace zentorra::cli {

// The words in which both programs report a wrong command line, so that the game and the course
// tool say a mistake alike, in English and in the user's language. They are translated once, in
// the shared catalogue that ProgramTranslation loads beside each program's own.

// What the parser refused, with the option as it was typed: unknown option "--colour". For a
// refusal of another kind, the parser's own text.
QString ParseProblem(const ProgramTranslation& translation, const ParseFault& fault);

// The line after a usage error, without its line break: where to read more, naming the program
// as it was started.
QString TryHelp(const ProgramTranslation& translation, const QString& program);

}  // namespace zentorra::cli
