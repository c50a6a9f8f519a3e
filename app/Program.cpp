#include "Program.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

#include <optional>

#include "CommandLine.h"
#include "EffectSounds.h"
#include "FolderLock.h"
#include "GameState.h"
#include "Geometry.h"
#include "MessageBoxes.h"
#include "ModalWindow.h"
#include "RandomSource.h"
#include "Settings.h"
#include "StageMonitors.h"
#include "StartFolder.h"
#include "frmMain.h"

namespace zentorra::screens {

void SetUpApplication(QApplication& app, QTranslator& translator) {
    SetApplicationIdentity();
    QApplication::setWindowIcon(ProgramIcon());
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }
    SetUpBoardFont();
}

void ShowAsLastShown(frmMain& board) {
    const DisplaySettings last = LoadDisplaySettings();
    BoardScaling& scaling = board.Scaling();
    scaling.ShowAs(last.scale, last.fullScreen);
    QObject::connect(&scaling, &BoardScaling::DisplayChanged, &board, [&scaling] {
        SaveDisplaySettings({scaling.WindowedScale(), scaling.IsFullScreen()});
    });
}

int RunGame(QApplication& app, const GameOptions& options, const std::function<void()>& whenIdle) {
    QTranslator translator;
    SetUpApplication(app, translator);
    StandardMessageBoxes messageBoxes;
    if (const std::optional<int> refused = EnterStartFolder(options, messageBoxes)) {
        return *refused;
    }
    // One game per folder: a second copy says so and ends before it touches any file.
    FolderLock lock(QDir::current());
    const QString locked = lock.Acquire();
    if (!locked.isEmpty()) {
        messageBoxes.ReportFailure(nullptr, locked);
        return ExitCannotStart;
    }
    lock.RemoveLeftoverTemporaries();
    GameState state;
    SystemRandom random;
    EffectSounds sounds(!options.noSound);
    frmMain board(state, random, messageBoxes, QDir::current(), sounds);
    board.Scaling().CentreOnScreen();
    if (!board.Load()) {
        return ExitCannotStart;
    }
    ShowAsLastShown(board);
    // With a second screen the room gets the stage there, and the board becomes the console. A
    // choice made on the command line holds for the next runs too.
    const StageSettings stageChoice = ApplyStageOptions(options, LoadStageSettings());
    if (options.oneScreen || !options.stageScreen.isEmpty()) {
        SaveStageSettings(stageChoice);
    }
    StageMonitors stage(board, stageChoice);
    // The sounds load once the board is on its way to the screen, so its first paint waits for
    // nothing; until then no key of the board has been pressed.
    QTimer::singleShot(0, &app, [&sounds] { sounds.Load(); });
    if (whenIdle) {
        QTimer::singleShot(0, &app, whenIdle);
    }
    return QApplication::exec();
}

}  // namespace zentorra::screens
