/*
 * Sets up the application and runs the game on the current folder until the event loop ends.
 */
#include "Program.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

#include "GameState.h"
#include "Geometry.h"
#include "MessageBoxes.h"
#include "ModalWindow.h"
#include "RandomSource.h"
#include "frmMain.h"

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

int RunGame(QApplication& app, const std::function<void()>& whenIdle) {
    QTranslator translator;
    SetUpApplication(app, translator);
    // The board holds on to these while it runs; declared before it, they are destroyed after it.
    GameState state;
    SystemRandom random;
    StandardMessageBoxes messageBoxes;
    frmMain board(state, random, messageBoxes, QDir::current());
    board.CentreOnScreen();
    // A failed load ends the program with status 1 before the board is shown.
    if (!board.Load()) {
        return 1;
    }
    board.show();
    if (whenIdle) {
        // A zero timer fires only once exec() below has started the event loop.
        QTimer::singleShot(0, &app, whenIdle);
    }
    return QApplication::exec();
}

}  // namespace zentorra::screens
