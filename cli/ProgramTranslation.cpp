/*
 * Loads two catalogues at construction and lists those found, for both direct lookup and
 * installation.
 */
#include "cli/ProgramTranslation.h"

#include <QCoreApplication>
#include <QLocale>

namespace zentorra::cli {

namespace {

// The catalogue of the words both programs share.
const QString SharedCatalogue = QStringLiteral("zentorra-cli");

}  // namespace

ProgramTranslation::ProgramTranslation(const QString& catalogue) {
    Load(own_, catalogue);
    Load(shared_, SharedCatalogue);
}

void ProgramTranslation::Load(QTranslator& translator, const QString& catalogue) {
    if (translator.load(QLocale(), catalogue, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        // Points into this object, so a copied list would still refer to the original's
        // translators.
        loaded_.append(&translator);
    }
}

void ProgramTranslation::Install() {
    for (QTranslator* translator : loaded_) {
        // Qt asks the translator installed last first, so tr() tries the shared words before the
        // program's own.
        QCoreApplication::installTranslator(translator);
    }
}

QString ProgramTranslation::translate(const char* context, const char* source) const {
    for (const QTranslator* translator : loaded_) {
        const QString text = translator->translate(context, source);
        // Empty means this catalogue lacks the text, so the next is asked.
        if (!text.isEmpty()) {
            return text;
        }
    }
    return QString::fromUtf8(source);
}

}  // namespace zentorra::cli
