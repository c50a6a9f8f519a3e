#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Question 34 closed; B finished first on the goal; A's button enabled, the rest disabled.
const QByteArray SavedGame =
    BackupText(34, {{57, 0, 3, 2}, {120, 0, 0, 0}, {12, 3, 101, 1}, {0, 2, 0, 3}}, {5, 1, 5, 5, 1},
               {-1, 0, 0, 0});

TEST(BackupFormat, WritesTheTeamLinesThenThePlacesAndTheButtons) {
    GameState state;
    state.questionCount = 34;
    SetPositions(state, {57, 120, 12, 0});
    SetRests(state, {0, 0, 3, 2});
    SetGolds(state, {3, 0, 101, 0});
    SetStatusCodes(state, {2, 0, 1, 3});
    SetPlaces(state, {NotFinished, 1, NotFinished, NotFinished});
    state.finishedCount = 1;
    EXPECT_EQ(FormatBackup(TakeSnapshot(state, {true, false, false, false})),
              QByteArray("34\r\n57,0,3,2\r\n120,0,0,0\r\n12,3,101,1\r\n0,2,0,3\r\n"
                         "5,1,5,5,1\r\n-1,0,0,0\r\n"));
}

TEST(BackupFormat, ReadsBackWhatItWrote) {
    QString problem;
    const std::optional<GameSnapshot> values = ParseBackup(SavedGame, problem);
    ASSERT_TRUE(values) << problem.toStdString();
    EXPECT_EQ(FormatBackup(*values), SavedGame);
}

// Every form of file the game reads, and the game it gives back.
struct ReadableCase {
    const char* name;
    QByteArray bytes;
    QByteArray sameAs;  // the file this game writes for the same game
};

class ReadableBackup : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableBackup, GivesTheGameOfTheFileThisVersionWrites) {
    QString problem;
    const std::optional<GameSnapshot> values = ParseBackup(GetParam().bytes, problem);
    ASSERT_TRUE(values) << problem.toStdString();
    EXPECT_EQ(FormatBackup(*values), GetParam().sameAs);
}

// A file of question 12 with the given places and count and the given buttons.
QByteArray WithTail(const std::array<int, 5>& placesAndCount, const std::array<int, 4>& buttons) {
    return BackupText(12, {{120, 0, 0, 0}, {120, 0, 0, 0}, {90, 0, 0, 0}, {3, 0, 0, 0}},
                      placesAndCount, buttons);
}

// The text with each "#" made a NUL byte.
QByteArray WithNul(QByteArray text) {
    return text.replace('#', QByteArray(1, '\0'));
}

