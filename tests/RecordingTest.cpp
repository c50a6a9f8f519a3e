// The game's record as the rules write it: which line each step writes, what it says, and that
// the file on disk reads back as the game's own record; a restored game continuing its record;
// a record that cannot be written.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestCourse.h"
#include "record/TeamNames.h"

namespace zentorra::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// A line as the tests expect it: its event, team and question, and words its details hold.
struct Line {
    RecordEvent event;
    int16_t team;
    int16_t question;
    std::vector<std::string> says;
};

class Recording : public GameFixture {
  protected:
    Recording() {
        SetCourse(state, {{3, StopKind::CardPoint}, {5, StopKind::Junction}});
        SetEvenCards(state);
        game.SetClock([this] { return now; });
    }

    QStringList RecordFiles() const {
        return Folder().entryList({QStringLiteral("zentorra-*.csv")}, QDir::Files);
    }
    // The game's record read back from its file; it must be the game's own record.
    RecordedGame OnDisk() const {
        RecordedGame read;
        EXPECT_EQ(ReadRecord(game.RecordState().path, read), QString());
        return read;
    }
    void ExpectLines(const std::vector<Line>& expected) const {
        const RecordedGame& record = game.Record();
        ASSERT_THAT(record.steps, SizeIs(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const RecordedStep& step = record.steps[i];
            EXPECT_EQ(step.event, expected[i].event);
            EXPECT_EQ(step.team, expected[i].team);
            EXPECT_EQ(step.question, expected[i].question);
            for (const std::string& words : expected[i].says) {
                EXPECT_THAT(step.details.toStdString(), HasSubstr(words));
            }
        }
        const RecordedGame read = OnDisk();
        EXPECT_EQ(read.steps, record.steps) << "the file holds what the game recorded";
        EXPECT_EQ(read.teamNames, record.teamNames);
    }

    qint64 now = 1000;
};

struct StepCase {
    const char* name;
    std::function<void(qint64& clock, GameState&, RecordingScreen&, Game&)> play;
    std::vector<Line> lines;
};

const Line StartLine{RecordEvent::Start, NoTeam, 1, {"新しいゲーム"}};

const std::vector<StepCase>& StepCases() {
    static const std::vector<StepCase> cases = {
        {"Thru",
         [](qint64&, GameState&, RecordingScreen&, Game& game) { game.OnThru(); },
         {StartLine, {RecordEvent::Thru, NoTeam, 1, {}}}},
        {"WrongAnswer",
         [](qint64&, GameState&, RecordingScreen&, Game& game) {
             game.OnTeamButton(1);
             game.OnWrongAnswer();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 1, 1, {}},
          {RecordEvent::WrongAnswer, 1, 1, {"次の問題は休み"}}}},
        // The later keys of the lock-out go on the line that drops the selection.
        {"CancelWithLaterKeys",
         [](qint64& clock, GameState&, RecordingScreen&, Game& game) {
             game.OnTeamKey(0);
             clock += 85;
             game.OnTeamKey(2);
             game.OnTeamButton(3);
             game.OnCancel();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 0, 1, {"（キー）"}},
          {RecordEvent::BuzzIn, 3, 1, {"Aから選び直し"}},
          {RecordEvent::Cancel, 3, 1, {"あとから届いたキー: C +0.085秒"}}}},
        // The source of each buzz: the first, a phone's, on its line; the later ones with the
        // line that drops the selection.
        {"PhoneBuzzWithLaterPresses",
         [](qint64& clock, GameState&, RecordingScreen&, Game& game) {
             game.OnTeamBuzz({1, clock - 30, BuzzSource::Phone});
             game.OnTeamKey(3);
             game.OnTeamBuzz({2, clock - 10, BuzzSource::Phone});
             game.OnCancel();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 1, 1, {"（スマホ）"}},
          {RecordEvent::Cancel, 1, 1, {"D +0.030秒（キー）、C +0.020秒（スマホ）"}}}},
        // A roll that ends on the junction, its bonus roll, and the messages.
        {"CorrectAnswerWithJustBonus",
         [](qint64&, GameState&, RecordingScreen& screen, Game& game) {
             screen.faces = {5, 4};
             game.OnTeamButton(0);
             game.OnTeamKey(1);
             game.OnCorrectAnswer();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 0, 1, {}},
          {RecordEvent::CorrectAnswer,
           0,
           1,
           {"サイコロ 5（10面）: 0→5", "STOP「S5 到着です」",
            "ジャストボーナス「サイコロをもう一度」", "サイコロ 4（10面）: 5→9",
            "あとから届いたキー: B +0.000秒"}}}},
        {"CardDrawn",
         [](qint64&, GameState&, RecordingScreen& screen, Game& game) {
             screen.faces = {3};
             screen.cards = {0};
             game.OnTeamButton(2);
             game.OnCorrectAnswer();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 2, 1, {}},
          {RecordEvent::CorrectAnswer, 2, 1, {"0→3", "カードポイント「", "カード「Card0」"}},
          {RecordEvent::Card, 2, 1, {"カード0「Card0」", "C: 金貨 0→1"}}}},
        {"Goal",
         [](qint64&, GameState& state, RecordingScreen& screen, Game& game) {
             state.teams[3].teamPos = 118;
             screen.faces = {6};
             game.OnTeamButton(3);
             game.OnCorrectAnswer();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 3, 1, {}},
          {RecordEvent::CorrectAnswer, 3, 1, {"118→120", "ゴール「ゴールイン!!」", "1着"}}}},
        // The set end has a line of its own after the question that ended it, with what ran out.
        {"SetEnd",
         [](qint64&, GameState& state, RecordingScreen&, Game& game) {
             state.questionCount = 9;
             state.teams[1].teamStatus = DiceStatus::Turtle;
             game.OnThru();
         },
         {StartLine,
          {RecordEvent::Thru, NoTeam, 10, {}},
          {RecordEvent::SetEnd, NoTeam, 10, {"ドライバー交代です", "B: 状態 カメのろい→なし"}}}},
        {"Adjustment",
         [](qint64&, GameState&, RecordingScreen& screen, Game& game) {
             screen.adjust = [](Adjustment& a) {
                 a.questionCount = 4;
                 a.teams[2].teamPos = 30;
                 a.teams[0].teamGold = 2;
             };
             game.OnAdjust();
         },
         {StartLine,
          {RecordEvent::Adjustment, NoTeam, 5, {"問題 1→5", "A: 金貨 0→2", "C: 位置 0→30"}}}},
        {"Undo",
         [](qint64&, GameState&, RecordingScreen& screen, Game& game) {
             game.OnTeamButton(1);
             game.OnWrongAnswer();
             screen.undoAnswers = {true};
             game.OnUndo();
         },
         {StartLine,
          {RecordEvent::BuzzIn, 1, 1, {}},
          {RecordEvent::WrongAnswer, 1, 1, {}},
          {RecordEvent::Undo,
           1,
           1,
           {"1問目（チームBの誤答）を取り消し", "問題 2→1", "B: 休み 1→0"}}}},
        {"Close",
         [](qint64&, GameState&, RecordingScreen&, Game& game) { game.OnExitConfirmed(); },
         {StartLine, {RecordEvent::Close, NoTeam, 1, {}}}},
    };
    return cases;
}

