/*
 * Turns a described parse failure into one line for the user, looked up through the translation
 * passed in rather than tr(), so no application object is needed.
 */
#include "cli/CommandLineWords.h"

namespace zentorra::cli {

QString ParseProblem(const ProgramTranslation& translation, const ParseFault& fault) {
    switch (fault.kind) {
        case ParseFault::Kind::UnknownOption:
            // The option goes in after the lookup, because the catalogue is keyed by the text with
            // its %1.
            return translation.translate("CommandLineWords", "unknown option \"%1\"")
                .arg(fault.option);
        case ParseFault::Kind::MissingValue:
            return translation.translate("CommandLineWords", "option \"%1\" needs a value")
                .arg(fault.option);
        case ParseFault::Kind::UnexpectedValue:
            return translation.translate("CommandLineWords", "option \"%1\" takes no value")
                .arg(fault.option);
        case ParseFault::Kind::Other:
            break;
    }
    // DescribeParseFault fills text only for Other.
    return fault.text;
}

QString TryHelp(const ProgramTranslation& translation, const QString& program) {
    return translation.translate("CommandLineWords", "Try \"%1 --help\" for more information.")
        .arg(program);
}

}  // namespace zentorra::cli
