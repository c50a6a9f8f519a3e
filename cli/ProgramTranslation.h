#pragma once

#include <QString>
#include <QTranslator>

namespace zentorra::cli {

// Loads the program's built-in messages for the user's language into translator: on Linux the
// language of LC_ALL, LC_MESSAGES or LANG, on Windows the user's display language. Returns false,
// and the program speaks English, when that language has no translation. catalogue names the
// program's compiled translations, built into it under :/i18n as catalogue_LANGUAGE.qm.
bool LoadProgramTranslation(QTranslator& translator, const QString& catalogue);

}  // namespace zentorra::cli