class StepLines : public Recording, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepLines, AreWrittenAsTheStepCloses) {
    StartNewGame();
    GetParam().play(now, state, screen, game);
    ExpectLines(GetParam().lines);
    EXPECT_TRUE(screen.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, StepLines, ::testing::ValuesIn(StepCases()), CaseName<StepCase>);

TEST_F(Recording, EachLineCarriesTheTeamsAsTheyStandAfterIt) {
    StartNewGame();
    Place(0, 40);
    state.teams[1].teamGold = 3;
    screen.faces = {2};
    game.OnTeamButton(0);
    game.OnCorrectAnswer();
    const RecordedStep& answer = game.Record().steps.back();
    EXPECT_EQ(answer.teams[0], (RecordedTeam{42, 0, DiceStatus::None, 0, 1, NotFinished, false}));
    EXPECT_EQ(answer.teams[1], (RecordedTeam{0, 0, DiceStatus::None, 3, 2, NotFinished, false}));
    EXPECT_EQ(answer.teams[3].rank, 3);
}

TEST_F(Recording, ClosingTheBoardKeepsTheRecordAndRemovesTheBackup) {
    StartNewGame();
    game.OnThru();
    game.OnExitConfirmed();
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
    EXPECT_THAT(RecordFiles(), SizeIs(1));
    EXPECT_TRUE(game.Record().closed);
    EXPECT_TRUE(OnDisk().closed);
}

// The game broke off (no Close line) and is restored at the next start: the same file goes on.
TEST_F(Recording, ARestoredGameContinuesItsRecord) {
    StartNewGame();
    game.OnThru();
    game.OnTeamButton(2);
    game.OnWrongAnswer();
    const QString path = game.RecordState().path;
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.RecordState().path, path);
    EXPECT_THAT(RecordFiles(), SizeIs(1));
    const std::vector<RecordedStep>& steps = again.Record().steps;
    ASSERT_THAT(steps, SizeIs(5));
    EXPECT_EQ(steps[3].event, RecordEvent::WrongAnswer);
    EXPECT_EQ(steps[4].event, RecordEvent::Restore);
    EXPECT_THAT(steps[4].details.toStdString(), HasSubstr("2問目まで"));
    again.OnThru();
    RecordedGame read;
    ASSERT_EQ(ReadRecord(path, read), QString());
    EXPECT_EQ(read.steps, again.Record().steps);
}

