// Starts the game: the application with Japanese standard buttons and the board's font, then the
// main board on the course and cards of the working folder.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "GameState.h"
#include "Geometry.h"
#include "ModalWindow.h"
#include "Questions.h"
#include "RandomSource.h"
#include "frmMain.h"

namespace {

// Qt's own Japanese texts, so that the standard message boxes read はい / いいえ / キャンセル.
void LoadQtJapanese(QApplication& app, QTranslator& translator) {
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
    Q_UNUSED(app);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentorra"));
    QApplication::setWindowIcon(zentorra::screens::ProgramIcon());
    QTranslator translator;
    LoadQtJapanese(app, translator);
    zentorra::screens::RegisterFontSubstitutes();

    zentorra::GameState state;
    zentorra::SystemRandom random;
    zentorra::screens::StandardQuestions questions;
    zentorra::screens::frmMain board(state, random, questions, QDir::current());
    board.CentreOnScreen();
    if (!board.Load()) {
        return 1;
    }
    board.show();
    return QApplication::exec();
}
