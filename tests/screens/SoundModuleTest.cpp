// The sound module as the program loads it: never before the board's first paint, never with
// --no-sound, and a module that is missing, broken or looked for in the working folder gives a
// silent game that beeps and keeps its mute key, never a crash. This executable links neither Qt
// Multimedia nor the sounds, so that what it maps comes from the module alone; each test runs in
// a process of its own.
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <link.h>

#include <cstring>
#include <functional>
#include <optional>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "files/DataFiles.h"
#include "sound/ModuleSounds.h"
#include "sound/SoundModule.h"
#include "start/CommandLine.h"
#include "start/Settings.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {
namespace {

// Whether a shared object whose path holds `part` is mapped into this process.
bool Mapped(const char* part) {
    struct Search {
        const char* part;
        bool found;
    } search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
            auto* s = static_cast<Search*>(data);
            s->found = info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->part);
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

constexpr const char* QtMultimedia = "libQt6Multimedia";
constexpr const char* SoundModule = "zentorra_sounds";

// What was mapped at one moment of a run.
struct Libraries {
    bool multimedia = false;
    bool module = false;
};

Libraries MappedNow() {
    return {Mapped(QtMultimedia), Mapped(SoundModule)};
}

// Notes what is mapped at the first paint of any widget of the board, before the widget draws.
class FirstPaintOfBoard final : public QObject {
  public:
    FirstPaintOfBoard() { qApp->installEventFilter(this); }
    ~FirstPaintOfBoard() override { qApp->removeEventFilter(this); }
    FirstPaintOfBoard(const FirstPaintOfBoard&) = delete;
    FirstPaintOfBoard& operator=(const FirstPaintOfBoard&) = delete;
    bool painted = false;
    Libraries atPaint;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!painted && event->type() == QEvent::Paint && widget != nullptr &&
            qobject_cast<screens::frmMain*>(widget->window()) != nullptr) {
            painted = true;
            atPaint = MappedNow();
        }
        return false;
    }
};

struct RunCase {
    const char* name;
    bool noSound;
};

// The real game's run on a course in a folder of its own, with the module beside this test as
// beside the program.
class ProgramRun : public ::testing::TestWithParam<RunCase> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Mapped(QtMultimedia)) << "run each test in a process of its own";
        GameState tables;
        SetCourse(tables, {});
        SetEvenCards(tables);
        WriteFile(QDir(dir_.path()), CourseFileName, CourseFileText(tables));
        WriteFile(QDir(dir_.path()), CardFileName, CardFileText(tables));
        ASSERT_TRUE(QFile::exists(QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QString::fromLatin1(screens::SoundModuleFileName))))
            << "the module is copied beside this test when it is built";
    }
    // Runs the game until it is idle, noting what is mapped then; a run that does not end fails.
    int Run(bool noSound, Libraries& atIdle) const {
        screens::GameOptions options;
        options.noSound = noSound;
        return RunGameIn(dir_.path(), options, [&atIdle] {
            atIdle = MappedNow();
            QCoreApplication::exit(0);
        });
    }

  private:
    QTemporaryDir dir_;
};

// Nothing of the sounds is mapped when the board first paints; once it is idle the module and
// Qt Multimedia are, unless the game was started with --no-sound.
TEST_P(ProgramRun, LoadsTheSoundModuleOnlyAfterTheFirstPaint) {
    FirstPaintOfBoard paint;
    Libraries atIdle;
    ASSERT_EQ(Run(GetParam().noSound, atIdle), 0);
    ASSERT_TRUE(paint.painted);
    EXPECT_FALSE(paint.atPaint.multimedia);
    EXPECT_FALSE(paint.atPaint.module);
    EXPECT_EQ(atIdle.module, !GetParam().noSound);
    EXPECT_EQ(atIdle.multimedia, !GetParam().noSound);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ProgramRun,
                         ::testing::Values(RunCase{"WithSounds", false},
                                           RunCase{"NoSoundOption", true}),
                         CaseName<RunCase>);

