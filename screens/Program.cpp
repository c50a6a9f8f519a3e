#include "Program.h"

#include <QLibraryInfo>
#include <QLocale>

#include "Geometry.h"
#include "ModalWindow.h"

namespace zentorra::screens {

void SetUpApplication(QApplication& app, QTranslator& translator) {
    QApplication::setApplicationName(QStringLiteral("Zentorra"));
    QApplication::setWindowIcon(ProgramIcon());
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }
    RegisterFontSubstitutes();
}

}  // namespace zentorra::screens