TEST_F(Recording, ARestoreWithoutAnOpenRecordBeginsANewOneWithRestore) {
    StartNewGame();
    game.OnThru();
    game.OnExitConfirmed();
    WriteFile(Folder(), BackupFileName,
              BackupText(7, {{3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_THAT(RecordFiles(), SizeIs(2)) << "the closed game's record is not reopened";
    ASSERT_THAT(again.Record().steps, SizeIs(1));
    EXPECT_EQ(again.Record().steps[0].event, RecordEvent::Restore);
    EXPECT_EQ(again.Record().steps[0].question, 8);
}

// Lines naming other teams than its header would make the record unreadable.
TEST_F(Recording, ARestoreWithOtherTeamNamesBeginsANewRecord) {
    StartNewGame();
    game.OnThru();
    WriteFile(Folder(), TeamNamesFileName, "Red\nWhite\nBlue\nYellow\n");
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_NE(again.RecordState().path, game.RecordState().path);
    ASSERT_THAT(again.Record().steps, SizeIs(1));
    EXPECT_EQ(again.Record().steps[0].event, RecordEvent::Restore);
    EXPECT_THAT(OnDisk().steps, SizeIs(2)) << "the first record is left as it was";
}

// The quiz master opened the record in a spreadsheet and saved it (here: without its byte order
// mark, as a text editor or a spreadsheet's plain "CSV" does). The game leaves that file alone
// and goes on, whole, in a new one, said once.
TEST_F(Recording, ARecordSavedByAnotherProgramIsLeftAloneAndTheRecordGoesOnWhole) {
    StartNewGame();
    game.OnThru();
    const QString first = game.RecordState().path;
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll().mid(3).replace("\r\n", "\n");
    file.close();
    WriteFile(Folder(), QFileInfo(first).fileName(), saved);
    game.OnThru();
    game.OnThru();
    EXPECT_NE(game.RecordState().path, first);
    EXPECT_THAT(screen.Calls("ShowWarning(記録ファイル)"), SizeIs(1));
    EXPECT_EQ(OnDisk().steps, game.Record().steps);
    EXPECT_THAT(OnDisk().steps, SizeIs(4));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved) << "the saved file was written to";
}

// Restored after the record was saved by another program: its steps go on in a new file.
TEST_F(Recording, ARestoreFromARecordSavedByAnotherProgramGoesOnInANewFile) {
    StartNewGame();
    game.OnThru();
    const QString first = game.RecordState().path;
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll().mid(3);
    file.close();
    WriteFile(Folder(), QFileInfo(first).fileName(), saved);
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_NE(again.RecordState().path, first);
    ASSERT_THAT(again.Record().steps, SizeIs(3));
    RecordedGame read;
    ASSERT_EQ(ReadRecord(again.RecordState().path, read), QString());
    EXPECT_EQ(read.steps, again.Record().steps);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved) << "the saved file was written to";
}

// The clock was set back after a game that was closed: the broken-off game's record has the older
// name. The restore goes on in the record that ends where the backup stands, not in another
// broken-off game's record of a newer name.
TEST_F(Recording, ARestoreAfterTheClockWasSetBackGoesOnInTheRecordEndingWhereTheGameStands) {
    StartNewGame();
    game.OnTeamButton(0);
    game.OnWrongAnswer();
    game.OnThru();
    const QString path = game.RecordState().path;
    const auto writeRecord = [this](const QString& name, RecordEvent last, int16_t pos) {
        RecordFile record(Folder().filePath(name), game.Record().teamNames);
        RecordedStep step = game.Record().steps.back();
        step.teams[1].pos = pos;
        for (const RecordEvent event : {RecordEvent::Start, last}) {
            step.event = event;
            ASSERT_EQ(record.Append(step), QString());
        }
    };
    writeRecord(QStringLiteral("zentorra-2099-12-31-2359.csv"), RecordEvent::Close, 0);
    writeRecord(QStringLiteral("zentorra-2099-01-01-0000.csv"), RecordEvent::Thru, 40);
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.RecordState().path, path);
    ASSERT_THAT(again.Record().steps, SizeIs(5));
    EXPECT_EQ(again.Record().steps[3].event, RecordEvent::Thru);
    EXPECT_EQ(again.Record().steps[4].event, RecordEvent::Restore);
    EXPECT_THAT(RecordFiles(), SizeIs(3));
}

struct DeclineCase {
    const char* name;
    int declines;
    // The backup one question behind the declined game's record: it broke off between writing
    // the record's line and the backup.
    bool backupBehind;
};

class DeclinedThenRestored : public Recording, public ::testing::WithParamInterface<DeclineCase> {};

// The restore was declined and the game begun then broke off before its first question closed
// (after a buzz-in), so the backup still holds the declined game: once or twice over. Restoring
// at last goes on in the declined game's record; each record of a game begun after a declined
// restore, holding only its start, is closed with a line that names where the game went on.
TEST_P(DeclinedThenRestored, GoesOnInTheRecordOfTheBackupsGame) {
    StartNewGame();
    game.OnThru();
    game.OnTeamButton(2);
    game.OnWrongAnswer();
    const QString declined = game.RecordState().path;
    if (GetParam().backupBehind) {
        WriteFile(Folder(), BackupFileName,
                  BackupText(1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    }
    std::vector<QString> begun;
    for (int declines = 0; declines < GetParam().declines; ++declines) {
        GameState fresh;
        RecordingScreen restart(fresh);
        restart.restoreAnswers = {false};
        Game next(fresh, restart, Folder());
        ASSERT_TRUE(next.Load());
        next.OnTeamButton(1);
        begun.push_back(next.RecordState().path);
    }
    GameState restored;
    RecordingScreen restart(restored);
    restart.restoreAnswers = {true};
    Game again(restored, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.RecordState().path, declined);
    const std::vector<RecordedStep>& steps = again.Record().steps;
    ASSERT_THAT(steps, SizeIs(5));
    EXPECT_EQ(steps[3].event, RecordEvent::WrongAnswer);
    EXPECT_EQ(steps[4].event, RecordEvent::Restore);
    again.OnThru();
    RecordedGame read;
    ASSERT_EQ(ReadRecord(declined, read), QString());
    EXPECT_EQ(read.steps, again.Record().steps);
    EXPECT_FALSE(read.closed);
    for (const QString& path : begun) {
        SCOPED_TRACE(path.toStdString());
        RecordedGame left;
        ASSERT_EQ(ReadRecord(path, left), QString());
        EXPECT_TRUE(left.closed);
        ASSERT_THAT(left.steps, SizeIs(3));
        EXPECT_EQ(left.steps[1].event, RecordEvent::BuzzIn);
        const RecordedStep& close = left.steps[2];
        EXPECT_EQ(close.event, RecordEvent::Close);
        EXPECT_EQ(close.question, 1);
        EXPECT_EQ(close.teams, left.steps[1].teams);
        EXPECT_THAT(
            close.details.toStdString(),
            AllOf(HasSubstr("復元"), HasSubstr(QFileInfo(declined).fileName().toStdString())));
    }
    EXPECT_THAT(RecordFiles(), SizeIs(1 + GetParam().declines));
}

INSTANTIATE_TEST_SUITE_P(Declines, DeclinedThenRestored,
                         ::testing::Values(DeclineCase{"Once", 1, false},
                                           DeclineCase{"Twice", 2, false},
                                           DeclineCase{"WithTheBackupBehindItsRecord", 1, true}),
                         CaseName<DeclineCase>);

TEST_F(Recording, ADeclinedRestoreBeginsANewRecord) {
    StartNewGame();
    game.OnThru();
    GameState fresh;
    RecordingScreen restart(fresh);
    restart.restoreAnswers = {false};
    Game again(fresh, restart, Folder());
    ASSERT_TRUE(again.Load());
    EXPECT_NE(again.RecordState().path, game.RecordState().path);
    EXPECT_THAT(again.Record().steps, SizeIs(1));
    EXPECT_EQ(again.Record().steps[0].event, RecordEvent::Start);
}

TEST_F(Recording, TeamNamesFromTheFolderNameTheTeamsOfTheRecord) {
    WriteFile(Folder(), TeamNamesFileName, QStringLiteral("赤組\n白, 組\n青組\n黄組\n").toUtf8());
    StartNewGame();
    game.OnTeamButton(1);
    game.OnCancel();
    EXPECT_EQ(game.Record().teamNames[1], QStringLiteral("白, 組"));
    ExpectLines({StartLine, {RecordEvent::BuzzIn, 1, 1, {}}, {RecordEvent::Cancel, 1, 1, {}}});
}

TEST_F(Recording, ABadTeamsFileStopsTheStartNamingItsLine) {
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    WriteFile(Folder(), CardFileName, CardFileText(state));
    WriteFile(Folder(), TeamNamesFileName, "Red\n\nBlue\nYellow\n");
    EXPECT_FALSE(game.Load());
    ASSERT_THAT(screen.failures, SizeIs(1));
    EXPECT_THAT(screen.failures[0].toStdString(), HasSubstr("「teams.csv」2行目"));
    EXPECT_THAT(RecordFiles(), SizeIs(0));
}

// Many games run on one course (the course tool) keep no record.
TEST_F(Recording, GamesRunOnTablesKeepNoRecord) {
    ASSERT_TRUE(game.Load(state));
    game.OnThru();
    EXPECT_THAT(RecordFiles(), SizeIs(0));
    EXPECT_TRUE(game.Record().steps.empty());
}

// A link put in the record's place during play is a write that fails: said once, with the game
// going on and nothing written where the link points.
TEST_F(Recording, ALinkInPlaceOfTheRecordIsSaidAsAFailingWrite) {
    StartNewGame();
    const QString path = game.RecordState().path;
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("outside.csv"));
    ASSERT_TRUE(QFile::remove(path));
    if (!MakeSymbolicLink(target, path)) {
        GTEST_SKIP() << "this user may not make symbolic links";
    }
    game.OnThru();
    game.OnThru();
    EXPECT_EQ(state.questionCount, 2) << "the game went on";
    const std::vector<std::string> warnings = screen.Calls("ShowWarning(記録ファイル)");
    EXPECT_THAT(warnings, SizeIs(1));
    EXPECT_TRUE(game.RecordState().failing);
    EXPECT_FALSE(QFileInfo::exists(target)) << "the record was written through the link";
}

#ifndef Q_OS_WIN
// A disk that fills up: said once, the game goes on, and the lines not written reach the file
// once it can be written again.
TEST_F(Recording, AFailingRecordIsSaidOnceAndLosesNoLine) {
    StartNewGame();
    {
        FullDisk full;
        game.OnThru();
        game.OnTeamButton(0);
        game.OnWrongAnswer();
    }
    EXPECT_EQ(state.questionCount, 2) << "the game went on";
    EXPECT_THAT(screen.Calls("ShowWarning(記録ファイル)"), SizeIs(1));
    EXPECT_TRUE(game.RecordState().failing);
    EXPECT_FALSE(game.RecordState().lastError.isEmpty());
    game.OnThru();
    EXPECT_FALSE(game.RecordState().failing);
    const std::vector<std::string> recordWarnings = screen.Calls("ShowWarning(記録ファイル)");
    EXPECT_THAT(recordWarnings, SizeIs(2)) << "the recovery is said once";
    EXPECT_EQ(OnDisk().steps, game.Record().steps);
    EXPECT_THAT(OnDisk().steps, SizeIs(5));
}
#endif

}  // namespace
}  // namespace zentorra::testing