// Where the module is looked for.
enum class Where {
    BesideTheProgram,
    EmptyFolder,
    BrokenFile,
    // The folder beside the program, but given relative to the working folder.
    RelativeFolder,
};

struct ModuleCase {
    const char* name;
    bool wanted;
    Where where;
    bool loads;
    // The sounds' switch in the settings.
    bool enabled = true;
};

// The board on the module's sounds, loaded after the board is shown and even without an audio
// output, so that they count as heard.
class ModuleOnTheBoard : public BoardFixture, public ::testing::WithParamInterface<ModuleCase> {
  protected:
    void SetUp() override {
        const QString program = QCoreApplication::applicationDirPath();
        QString folder = program;
        switch (GetParam().where) {
            case Where::BesideTheProgram:
                break;
            case Where::EmptyFolder:
                folder = other_.path();
                break;
            case Where::BrokenFile:
                folder = other_.path();
                WriteFile(QDir(folder), QString::fromLatin1(screens::SoundModuleFileName),
                          "not a library");
                break;
            case Where::RelativeFolder:
                home_ = QDir::currentPath();
                QDir::setCurrent(program);
                folder = QStringLiteral(".");
                break;
        }
        // Barely audible on a developer's speakers.
        screens::SaveSoundSettings({GetParam().enabled, false, 0.01});
        moduleSounds.emplace(GetParam().wanted, QStringList{folder}, true);
        boardSounds = &*moduleSounds;
        StartBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
        previousHandler_ = qInstallMessageHandler(&Quiet);
        moduleSounds->Load();
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        if (!home_.isEmpty()) {
            QDir::setCurrent(home_);
        }
    }
    std::optional<screens::ModuleSounds> moduleSounds;

  private:
    // Qt Multimedia reports the missing audio output at every sound.
    static void Quiet(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                      const QString& /*text*/) {}

    QTemporaryDir other_;
    QString home_;
    QtMessageHandler previousHandler_ = nullptr;
};

// Found and loaded, the module's sounds are heard; otherwise the game is silent. Either way the
// messages beep, and the M key keeps the mute for the next run, unless the sounds are
// switched off by --no-sound or the settings, which load no module.
TEST_P(ModuleOnTheBoard, PlaysFromTheModuleOrIsSilent) {
    const ModuleCase& c = GetParam();
    EXPECT_EQ(moduleSounds->Loaded(), c.loads);
    EXPECT_EQ(moduleSounds->Audible(), c.loads);
    EXPECT_EQ(Mapped(SoundModule), c.loads);
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    EXPECT_EQ(screens::LoadSoundSettings().muted, c.wanted && c.enabled);
    EXPECT_FALSE(moduleSounds->Audible());
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    EXPECT_FALSE(screens::LoadSoundSettings().muted);
    EXPECT_EQ(moduleSounds->Audible(), c.loads);
    EXPECT_TRUE(SetEndBeeps(state, board.get(), messageBoxes));
    for (int i = 0; i < screens::SoundCount; ++i) {
        moduleSounds->Play(static_cast<screens::Sound>(i));
        moduleSounds->StartLoop(static_cast<screens::Sound>(i));
        moduleSounds->StopLoop(static_cast<screens::Sound>(i));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, ModuleOnTheBoard,
    ::testing::Values(ModuleCase{"BesideTheProgram", true, Where::BesideTheProgram, true},
                      ModuleCase{"Missing", true, Where::EmptyFolder, false},
                      ModuleCase{"Broken", true, Where::BrokenFile, false},
                      ModuleCase{"RelativeFolder", true, Where::RelativeFolder, false},
                      ModuleCase{"NoSoundOption", false, Where::BesideTheProgram, false},
                      ModuleCase{"SwitchedOffInTheSettings", true, Where::BesideTheProgram, false,
                                 false}),
    CaseName<ModuleCase>);

}  // namespace
}  // namespace zentorra::testing
