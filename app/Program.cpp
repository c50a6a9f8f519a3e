#include "app/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

#include <optional>
#include <utility>

#include "app/GameOnBoard.h"
#include "app/PhoneServerDesk.h"
#include "app/StageMonitors.h"
#include "app/StartFolder.h"
#include "console/frmMain.h"
#include "files/FolderLock.h"
#include "rules/RandomSource.h"
#include "sound/ModuleSounds.h"
#include "start/CommandLine.h"
#include "start/Settings.h"
#include "state/GameState.h"
#include "widgets/Geometry.h"
#include "windows/MessageBoxes.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

namespace {

// A window that has not painted within this time (one that opens minimised, say) no longer
// holds back what waits for its first paint.
constexpr int LongestWaitForPaint = 1000;

// Runs a task once, just after the first paint of a widget, so that its first frame waits for
// nothing the task does.
class AfterFirstPaint final : public QObject {
  public:
    AfterFirstPaint(QWidget& widget, std::function<void()> task)
        : widget_(widget), task_(std::move(task)) {
        widget_.installEventFilter(this);
        QTimer::singleShot(LongestWaitForPaint, this, [this] { Run(); });
    }

  protected:
    // The paint event comes before the widget draws; the task runs once the frame is done.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            widget_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

  private:
    void Run() {
        if (task_) {
            widget_.removeEventFilter(this);
            std::exchange(task_, {})();
        }
    }

    QWidget& widget_;
    std::function<void()> task_;
};

// Where the sound module is looked for: beside the program, as in the build and the Windows
// packages, then in the installed game's private folder, found from the program's own folder.
// Neither the working folder nor the environment has a say in what the game loads.
QStringList SoundModuleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList folders{program.absolutePath()};
#ifdef ZENTORRA_SOUND_MODULE_DIR
    folders.append(QDir::cleanPath(program.filePath(QStringLiteral(ZENTORRA_SOUND_MODULE_DIR))));
#endif
    return folders;
}

}  // namespace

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
    ModuleSounds sounds(!options.noSound, SoundModuleFolders());
    GameOnBoard game(state, random, messageBoxes, QDir::current(), sounds);
    frmMain& board = game.Board();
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
    // The teams' phones: off unless the command line or the last run turned them on. The keys
    // taught for buzzer boxes are the last run's.
    board.TeamKeys() = BuzzerKeys(LoadBuzzerKeySettings());
    board.OnKeysTaught(&SaveBuzzerKeySettings);
    PhoneServerDesk phones([&game] { return game.Rules().GameClock()(); });
    PhoneSettings phoneChoice = ApplyPhoneOptions(options, LoadPhoneSettings());
    if (options.phones || !options.phonesPort.isEmpty()) {
        SavePhoneSettings(phoneChoice);
    }
    board.UsePhones(phones, phoneChoice.port, [phoneChoice](bool on) mutable {
        phoneChoice.enabled = on;
        SavePhoneSettings(phoneChoice);
    });
    if (phoneChoice.enabled) {
        board.TogglePhones();
    }
    // The sound module, Qt Multimedia and the audio system behind them load once the board has
    // painted, so its first frame waits for nothing; until then the game is silent.
    AfterFirstPaint idle(board.Board(), [&sounds, &whenIdle] {
        sounds.Load();
        if (whenIdle) {
            whenIdle();
        }
    });
    return QApplication::exec();
}

}  // namespace zentorra::screens
