#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <numeric>
#include <set>

#include "TestCourse.h"
#include "course/CourseCheck.h"
#include "course/QuizScreen.h"
#include "course/Report.h"
#include "course/Simulation.h"
#include "course/Summary.h"
#include "record/TeamNames.h"
#include "rules/Draws.h"

namespace zentorra::course {
namespace {

using testing::CardFileText;
using ::testing::Contains;
using testing::CourseFileString;
using testing::CourseFileText;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::SetCourse;
using testing::SetEvenCards;

// The figures of every game of a short run, kept for a test to look at.
std::vector<GameFigures> PlayGames(const GameState& tables, const QuizSettings& settings) {
    std::vector<GameFigures> games;
    Simulate(tables, settings, [&games](const GameFigures& game) { games.push_back(game); });
    return games;
}

// A folder holding the data files of a course and cards built in a test.
class CourseFolder : public ::testing::Test {
  protected:
    CourseFolder() {
        SetCourse(
            tables,
            {{19, StopKind::ServiceArea}, {99, StopKind::ServiceArea}, {118, StopKind::FinalIC}});
        SetEvenCards(tables);
    }
    CourseCheck Check() {
        testing::WriteFile(QDir(dir.path()), CourseFileName, CourseFileText(tables));
        testing::WriteFile(QDir(dir.path()), CardFileName, CardFileText(tables));
        return CheckCourse(QDir(dir.path()));
    }
    std::string Warnings(const CourseCheck& check) const {
        return check.warnings.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir dir;
    GameState tables;
};

TEST_F(CourseFolder, ShippedCourseLoadsWithoutWarnings) {
    const CourseCheck check = CheckCourse(QDir(QStringLiteral(ZENTORRA_DATA_DIR)));
    ASSERT_EQ(check.error, QString());
    EXPECT_THAT(check.warnings, IsEmpty()) << Warnings(check);
    const std::string summary = FormatCheck(check).toStdString();
    EXPECT_THAT(summary, HasSubstr("Last interchange: 119 高井戸IC"));
    EXPECT_THAT(summary, HasSubstr("Snack stops: 19 駒ヶ岳SA, 99 談合坂SA"));
}

TEST_F(CourseFolder, ReportsTheErrorTheGameWouldStopWith) {
    testing::WriteFile(QDir(dir.path()), CourseFileName, CourseFileText(tables));
    EXPECT_THAT(CheckCourse(QDir(dir.path())).error.toStdString(), HasSubstr("carddata.csv"));
    tables.stopKind[GoalStop] = StopKind::Plain;
    EXPECT_THAT(Check().error.toStdString(), HasSubstr("マス120"));
}

TEST_F(CourseFolder, ReportsAFaultyTeamsFileAsTheGameWould) {
    testing::WriteFile(QDir(dir.path()), TeamNamesFileName, "Red\nWhite\nRed\nBlue\n");
    EXPECT_THAT(Check().error.toStdString(), HasSubstr("「teams.csv」3行目"));
    testing::WriteFile(QDir(dir.path()), TeamNamesFileName, "Red\nWhite\nGreen\nBlue\n");
    EXPECT_EQ(Check().error, QString());
}

TEST_F(CourseFolder, SummaryListsStopsByKindAndCardChances) {
    const CourseCheck check = Check();
    ASSERT_EQ(check.error, QString());
    const std::string summary = FormatCheck(check).toStdString();
    EXPECT_THAT(summary, HasSubstr("service area     (2): 19 99"));
    EXPECT_THAT(summary, HasSubstr("last interchange (1): 118"));
    EXPECT_THAT(check.chance, Each(6.25));
}

// The summary names the teams as the game will call them, each after its board letter, so that a
// file in the wrong order or with a column too many shows before the event.
TEST_F(CourseFolder, SummaryNamesTheTeamsAsRead) {
    EXPECT_THAT(FormatCheck(Check()).toStdString(),
                HasSubstr("Team names: A, B, C, D (the folder has no teams.csv)"));
    testing::WriteFile(QDir(dir.path()), TeamNamesFileName,
                       QStringLiteral("赤組\n白組\n青組\n黄組\n").toUtf8());
    EXPECT_THAT(FormatCheck(Check()).toStdString(),
                HasSubstr("Team names (teams.csv): A 赤組, B 白組, C 青組, D 黄組"));
    testing::WriteFile(QDir(dir.path()), TeamNamesFileName,
                       QStringLiteral("A,赤組\nB,白組\nC,青組\nD,黄組\n").toUtf8());
    EXPECT_THAT(Check().error.toStdString(), HasSubstr("「teams.csv」1行目: 項目が2つあります"));
}

struct WarningCase {
    const char* name;
    std::function<void(GameState&)> spoil;
    const char* warning;
};

class CourseWarnings : public CourseFolder, public ::testing::WithParamInterface<WarningCase> {};

// What loads but is probably a mistake is pointed out.
TEST_P(CourseWarnings, PointOutLikelyMistakes) {
    GetParam().spoil(tables);
    const CourseCheck check = Check();
    ASSERT_EQ(check.error, QString());
    EXPECT_THAT(Warnings(check), HasSubstr(GetParam().warning));
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CourseWarnings,
    ::testing::Values(
        WarningCase{"FallingThreshold", [](GameState& course) { course.cardThreshold[6] = 20; },
                    "card 6 (20) is below that of card 5"},
        WarningCase{"CardWithNoChance",
                    [](GameState& course) { course.cardThreshold[9] = course.cardThreshold[8]; },
                    "card 8 (Card8) is never drawn"},
        WarningCase{"ServiceAreaOnTheStart",
                    [](GameState& course) { course.stopKind[0] = StopKind::ServiceArea; },
                    "no bus ever lands on the start"},
        WarningCase{"SnackStopNotAServiceArea",
                    [](GameState& course) { course.stopKind[99] = StopKind::Plain; },
                    "stop 99 (S99) is not a service area"},
        WarningCase{"GoalBeforeTheEnd",
                    [](GameState& course) { course.stopKind[60] = StopKind::Goal; },
                    "stop 60 (S60) is a goal"},
        WarningCase{"NoLastInterchange",
                    [](GameState& course) { course.stopKind[118] = StopKind::Plain; },
                    "no last interchange"},
        WarningCase{"LongLabel",
                    [](GameState& course) { course.stopLabel[7] = QStringLiteral("長い名前です"); },
                    "may not fit its box"},
        // The game takes a threshold outside 0..100 as it stands.
        WarningCase{"ThresholdAboveHundred",
                    [](GameState& course) { course.cardThreshold[15] = 101; },
                    "the threshold of card 15 (101) lies outside 0 to 100; the game takes it "
                    "as it stands"},
        WarningCase{"ThresholdBelowZero", [](GameState& course) { course.cardThreshold[1] = -5; },
                    "the threshold of card 1 (-5) lies outside 0 to 100"},
        WarningCase{"FirstThresholdUnused", [](GameState& course) { course.cardThreshold[0] = 3; },
                    "card 0 (3) is never consulted"},
        // Past what the narrowest label showing it holds at the smallest size, a text is cut off.
        WarningCase{"StopNameTooLongEvenShrunk",
                    [](GameState& course) { course.stopName[5] = QString(10, QChar(u'名')); },
                    "the name of stop 5 \"名名名名名名名名名名\" is 20 half-width characters "
                    "long; even shrunk, no more than 18 can show"},
        WarningCase{"CardTitleTooLongEvenShrunk",
                    [](GameState& course) { course.cardTitle[3] = QString(87, QLatin1Char('x')); },
                    "the title of card 3 \"xxxxxxxxxxxxxxxxxxxxxxxx…\" is 87 half-width"},
        // Latin capitals and digits are wider than half a full-width character: fewer show.
        WarningCase{"StopNameOfWideLettersEvenShrunk",
                    [](GameState& course) { course.stopName[5] = QString(12, QLatin1Char('M')); },
                    "the name of stop 5 \"MMMMMMMMMMMM\" is as wide as 22 half-width characters; "
                    "even shrunk, no more than 18 can show"},
        WarningCase{"CardTitleOfWideDigitsEvenShrunk",
                    [](GameState& course) { course.cardTitle[3] = QString(70, QLatin1Char('8')); },
                    "the title of card 3 \"888888888888888888888888…\" is as wide as 89 "
                    "half-width characters"},
        WarningCase{"LabelTooLongEvenShrunk",
                    [](GameState& course) { course.stopLabel[8] = QString(7, QChar(u'長')); },
                    "the label of stop 8 \"長長長長長長長\" is 14 half-width characters long"}),
    testing::CaseName<WarningCase>);

// Texts up to the bound draw no warning about their length.
TEST_F(CourseFolder, TextsThatFitShrunkDrawNoLengthWarning) {
    tables.stopName[5] = QString(9, QChar(u'名'));
    tables.stopName[6] = QStringLiteral("甲府昭和スマートIC");
    tables.stopName[7] = QString(15, QLatin1Char('8'));
    tables.cardTitle[3] = QString(86, QLatin1Char('x'));
    tables.cardTitle[4] = QString(46, QLatin1Char('W'));
    const CourseCheck check = Check();
    ASSERT_EQ(check.error, QString());
    EXPECT_THAT(check.warnings, IsEmpty()) << Warnings(check);
}

// A text many times too long is quoted in a few characters, not whole, and named once.
TEST_F(CourseFolder, AnOverlongTextIsQuotedShort) {
    tables.stopName[7] = QString(20000, QChar(u'長'));
    tables.cardTitle[2] = QString(20000, QLatin1Char('t'));
    const CourseCheck check = Check();
    ASSERT_EQ(check.error, QString());
    ASSERT_EQ(check.warnings.size(), 2) << Warnings(check);
    for (const QString& warning : check.warnings) {
        EXPECT_LT(warning.size(), 200) << warning.left(300).toStdString();
    }
    EXPECT_THAT(Warnings(check), HasSubstr("is 40000 half-width characters long"));
    EXPECT_LT(FormatCheck(check).size(), 4000) << "the summary quotes the title short too";
}

// A "%" and a digit in a stop name, a label or a card title are the author's own text: the
// summary and the warnings print them as written, never filled with the other values of the
// line.
TEST_F(CourseFolder, PercentSignsInTheTextsArePrintedAsWritten) {
    tables.stopName[SnackStopFirst] = QStringLiteral("駒%3SA");
    tables.stopName[SnackStopSecond] = QStringLiteral("談%1坂");
    tables.stopLabel[5] = QStringLiteral("%2%2%2%2");
    tables.stopName[6] = QStringLiteral("%3") + QString(40, QChar(u'名'));
    tables.cardTitle[4] = QStringLiteral("%3倍");
    const CourseCheck check = Check();
    ASSERT_EQ(check.error, QString());
    const std::string summary = FormatCheck(check).toStdString();
    EXPECT_THAT(summary, HasSubstr("Snack stops: 19 駒%3SA, 99 談%1坂\n"));
    EXPECT_THAT(summary, HasSubstr("   4  %3倍"));
    EXPECT_THAT(summary, HasSubstr("the label \"%2%2%2%2\" of stop 5 is longer"));
    EXPECT_THAT(summary, HasSubstr("the name of stop 6 \"%3名名名名名名名名名名名…\" is 82 "
                                   "half-width characters long; even shrunk, no more than 18"));
}

// A character outside the basic plane is one character: it counts once, and a quoted text is
// never cut between its two halves.
TEST_F(CourseFolder, AQuotedTextKeepsCharactersOutsideTheBasicPlaneWhole) {
    const QString bus = QString::fromUtf8("\U0001F68C");
    QString cards = QString::fromLatin1(CardFileText(tables));
    cards.replace(QStringLiteral("Card3,"),
                  QString(22, QLatin1Char('x')) + bus + QString(80, QLatin1Char('y')) + u',');
    testing::WriteFile(QDir(dir.path()), CourseFileName, CourseFileText(tables));
    testing::WriteFile(QDir(dir.path()), CardFileName, cards.toUtf8());
    const CourseCheck check = CheckCourse(QDir(dir.path()));
    ASSERT_EQ(check.error, QString());
    EXPECT_THAT(Warnings(check), HasSubstr("\"" + std::string(22, 'x') + bus.toStdString() +
                                           "…\" is 104 half-width"));
}

// The report of a run quotes an overlong title or name short, as the summary of check does, and
// prints a "%" and a digit in them as written.
TEST(Report, QuotesTheTextsOfTheFilesAsWrittenAndShort) {
    GameState tables;
    SetCourse(tables, {{19, StopKind::ServiceArea}});
    tables.stopName[19] = QStringLiteral("%4SA");
    SetEvenCards(tables);
    tables.cardTitle[2] = QStringLiteral("%3倍");
    tables.cardTitle[5] = QString(10000, QLatin1Char('t'));
    QuizSettings settings;
    SimulationSummary summary(settings.questions);
    const QString report = FormatSimulation(tables, settings, summary);
    EXPECT_THAT(report.toStdString(), HasSubstr("   2 %3倍 "));
    EXPECT_THAT(report.toStdString(), HasSubstr("   19 %4SA "));
    EXPECT_THAT(report.toStdString(), HasSubstr("   5 " + std::string(24, 't') + "… "));
    EXPECT_LT(report.size(), 5000);
}

// Warnings about the layout of a file: what the game ignores, and what probably made it fail.
struct LayoutCase {
    const char* name;
    // Edits the course and card files' texts before they are written.
    std::function<void(QString& course, QString& cards)> edit;
    bool loads;
    const char* warning;
};

class LayoutWarnings : public CourseFolder, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutWarnings, NameWhatTheGameIgnoresOrStumblesOn) {
    QString course = CourseFileString(tables);
    QString cards = QString::fromLatin1(CardFileText(tables));
    GetParam().edit(course, cards);
    testing::WriteFile(QDir(dir.path()), CourseFileName, course.toUtf8());
    testing::WriteFile(QDir(dir.path()), CardFileName, cards.toUtf8());
    const CourseCheck check = CheckCourse(QDir(dir.path()));
    EXPECT_EQ(check.error.isEmpty(), GetParam().loads) << check.error.toStdString();
    EXPECT_THAT(Warnings(check), HasSubstr(GetParam().warning));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutWarnings,
    ::testing::Values(
        LayoutCase{"A122ndStop",
                   [](QString& course, QString&) { course += QStringLiteral("S121,L,0\r\n"); },
                   true,
                   "icdata.csv: the game reads 121 records and ignores the 1 after them, "
                   "from line 122 on"},
        LayoutCase{"TwoCardsTooMany",
                   [](QString&, QString& cards) {
                       cards += QStringLiteral("Extra,99\r\n\r\nMore,99\r\n");
                   },
                   true,
                   "carddata.csv: the game reads 16 records and ignores the 2 after them, "
                   "from line 17 on"},
        LayoutCase{"HeaderRowInTheCourse",
                   [](QString& course, QString&) {
                       course.prepend(QStringLiteral("name,label,kind\r\n"));
                   },
                   false, "icdata.csv: line 1 (\"name,label,kind\") looks like a header row"},
        LayoutCase{
            "HeaderRowInTheCards",
            [](QString&, QString& cards) { cards.prepend(QStringLiteral("カード,しきい値\r\n")); },
            // The first threshold may hold any text: the cards load, each one card off.
            true, "carddata.csv: line 1 (\"カード,しきい値\") looks like a header row"},
        LayoutCase{
            "TabSeparatedCards",
            [](QString&, QString& cards) { cards.replace(QLatin1Char(','), QLatin1Char('\t')); },
            false, "carddata.csv: tab characters on 16 of its lines, the first on line 1"},
        LayoutCase{"ATabInsideAName",
                   [](QString& course, QString&) {
                       course.replace(QStringLiteral("S30,"), QStringLiteral("S\t30,"));
                   },
                   true, "icdata.csv: tab characters on 1 of its lines, the first on line 31"},
        // Card 0's threshold is never consulted: the game loads any text there.
        LayoutCase{"FirstThresholdNotANumber",
                   [](QString&, QString& cards) {
                       cards.replace(QStringLiteral("Card0,0\r\n"),
                                     QStringLiteral("Card0,なし\r\n"));
                   },
                   true, "the threshold of card 0 (not a number) is never consulted"}),
    testing::CaseName<LayoutCase>);

// A file exactly as long as the game reads, blank lines at its end included, draws none of them.
TEST_F(CourseFolder, AFileOfExactlyTheRecordsDrawsNoLayoutWarning) {
    QString course = CourseFileString(tables) + QStringLiteral("\r\n\r\n");
    testing::WriteFile(QDir(dir.path()), CourseFileName, course.toUtf8());
    testing::WriteFile(QDir(dir.path()), CardFileName, CardFileText(tables));
    const CourseCheck check = CheckCourse(QDir(dir.path()));
    ASSERT_EQ(check.error, QString());
    EXPECT_THAT(check.warnings, IsEmpty()) << Warnings(check);
}

TEST(CardChances, FollowTheDrawRuleWhateverTheOrder) {
    GameState t;
    SetEvenCards(t);
    // Card 5 at 90: a draw that passes card 4 has passed 90, so cards 5 to 13, whose upper
    // bounds lie below 90, are never drawn; card 14 keeps 90 up to card 15's 93.75.
    t.cardThreshold[5] = 90;
    t.cardThreshold[6] = 40;
    const auto chance = CardChances(t);
    EXPECT_DOUBLE_EQ(chance[4], 90 - 25);
    for (int card = 5; card <= 13; ++card) {
        EXPECT_DOUBLE_EQ(chance[card], 0) << "card " << card;
    }
    EXPECT_DOUBLE_EQ(chance[14], 93.75 - 90);
    EXPECT_DOUBLE_EQ(chance[15], 100 - 93.75);
    double total = 0;
    for (double c : chance) {
        total += c;
    }
    EXPECT_DOUBLE_EQ(total, 100);
}

// The chances agree with the draw rule itself, sampled on a fine grid, for thresholds in any order.
TEST(CardChances, AgreeWithTheDrawRule) {
    const std::vector<std::array<float, CardCount>> decks = {
        {0, 12, 17, 23, 30, 37, 43, 51, 59, 64, 69, 74, 78, 82, 89, 95},
        {50, 5, 5, 80, 10, 20, 90, 91, 92, 30, 99, 99.5F, 100, 100, 100, 100},
        {0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& thresholds : decks) {
        GameState t;
        t.cardThreshold = thresholds;
        std::array<int, CardCount> drawn{};
        constexpr int Grid = 100000;
        for (int k = 0; k < Grid; ++k) {
            ++drawn[DrawCard(t, static_cast<double>(k) / Grid)];
        }
        const auto chance = CardChances(t);
        for (int card = 0; card < CardCount; ++card) {
            EXPECT_NEAR(chance[card], 100.0 * drawn[card] / Grid, 0.01) << "card " << card;
        }
    }
}

// Every stop from 1 to 119 is a forced stop, so every correct answer moves its team exactly one
// stop: with every question answered correctly the last team reaches the goal at question 480.
class OneStopCourse : public ::testing::Test {
  protected:
    OneStopCourse() {
        SetCourse(tables, {});
        for (int stop = 1; stop < GoalStop; ++stop) {
            tables.stopKind[stop] = StopKind::FinalIC;
        }
        SetEvenCards(tables);
        settings.games = 20;
        settings.buzzRate = 1.0;
        settings.answerRate = 1.0;
        settings.questions = 480;
    }
    GameState tables;
    QuizSettings settings;
};

TEST_F(OneStopCourse, LastTeamFinishesAtQuestion480) {
    const auto games = PlayGames(tables, settings);
    ASSERT_EQ(games.size(), 20U);
    for (const GameFigures& game : games) {
        EXPECT_EQ(game.lastFinish, 480);
        EXPECT_EQ(game.teamsFinished, 4);
        EXPECT_GE(game.firstFinish, 120);
        EXPECT_LE(game.firstFinish, 477);
        EXPECT_EQ(game.landings[1], 4) << "each team lands on every stop once";
        EXPECT_EQ(game.landings[GoalStop], 4);
        EXPECT_THAT(game.cardsDrawn, Each(0));
        EXPECT_THAT(game.restQuestions, Each(0));
    }
    const Spread last = [&] {
        std::vector<int> q;
        for (const GameFigures& g : games) {
            q.push_back(g.lastFinish);
        }
        return SpreadOf(q);
    }();
    EXPECT_DOUBLE_EQ(last.mean, 480);
    EXPECT_DOUBLE_EQ(last.p90, 480);
    EXPECT_DOUBLE_EQ(last.missingShare, 0);
}

TEST_F(OneStopCourse, OneQuestionShortNobodyIsLast) {
    settings.questions = 479;
    for (const GameFigures& game : PlayGames(tables, settings)) {
        EXPECT_EQ(game.lastFinish, 0);
        EXPECT_EQ(game.questionsPlayed, 479);
    }
}

TEST_F(OneStopCourse, WrongAnswersRestTheirTeamsAndMoveNobody) {
    settings.answerRate = 0.0;
    settings.questions = 30;
    for (const GameFigures& game : PlayGames(tables, settings)) {
        EXPECT_EQ(game.firstFinish, 0);
        int rested = 0;
        for (int team = 0; team < TeamCount; ++team) {
            rested += game.restQuestions[team];
        }
        EXPECT_EQ(rested, 29) << "every question after the first, one team sits out";
    }
}

// The simulator's screen rolls the die by the game's rule: a die of five faces or one shows its
// face and draws no number, so the dice and cards that follow are those of the same seed.
TEST(SimulatedDie, OfFiveFacesOrOneShowsItsFaceWithoutDrawing) {
    for (const int16_t faces : {int16_t{5}, int16_t{1}}) {
        GameState state;
        GameFigures figures;
        QRandomGenerator dice(42);
        QuizScreen screen(state, dice, figures);
        for (int roll = 0; roll < 20; ++roll) {
            EXPECT_EQ(screen.ShowDice(DieToRoll{faces}), faces);
        }
        QRandomGenerator fresh(42);
        EXPECT_EQ(dice.generate(), fresh.generate()) << faces << " faces drew a number";
    }
}

TEST(SimulatedDie, OfSixOrTenFacesDrawsEveryFace) {
    for (const int16_t faces : {int16_t{6}, int16_t{10}}) {
        GameState state;
        GameFigures figures;
        QRandomGenerator dice(42);
        QuizScreen screen(state, dice, figures);
        std::set<int16_t> seen;
        for (int roll = 0; roll < 500; ++roll) {
            seen.insert(screen.ShowDice(DieToRoll{faces}));
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(faces));
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), faces);
    }
}

struct EventCase {
    const char* name;
    Message message;
    bool landing;
};

class SimulatedEvent : public ::testing::TestWithParam<EventCase> {};

// Each event is counted by its kind, whatever its caption; the events of the stop a bus came to
// rest on count as a landing there, the bonus roll and the set end do not.
TEST_P(SimulatedEvent, IsCountedByItsKind) {
    GameState state;
    GameFigures figures;
    QRandomGenerator dice(1);
    QuizScreen screen(state, dice, figures);
    state.curTeam = 2;
    state.teams[2].teamPos = 37;
    screen.ShowMessage(GetParam().message, QStringLiteral("any caption"), QStringLiteral("text"));
    EXPECT_EQ(figures.messages[static_cast<size_t>(GetParam().message)], 1);
    EXPECT_EQ(std::accumulate(figures.messages.begin(), figures.messages.end(), 0), 1);
    EXPECT_EQ(figures.landings[37], GetParam().landing ? 1 : 0);
    EXPECT_EQ(std::accumulate(figures.landings.begin(), figures.landings.end(), 0),
              GetParam().landing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SimulatedEvent,
                         ::testing::Values(EventCase{"Junction", Message::Junction, true},
                                           EventCase{"JustBonus", Message::JustBonus, false},
                                           EventCase{"ServiceArea", Message::ServiceArea, true},
                                           EventCase{"SnackBreak", Message::SnackBreak, true},
                                           EventCase{"CardPoint", Message::CardPoint, true},
                                           EventCase{"FinalInterchange", Message::FinalInterchange,
                                                     true},
                                           EventCase{"Goal", Message::Goal, true},
                                           EventCase{"SetEnd", Message::SetEnd, false}),
                         testing::CaseName<EventCase>);

// Whole games on a course with every kind of stop: the events counted agree with what the
// rules did, so each landing kind is counted once per landing.
TEST(SimulatedGames, CountEveryLandingKindByItsEvent) {
    GameState tables;
    SetCourse(tables, {{19, StopKind::ServiceArea},
                       {40, StopKind::ServiceArea},
                       {99, StopKind::ServiceArea},
                       {118, StopKind::FinalIC}});
    for (int stop = 1; stop < 118; ++stop) {
        if (tables.stopKind[stop] == StopKind::Plain) {
            tables.stopKind[stop] = stop % 3 == 0 ? StopKind::Junction : StopKind::CardPoint;
        }
    }
    SetEvenCards(tables);
    QuizSettings settings;
    settings.games = 200;
    settings.questions = 150;
    const auto landingsOn = [&tables](const GameFigures& game, StopKind kind) {
        int sum = 0;
        for (int stop = 0; stop < StopCount; ++stop) {
            sum += tables.stopKind[stop] == kind ? game.landings[stop] : 0;
        }
        return sum;
    };
    const auto count = [](const GameFigures& game, Message message) {
        return game.messages[static_cast<size_t>(message)];
    };
    GameFigures total;
    for (const GameFigures& game : PlayGames(tables, settings)) {
        EXPECT_EQ(landingsOn(game, StopKind::Junction), count(game, Message::Junction));
        EXPECT_EQ(landingsOn(game, StopKind::CardPoint), count(game, Message::CardPoint));
        EXPECT_EQ(std::accumulate(game.cardsDrawn.begin(), game.cardsDrawn.end(), 0),
                  count(game, Message::CardPoint));
        EXPECT_EQ(landingsOn(game, StopKind::FinalIC), count(game, Message::FinalInterchange));
        EXPECT_EQ(game.landings[GoalStop], count(game, Message::Goal));
        EXPECT_EQ(game.landings[GoalStop], game.teamsFinished);
        EXPECT_EQ(game.landings[19] + game.landings[99], count(game, Message::SnackBreak));
        EXPECT_EQ(game.landings[40], count(game, Message::ServiceArea));
        EXPECT_EQ(count(game, Message::SetEnd), game.questionsPlayed / QuestionsPerSet);
        EXPECT_EQ(landingsOn(game, StopKind::Plain), 0);
        for (size_t kind = 0; kind < MessageKinds; ++kind) {
            total.messages[kind] += game.messages[kind];
        }
    }
    EXPECT_THAT(total.messages, Each(::testing::Gt(0))) << "every event happened";
}

TEST(Simulation, SameSeedSameGamesOtherSeedOtherGames) {
    const CourseCheck check = CheckCourse(QDir(QStringLiteral(ZENTORRA_DATA_DIR)));
    QuizSettings settings;
    settings.games = 50;
    const auto csv = [&](quint32 seed) {
        settings.seed = seed;
        QString text;
        QTextStream out(&text);
        WriteCsvHeader(out, check.tables);
        int64_t game = 0;
        for (const GameFigures& figures : PlayGames(check.tables, settings)) {
            WriteCsvRow(out, ++game, figures);
        }
        out.flush();
        return text;
    };
    EXPECT_EQ(csv(7), csv(7));
    EXPECT_NE(csv(7), csv(8));
}

TEST(Spread, InterpolatesBetweenRanksAndCountsTheMissing) {
    const Spread s = SpreadOf({10, 20, 30, 40, 0});
    EXPECT_DOUBLE_EQ(s.mean, 25);
    EXPECT_DOUBLE_EQ(s.median, 25);
    EXPECT_DOUBLE_EQ(s.p10, 13);
    EXPECT_DOUBLE_EQ(s.p90, 37);
    EXPECT_DOUBLE_EQ(s.missingShare, 20);
}

// The histogram gives the same interpolated percentiles as sorting every game would: values
// 1..1000 in a scrambled order and 250 games without a finish.
TEST(Spread, FromAHistogramIsExact) {
    Histogram questions(1000);
    for (int k = 0; k < 1000; ++k) {
        questions.Add(1 + (k * 389) % 1000);
    }
    for (int k = 0; k < 250; ++k) {
        questions.Add(0);
    }
    const Spread s = SpreadOf(questions);
    EXPECT_DOUBLE_EQ(s.mean, 500.5);
    EXPECT_DOUBLE_EQ(s.median, 500.5);
    EXPECT_DOUBLE_EQ(s.p10, 100.9);
    EXPECT_DOUBLE_EQ(s.p90, 900.1);
    EXPECT_DOUBLE_EQ(s.missingShare, 20);
}

// The summary of a run adds up what its games counted, and a run of many games keeps the same
// figures whether its games are summed one by one or looked at together.
TEST_F(OneStopCourse, SummaryAddsUpTheGames) {
    SimulationSummary summary(settings.questions);
    Simulate(tables, settings, [&summary](const GameFigures& game) { summary.Add(game); });
    EXPECT_EQ(summary.games, 20);
    EXPECT_EQ(summary.lastFinish.CountOf(480), 20);
    EXPECT_EQ(summary.landings[GoalStop], 80);
    EXPECT_DOUBLE_EQ(summary.PerGame(summary.landings[1]), 4);
    const Spread last = SpreadOf(summary.lastFinish);
    EXPECT_DOUBLE_EQ(last.median, 480);
    EXPECT_DOUBLE_EQ(last.missingShare, 0);
}

TEST(Csv, QuotesATitleWithACommaAndLeavesNoFinishEmpty) {
    GameState tables;
    SetEvenCards(tables);
    tables.cardTitle[2] = QStringLiteral("右へ,左へ \"大\"");
    QString text;
    QTextStream out(&text);
    WriteCsvHeader(out, tables);
    GameFigures nobody;
    nobody.questionsPlayed = 100;
    WriteCsvRow(out, 7, nobody);
    GameFigures oneTeam = nobody;
    oneTeam.firstFinish = 93;
    oneTeam.teamsFinished = 1;
    WriteCsvRow(out, 8, oneTeam);
    out.flush();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QChar(0xFEFF)));
    EXPECT_THAT(lines[0].toStdString(),
                HasSubstr(",card_1 Card1,\"card_2 右へ,左へ \"\"大\"\"\",card_3 Card3,"));
    EXPECT_THAT(lines[1].toStdString(), ::testing::StartsWith("7,,,0,100,"));
    EXPECT_THAT(lines[2].toStdString(), ::testing::StartsWith("8,93,,1,100,"));
    EXPECT_EQ(lines[3], QString());
}

}  // namespace
}  // namespace zentorra::course
