#include "ProgramTranslation.h"

#include <QLocale>

namespace zentorra::cli {

bool LoadProgramTranslation(QTranslator& translator, const QString& catalogue) {
    return translator.load(QLocale(), catalogue, QStringLiteral("_"), QStringLiteral(":/i18n"));
}

}  // namespace zentorra::cli