// Files without the last two lines hold no places: every team races, and the buttons are those
// the close of the question left, the teams without rests.
const QByteArray RacingGame =
    BackupText(34, {{57, 1, 3, 2}, {120, 0, 0, 0}, {12, 3, 101, 1}, {0, 2, 0, 3}}, {5, 5, 5, 5, 0},
               {0, -1, 0, 0});

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadableBackup,
    ::testing::Values(
        ReadableCase{
            "FiveLines",
            FiveLineBackupText(34, {{57, 1, 3, 2}, {120, 0, 0, 0}, {12, 3, 101, 1}, {0, 2, 0, 3}}),
            RacingGame},
        ReadableCase{"SeventeenNumbersOnOneLine", "34,57,1,3,2,120,0,0,0,12,3,101,1,0,2,0,3",
                     RacingGame},
        ReadableCase{"FiveLinesWithLfOnly", "34\n57,1,3,2\n120,0,0,0\n12,3,101,1\n0,2,0,3\n",
                     RacingGame},
        ReadableCase{"WithPlacesAndButtons", SavedGame, SavedGame},
        ReadableCase{"AllNumbersOnOneLine",
                     "34,57,0,3,2,120,0,0,0,12,3,101,1,0,2,0,3,5,1,5,5,1,-1,0,0,0", SavedGame},
        ReadableCase{
            "EveryTeamFinished",
            BackupText(80, {{120, 0, 0, 0}, {120, 0, 2, 0}, {120, 0, 0, 1}, {120, 0, 0, 0}},
                       {3, 1, 4, 2, 4}, {0, 0, 0, 0}),
            BackupText(80, {{120, 0, 0, 0}, {120, 0, 2, 0}, {120, 0, 0, 1}, {120, 0, 0, 0}},
                       {3, 1, 4, 2, 4}, {0, 0, 0, 0})},
        // A racing team may stand on the goal (after an adjustment) and may have an enabled
        // button with rests left (an adjustment changes rests, not buttons).
        ReadableCase{"RacingTeamOnTheGoalAndButtonWithRests",
                     BackupText(5, {{120, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                {5, 5, 5, 5, 0}, {-1, 0, -1, -1}),
                     BackupText(5, {{120, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                {5, 5, 5, 5, 0}, {-1, 0, -1, -1})},
        // A text editor may leave a byte order mark at the start.
        ReadableCase{"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF" + SavedGame, SavedGame},
        ReadableCase{"BlankLineAtTheEnd", SavedGame + "\r\n", SavedGame},
        // An adjustment or an undo during the tenth question of a set writes the file while a
        // card's status is still carried past the set end.
        ReadableCase{"StatusesCarriedPastTheSetEnd",
                     BackupText(9, {{30, 0, 0, 11}, {12, 0, 0, 13}, {0, 0, 0, 2}, {0, 0, 0, 0}},
                                {5, 5, 5, 5, 0}, {-1, -1, -1, -1}),
                     BackupText(9, {{30, 0, 0, 11}, {12, 0, 0, 13}, {0, 0, 0, 2}, {0, 0, 0, 0}},
                                {5, 5, 5, 5, 0}, {-1, -1, -1, -1})},
        // An adjustment that moves a finished team off the goal leaves its place alone.
        ReadableCase{"FinishedTeamsMovedOffTheGoal", WithTail({1, 2, 3, 5, 3}, {0, 0, 0, -1}),
                     WithTail({1, 2, 3, 5, 3}, {0, 0, 0, -1})}),
    CaseName<ReadableCase>);

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    const char* problemPart;
};

class DamagedBackup : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBackup, IsRefusedWithAReason) {
    QString problem;
    EXPECT_FALSE(ParseBackup(GetParam().bytes, problem));
    EXPECT_THAT(problem.toStdString(), HasSubstr(GetParam().problemPart));
}

const QByteArray TeamLines =
    FiveLineBackupText(12, {{120, 0, 0, 0}, {120, 0, 0, 0}, {90, 0, 0, 0}, {3, 0, 0, 0}});

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedBackup,
    ::testing::Values(
        DamagedCase{"Empty", "", "0個"},
        DamagedCase{"CutShortByACrash", SavedGame.left(19), "17個"},
        DamagedCase{"NotANumber", "3\r\n1,0,x,0\r\n", "チームAの金貨"},
        DamagedCase{"PositionPastTheGoal", "3\r\n121,0,0,0\r\n", "チームAの位置"},
        DamagedCase{"PositionNegative", "3\r\n0,0,0,0\r\n-1,0,0,0\r\n", "チームBの位置"},
        DamagedCase{"RestAboveThree", "3\r\n0,4,0,0\r\n", "チームAの休み"},
        // The form without places is written only after the set end's expiry.
        DamagedCase{
            "CarriedStatusWithoutPlaces",
            FiveLineBackupText(3, {{0, 0, 0, 11}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
            "チームAの状態"},
        DamagedCase{"NoStatusBetweenTheTwoRanges", "3\r\n0,0,0,7\r\n", "チームAの状態"},
        DamagedCase{"CarriedStatusBeyondTheLast", "3\r\n0,0,0,14\r\n", "チームAの状態"},
        DamagedCase{"NegativeGold", "3\r\n0,0,-5,0\r\n", "チームAの金貨"},
        DamagedCase{"NegativeCount", "-1\r\n", "終わった問題の数"},
        DamagedCase{"CountBeyond16Bits", "40000\r\n", "終わった問題の数"},
        DamagedCase{"GoldBeyond16Bits", "3\r\n0,0,70000,0\r\n", "チームAの金貨"},
        DamagedCase{"PlacesWithoutButtons", TeamLines + "1,2,5,5,2\r\n", "26個"},
        DamagedCase{"PlacesCutShort", TeamLines + "1,2\r\n", "26個"},
        // A number is written as the game writes it: an optional minus sign and digits.
        DamagedCase{"NulInsideTheCount",
                    WithNul("2#4\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"),
                    "終わった問題の数"},
        DamagedCase{"NulAfterAGold", WithNul(QByteArray(SavedGame).replace("57,0,3,", "57,0,3#,")),
                    "チームAの金貨"},
        DamagedCase{"PlusSign", "+24\r\n", "終わった問題の数「+24」"},
        DamagedCase{"QuotedNumber", "\"24\"\r\n", "終わった問題の数「\"24\"」"},
        DamagedCase{"TrailingText", "24abc\r\n", "終わった問題の数「24abc」"},
        DamagedCase{"SpaceBeforeANumber", QByteArray(SavedGame).replace("57,0", "57, 0"),
                    "チームAの休み「 0」"},
        DamagedCase{"ExponentInAGold", QByteArray(SavedGame).replace(",101,", ",1e2,"),
                    "チームCの金貨"},
        DamagedCase{"SeventhLineWithFiveNumbers",
                    QByteArray(SavedGame).replace("-1,0,0,0\r\n", "-1,0,0,0,0\r\n"),
                    "26個の整数のあと、7行目に余分な「0」"},
        DamagedCase{"EighthLine", SavedGame + "7\r\n", "26個の整数のあと、8行目に余分な「7」"},
        DamagedCase{"TrailingComma", QByteArray(SavedGame).replace("-1,0,0,0\r\n", "-1,0,0,0,\r\n"),
                    "26個の整数のあと、7行目"},
        DamagedCase{"PlaceZero", WithTail({0, 5, 5, 5, 0}, {0, 0, 0, 0}), "チームAの順位"},
        DamagedCase{"PlaceSix", WithTail({6, 5, 5, 5, 0}, {0, 0, 0, 0}), "チームAの順位"},
        DamagedCase{"CountFive", WithTail({5, 5, 5, 5, 5}, {0, 0, 0, 0}), "ゴールしたチームの数"},
        DamagedCase{"ButtonNotAFlag", WithTail({5, 5, 5, 5, 0}, {1, 0, 0, 0}), "チームAのボタン"},
        DamagedCase{"TwoTeamsOnePlace", WithTail({1, 1, 5, 5, 2}, {0, 0, 0, 0}),
                    "チームAとチームBの順位がどちらも1"},
        DamagedCase{"CountAboveThePlaces", WithTail({1, 5, 5, 5, 2}, {0, -1, -1, -1}),
                    "ゴールしたチームの数2が、順位のあるチームの数1"},
        DamagedCase{"CountBelowThePlaces", WithTail({1, 2, 5, 5, 1}, {0, 0, -1, -1}),
                    "チームBの順位2が、ゴールしたチームの数1を超えて"},
        DamagedCase{"NoPlaceOneBeforeTwo", WithTail({2, 5, 5, 5, 1}, {0, -1, -1, -1}),
                    "チームAの順位2が"},
        DamagedCase{"FinisherWithAnEnabledButton", WithTail({1, 5, 5, 5, 1}, {-1, -1, -1, -1}),
                    "ゴールしたチームAのボタン"}),
    CaseName<DamagedCase>);

struct DescriptionCase {
    const char* name;
    int questionCount;  // -1: a damaged file
    QDateTime saved;
    const char* text;
};

class RestoreDetails : public ::testing::TestWithParam<DescriptionCase> {};

// The restore question says what the file holds and when, so that the backup of another event
// is not restored by one press of Enter.
TEST_P(RestoreDetails, NameTheLastQuestionAndTheTimeOfSaving) {
    std::optional<GameSnapshot> values;
    if (GetParam().questionCount >= 0) {
        values = GameSnapshot{};
        values->questionCount = static_cast<int16_t>(GetParam().questionCount);
    }
    const QDateTime now(QDate(2026, 12, 20), QTime(15, 0));
    EXPECT_EQ(DescribeBackup(values, GetParam().saved, now).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RestoreDetails,
    ::testing::Values(DescriptionCase{"ThisYear", 24, QDateTime(QDate(2026, 12, 20), QTime(14, 3)),
                                      "24問目まで（12月20日 14:03 保存）"},
                      DescriptionCase{"AnotherYearShowsTheYear", 24,
                                      QDateTime(QDate(2025, 3, 2), QTime(9, 5)),
                                      "24問目まで（2025年3月2日 09:05 保存）"},
                      DescriptionCase{"BeforeTheFirstQuestion", 0,
                                      QDateTime(QDate(2026, 12, 20), QTime(14, 3)),
                                      "1問目の前（12月20日 14:03 保存）"},
                      DescriptionCase{"Damaged", -1, QDateTime(QDate(2026, 12, 20), QTime(14, 3)),
                                      "内容を読み取れません（12月20日 14:03 保存）"},
                      DescriptionCase{"TimeUnknown", 24, QDateTime(), "24問目まで"}),
    CaseName<DescriptionCase>);

class BackupAtStartup : public GameFixture {
  protected:
    void WithBackup(const QByteArray& bytes) { WriteFile(Folder(), BackupFileName, bytes); }
    std::array<bool, 4> TeamButtons() const {
        return {screen.IsEnabled(Button::Push0), screen.IsEnabled(Button::Push1),
                screen.IsEnabled(Button::Push2), screen.IsEnabled(Button::Push3)};
    }
};

TEST_F(BackupAtStartup, YesRestoresTheSavedGame) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {true};
    StartNewGame();
    EXPECT_EQ(state.questionCount, 34);
    EXPECT_THAT(Positions(state), ElementsAre(57, 120, 12, 0));
    EXPECT_THAT(Rests(state), ElementsAre(0, 0, 3, 2));
    EXPECT_THAT(Golds(state), ElementsAre(3, 0, 101, 0));
    EXPECT_THAT(StatusCodes(state), ElementsAre(2, 0, 1, 3));
    EXPECT_THAT(Places(state), ElementsAre(NotFinished, 1, NotFinished, NotFinished));
    EXPECT_EQ(state.finishedCount, 1);
    EXPECT_EQ(state.teamRank[1], 1) << "the finisher ranks first";
    EXPECT_THAT(TeamButtons(), ElementsAre(true, false, false, false));
    EXPECT_EQ(BackupOnDisk(), SavedGame) << "the file stays as it was";
    // The file holds the game as it now stands: it counts as written when it was saved.
    EXPECT_EQ(screen.backupStatus.lastGoodWrite,
              QFileInfo(Folder().filePath(BackupFileName)).lastModified().toUTC());
    EXPECT_FALSE(screen.backupStatus.failing);
}

TEST_F(BackupAtStartup, TheQuestionShowsWhatTheFileHolds) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {false};
    StartNewGame();
    ASSERT_EQ(screen.restoreDetails.size(), 1U);
    EXPECT_THAT(screen.restoreDetails.front().toStdString(), HasSubstr("34問目まで（"));
    EXPECT_THAT(screen.restoreDetails.front().toStdString(), HasSubstr(" 保存）"));
}

// A and B finished before the crash: C, finishing after the restore, is third, not the winner.
TEST_F(BackupAtStartup, FinishingPlacesGoOnAfterARestore) {
    WithBackup(BackupText(40, {{120, 0, 0, 0}, {120, 0, 0, 0}, {118, 0, 0, 0}, {50, 0, 0, 0}},
                          {1, 2, 5, 5, 2}, {0, 0, -1, -1}));
    screen.restoreAnswers = {true};
    StartNewGame();
    EXPECT_THAT(state.teamRank, ElementsAre(1, 2, 3, 4));
    Select(2);
    screen.faces = {2};
    game.OnCorrectAnswer();
    EXPECT_THAT(Places(state), ElementsAre(1, 2, 3, NotFinished));
    EXPECT_EQ(state.finishedCount, 3);
    EXPECT_THAT(TeamButtons(), ElementsAre(false, false, false, true));
}

// Files of earlier versions hold no places: every team races, and a team still resting does not
// get its button back before the next close of a question.
TEST_F(BackupAtStartup, FiveLineFileRestoresRacingTeamsWithTheButtonsOfTheirRests) {
    WithBackup(
        FiveLineBackupText(34, {{57, 1, 3, 2}, {120, 0, 0, 0}, {12, 3, 101, 1}, {0, 0, 0, 3}}));
    screen.restoreAnswers = {true};
    StartNewGame();
    EXPECT_THAT(Places(state), Each(NotFinished));
    EXPECT_EQ(state.finishedCount, 0);
    EXPECT_EQ(state.teamRank[1], 1);
    EXPECT_THAT(TeamButtons(), ElementsAre(false, true, false, true));
}

TEST_F(BackupAtStartup, NoStartsANewGameAndLeavesTheFileUntilAQuestionCloses) {
    WithBackup(SavedGame);
    screen.restoreAnswers = {false};
    StartNewGame();
    EXPECT_THAT(Positions(state), Each(0));
    EXPECT_EQ(BackupOnDisk(), SavedGame);
    game.OnThru();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(BackupAtStartup, DamagedFileIsReportedAndNoValueReachesTheGame) {
    const QByteArray damaged = "12\r\n57,1,3,2\r\n120,0,0,0\r\n12,9,";
    WithBackup(damaged);
    screen.restoreAnswers = {true};
    StartNewGame();
    ASSERT_EQ(screen.warnings.size(), 1U);
    // The way on from the record, not the numbers of the file that nobody at the event reads.
    EXPECT_THAT(screen.warnings.front().toStdString(),
                AllOf(HasSubstr("復元できません"), HasSubstr("「5. 異常終了したら」"),
                      HasSubstr("「バックアップが壊れていると」の手順")));
    EXPECT_THAT(screen.warnings.front().toStdString(), Not(HasSubstr("整数")));
    EXPECT_EQ(state.questionCount, 0);
    EXPECT_THAT(Positions(state), Each(0));
    EXPECT_THAT(Rests(state), Each(0));
    EXPECT_EQ(BackupOnDisk(), damaged);
}

TEST_F(BackupAtStartup, NoFileCreatesANewGameFileWithoutAsking) {
    StartNewGame();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_TRUE(screen.restoreAnswers.empty());
}

// A temporary file left by a crash during a write is not the backup and is not offered.
TEST_F(BackupAtStartup, StrayTemporaryFileIsIgnored) {
    WriteFile(Folder(), BackupFileName + QStringLiteral(".Ab12Cd"), "9\r\n1,");
    StartNewGame();
    EXPECT_THAT(screen.Calls("AskRestore"), IsEmpty());
    EXPECT_THAT(Positions(state), Each(0));
}

TEST_F(BackupAtStartup, ExitDeletesTheFileAndCopesWhenItHasGone) {
    StartNewGame();
    game.OnExitConfirmed();
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
    game.OnExitConfirmed();
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
}

// A backup that cannot be written is said once, not at every question in front of the audience;
// the status stays visible until a write works again, which is said once too.
TEST_F(BackupAtStartup, FailedWritesWarnOnceAndTheRecoveryIsSaidOnce) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a full disk can be simulated only where a process's file size can be limited";
#else
    StartNewGame();
    const QByteArray before = BackupOnDisk();
    ASSERT_FALSE(screen.backupStatus.failing);
    const QDateTime firstGoodWrite = screen.backupStatus.lastGoodWrite;
    ASSERT_TRUE(firstGoodWrite.isValid());
    Place(0, 33);
    {
        FullDisk full;
        game.OnThru();
        game.OnThru();
        game.OnThru();
    }
    // The full disk fails the record as well, which is said once too.
    EXPECT_THAT(screen.Calls("ShowWarning"),
                ElementsAre("ShowWarning(記録ファイル)", "ShowWarning(バックアップファイル)"));
    EXPECT_TRUE(screen.backupStatus.failing);
    EXPECT_FALSE(screen.backupStatus.lastError.isEmpty());
    EXPECT_EQ(screen.backupStatus.lastGoodWrite, firstGoodWrite);
    EXPECT_EQ(BackupOnDisk(), before);
    EXPECT_EQ(state.questionCount, 3);
    EXPECT_EQ(state.teams[0].teamPos, 33);
    EXPECT_TRUE(screen.IsEnabled(Button::Thru)) << "the board returns to idle";
    game.OnThru();
    game.OnThru();
    ASSERT_EQ(screen.warnings.size(), 4U);
    EXPECT_THAT(screen.warnings[2].toStdString(), HasSubstr("記録ファイル"));
    EXPECT_THAT(screen.warnings[3].toStdString(), HasSubstr("バックアップファイル"));
    EXPECT_THAT(screen.warnings[3].toStdString(), HasSubstr("また書き込めるように"));
    EXPECT_FALSE(screen.backupStatus.failing);
    EXPECT_GE(screen.backupStatus.lastGoodWrite, firstGoodWrite);
    EXPECT_EQ(BackupOnDisk(),
              BackupText(5, {{33, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
#endif
}

TEST_F(BackupAtStartup, SetEndWritesExpiredStatusesNeverCarriedOnes) {
    StartNewGame();
    state.questionCount = 9;
    SetStatusCodes(state, {13, 2, 0, 11});
    game.OnThru();
    EXPECT_EQ(BackupOnDisk(),
              BackupText(10, {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}));
}

}  // namespace
}  // namespace zentorra::testing
