// The real game killed outright (SIGKILL, as a crash or a power cut) at random moments while it
// is played from the keyboard, then started again and restored: every line of its record must
// read, no line may be damaged or lost, every question the backup counts as closed must have its
// line, and the restored game must go on in the same file. The seed of the moments is printed,
// so that a failure can be played again with ZENTORRA_KILL_SEED.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include "GameUnderX.h"
#include "XDisplay.h"
#include "record/GameRecord.h"

namespace zentorra::xvfb {

namespace {

const QString ConsoleCaption = QStringLiteral("Zentorra Ver");
const QString RestoreCaption = QStringLiteral("バックアップファイル");
const QString SetEndCaption = QStringLiteral("セット終了");
constexpr int StartMilliseconds = 20000;
constexpr int StepMilliseconds = 15000;
constexpr int Rounds = 3;
// A window that stays however often it is answered ends the step as failed.
constexpr int MostAnswersInAStep = 60;

class RecordAfterKill : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Prepare());
        const QByteArray seed = qgetenv("ZENTORRA_KILL_SEED");
        seed_ = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt();
        random_.seed(seed_);
        std::printf("ZENTORRA_KILL_SEED=%u\n", seed_);
    }
    void TearDown() override {
        game_.Kill();
        if (HasFailure()) {
            std::printf("The record:\n%s\n", RecordBytes().constData());
        }
    }

    void StartGame() {
        ASSERT_TRUE(game_.Start({QStringLiteral("--no-sound"), QStringLiteral("--one-screen")}));
    }

    std::optional<XWindow> Console() const {
        for (const XWindow& window : VisibleWindows()) {
            if (window.name.startsWith(ConsoleCaption)) {
                return window;
            }
        }
        return std::nullopt;
    }
    std::optional<XWindow> ModalWindow() const {
        for (const XWindow& window : VisibleWindows()) {
            if (!window.name.startsWith(ConsoleCaption)) {
                return window;
            }
        }
        return std::nullopt;
    }
    // A key on the console, given the keyboard first: no window manager runs here.
    void PressOnConsole(const QString& key) {
        const std::optional<XWindow> console = Console();
        ASSERT_TRUE(console.has_value()) << "the console is gone";
        ASSERT_TRUE(Focus(*console));
        ASSERT_TRUE(PressKey(key));
    }

    // The windows on the screen, for a failure's message.
    static std::string WindowsShown() {
        QStringList names;
        for (const XWindow& window : VisibleWindows()) {
            names << u'"' + window.name + u'"';
        }
        return "; the windows shown: " + names.join(QStringLiteral(", ")).toStdString();
    }

    QStringList RecordFiles() const {
        return game_.Folder().entryList({QStringLiteral("zentorra-*.csv")}, QDir::Files,
                                        QDir::Name);
    }
    QByteArray RecordBytes() const {
        const QStringList files = RecordFiles();
        QFile file(files.isEmpty() ? QString() : game_.Folder().filePath(files.back()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    RecordedGame Record() const {
        RecordedGame game;
        const QStringList files = RecordFiles();
        if (!files.isEmpty()) {
            ReadRecord(game_.Folder().filePath(files.back()), game);
        }
        return game;
    }
    // The number of questions the backup counts as closed.
    int QuestionsClosed() const {
        QFile backup(game_.Folder().filePath(QStringLiteral("_ztbak.tmp")));
        return backup.open(QIODevice::ReadOnly) ? backup.readLine().trimmed().toInt() : -1;
    }

    // Runs the event loop until condition holds, answering every window that opens meanwhile
    // with Enter (a spinning die or card stops, then OK; a message is answered). One key goes to
    // each window seen, so that no key is left over to answer a window before the test has seen
    // it. A correct answer may open window after window (dice, messages, cards), slowly on a
    // loaded machine: the time allowed counts from the last window answered.
    bool SettleUntil(const std::function<bool()>& condition) {
        for (int answers = 0; answers < MostAnswersInAStep; ++answers) {
            std::optional<XWindow> modal;
            const bool settled = game_.Waits(
                [&] {
                    modal = ModalWindow();
                    return modal.has_value() || condition();
                },
                StepMilliseconds);
            if (!settled || !modal) {
                return settled;
            }
            Answer(*modal);
        }
        return false;
    }
    void Answer(const XWindow& modal) {
        if (modal.name.startsWith(SetEndCaption)) {
            ++setEndsAnswered_;
        }
        if (!Focus(modal)) {
            return;  // closed meanwhile
        }
        PressKey(QStringLiteral("Return"));
        WaitUntil([&] { return !ModalWindow().has_value(); }, 500);
    }

    // A team that may answer now, by the teams' values on the record's last line.
    std::optional<int> TeamThatMayAnswer() {
        const RecordedGame game = Record();
        if (game.steps.empty()) {
            return std::nullopt;
        }
        std::vector<int> free;
        for (int team = 0; team < TeamCount; ++team) {
            const RecordedTeam& values = game.steps.back().teams[team];
            if (values.rest == 0 && values.finishOrder == NotFinished) {
                free.push_back(team);
            }
        }
        if (free.empty()) {
            return std::nullopt;
        }
        return free[random_.bounded(static_cast<int>(free.size()))];
    }

    // One step of play from the keys: THRU, or a team's buzz-in and its wrong answer, correct
    // answer or CANCEL. Returns the keys; every key but the last has been pressed and settled,
    // the last is pressed only when settle is true.
    void PlayStep(bool settle) {
        const std::optional<int> team = TeamThatMayAnswer();
        const int choice = team ? static_cast<int>(random_.bounded(4)) : 0;
        if (choice == 0) {
            Press(QStringLiteral("t"), settle, true);
            return;
        }
        const size_t lines = Record().steps.size();
        PressOnConsole(QString(QChar(u'a' + *team)));
        ASSERT_TRUE(SettleUntil([&] { return Record().steps.size() > lines; }))
            << "the buzz-in wrote no line" << WindowsShown();
        const QString keys[] = {QString(), QStringLiteral("BackSpace"), QStringLiteral("Return"),
                                QStringLiteral("Escape")};
        Press(keys[choice], settle, choice != 3);
    }
    // The backup is written before the set-end message opens: a step that ends a set is settled
    // once that message has been answered too, or it would swallow the next key.
    void Press(const QString& key, bool settle, bool closesQuestion) {
        const int closed = QuestionsClosed();
        const size_t lines = Record().steps.size();
        const int setEndsAnswered = setEndsAnswered_;
        PressOnConsole(key);
        if (settle) {
            ASSERT_TRUE(SettleUntil([&] {
                if (!closesQuestion) {
                    return Record().steps.size() > lines;
                }
                if (QuestionsClosed() <= closed) {
                    return false;
                }
                const std::vector<RecordedStep> steps = Record().steps;
                const bool endsSet = std::any_of(
                    steps.begin() + static_cast<std::ptrdiff_t>(std::min(lines, steps.size())),
                    steps.end(),
                    [](const auto& step) { return step.event == RecordEvent::SetEnd; });
                return !endsSet || setEndsAnswered_ > setEndsAnswered;
            })) << "the step did not close: "
                << key.toStdString() << WindowsShown();
        }
    }

    // The checks after a kill: the record reads whole, what was on disk before the kill is
    // still there, and every question the backup counts has its closing line.
    void CheckRecordAfterKill(const QByteArray& before) {
        ASSERT_EQ(RecordFiles().size(), 1U) << RecordFiles().join(u' ').toStdString();
        const QString path = game_.Folder().filePath(RecordFiles().front());
        ReadRecordResult read = ReadRecordFile(path);
        ASSERT_EQ(read.error, QString());
        EXPECT_FALSE(read.game.tornLastLine) << "a line is written in one piece";
        const QByteArray after = RecordBytes();
        EXPECT_TRUE(after.startsWith(before)) << "a line on disk before the kill changed";
        const int closed = QuestionsClosed();
        for (int question = 1; question <= closed; ++question) {
            const bool found = std::any_of(
                read.game.steps.begin(), read.game.steps.end(), [question](const auto& step) {
                    return step.question == question && (step.event == RecordEvent::Thru ||
                                                         step.event == RecordEvent::WrongAnswer ||
                                                         step.event == RecordEvent::CorrectAnswer);
                });
            EXPECT_TRUE(found) << "question " << question << " closed but has no line";
        }
    }

    // Starts the game again, restores its backup with Yes, and checks that the record goes on in
    // the same file with a Restore line.
    void RestoreAndCheck(const QByteArray& before) {
        const int closed = QuestionsClosed();
        StartGame();
        std::optional<XWindow> box;
        ASSERT_TRUE(WaitUntil(
            [&] {
                box = WindowNamed(RestoreCaption);
                return box.has_value();
            },
            StartMilliseconds))
            << "no restore question";
        ASSERT_TRUE(Focus(*box));
        ASSERT_TRUE(PressKey(QStringLiteral("Return")));  // Yes is the default
        ASSERT_TRUE(WaitUntil([&] { return Console().has_value(); }, StartMilliseconds));
        ASSERT_TRUE(WaitUntil(
            [&] {
                const RecordedGame game = Record();
                return !game.steps.empty() && game.steps.back().event == RecordEvent::Restore;
            },
            StartMilliseconds))
            << "the restored game wrote no Restore line";
        EXPECT_EQ(RecordFiles().size(), 1U) << "the restored game began another file";
        EXPECT_TRUE(RecordBytes().startsWith(before)) << "the restore changed earlier lines";
        EXPECT_EQ(Record().steps.back().question, closed + 1);
    }

    GameUnderX game_;
    int setEndsAnswered_ = 0;
    quint32 seed_ = 0;
    QRandomGenerator random_;
};

TEST_F(RecordAfterKill, EveryClosedStepIsThereAndTheRestoredGameGoesOnInTheSameFile) {
    StartGame();
    ASSERT_TRUE(WaitUntil([&] { return Console().has_value(); }, StartMilliseconds))
        << "the console did not open";
    ASSERT_TRUE(WaitUntil([&] { return !Record().steps.empty(); }, StartMilliseconds))
        << "the game began no record";
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        const int steps = 1 + static_cast<int>(random_.bounded(6));
        for (int step = 0; step < steps; ++step) {
            PlayStep(true);
            if (HasFatalFailure()) {
                return;
            }
        }
        const QByteArray before = RecordBytes();
        // The kill comes at once, amid the step's windows or its writing, or once it is done.
        PlayStep(false);
        QThread::msleep(random_.bounded(400));
        game_.Kill();
        CheckRecordAfterKill(before);
        const QByteArray killed = RecordBytes();
        RestoreAndCheck(killed);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace

}  // namespace zentorra::xvfb
