// What a report keeps of a record: the results of every line, and a table of bounded length.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "record/GameRecord.h"
#include "results/ReportTable.h"
#include "results/ResultsReport.h"

namespace zentorra::results {
namespace {

using ::testing::HasSubstr;

// A long game: questions closed one after another, team A a stop further each time until the
// goal, a set end every ten questions.
RecordedGame LongGame(int steps) {
    RecordedGame game = testing::FourTeamsFinish();
    game.steps.clear();
    game.closed = true;
    const QDateTime start(QDate(2026, 12, 20), QTime(14, 0));
    for (int line = 0; line < steps; ++line) {
        RecordedStep step;
        step.time = start.addSecs(line);
        step.question = static_cast<int16_t>(line / 2 + 1);
        step.event = line % 2 == 0 ? RecordEvent::BuzzIn : RecordEvent::CorrectAnswer;
        if (line % 20 == 19) {
            step.event = RecordEvent::SetEnd;
        }
        step.team = 0;
        step.details = QStringLiteral("行%1").arg(line);
        step.teams[0].pos = static_cast<int16_t>(std::min(line / 2, static_cast<int>(GoalStop)));
        game.steps.push_back(step);
    }
    return game;
}

void ExpectSameResults(const GameResults& shown, const GameResults& all) {
    EXPECT_EQ(shown.places, all.places);
    EXPECT_EQ(shown.positions, all.positions);
    EXPECT_EQ(shown.setEnds, all.setEnds);
    EXPECT_EQ(shown.questions, all.questions);
    EXPECT_EQ(shown.closed, all.closed);
}

// A record of no more lines than the table lists is listed whole; a longer one by its first and
// last halves, with the count of those left out, and its results are those of every line.
TEST(ReportedRecord, ListsAtMostTheTablesLinesAndCountsTheRest) {
    for (const int steps :
         {12, static_cast<int>(TableSteps), static_cast<int>(TableSteps) + 1234}) {
        SCOPED_TRACE(steps);
        const RecordedGame game = LongGame(steps);
        const ReportedRecord record = ReportOf(game);
        ExpectSameResults(record.results, ResultsOf(game));
        EXPECT_EQ(record.steps, steps);
        const qint64 listed = std::min<qint64>(steps, TableSteps);
        ASSERT_EQ(static_cast<qint64>(record.listed.steps.size()), listed);
        EXPECT_EQ(record.leftOut, steps - listed);
        const auto half = static_cast<size_t>(record.leftOutAfter);
        for (size_t index = 0; index < record.listed.steps.size(); ++index) {
            const size_t from = index < half ? index : index + static_cast<size_t>(record.leftOut);
            ASSERT_EQ(record.listed.steps[index], game.steps[from]) << index;
        }
        if (record.leftOut > 0) {
            EXPECT_EQ(record.leftOutAfter, TableSteps / 2);
        }
    }
}

// Details longer than a cell shows are cut, with the number of characters left out, without
// splitting a character outside the Basic Multilingual Plane.
TEST(ReportedRecord, CutsLongDetailsInTheirCell) {
    RecordedGame game = LongGame(2);
    game.steps[0].details =
        QString(CellCharacters - 1, u'a') + QStringLiteral("𠮷") + QString(5000, u'b');
    game.steps[1].details = QString(CellCharacters, u'c');
    const ReportedRecord record = ReportOf(game);
    const QString& cut = record.listed.steps[0].details;
    EXPECT_EQ(cut, QString(CellCharacters - 1, u'a') + QStringLiteral("…（ほか5,002文字）"));
    EXPECT_EQ(record.listed.steps[1].details, game.steps[1].details) << "as long as a cell shows";
}

// A cut cell keeps no more memory than its text: the table holds thousands of lines, each of
// whose details may be a megabyte long in the file.
TEST(ReportedRecord, ACutCellHoldsOnlyWhatItShows) {
    ReportedRecordBuilder builder;
    for (int line = 0; line < 4; ++line) {
        RecordedStep step = LongGame(1).steps.front();
        step.details = QString(MaxRecordLineBytes / 2, u'x');
        builder.Add(std::move(step));
    }
    const ReportedRecord record = builder.Finish(LongGame(1).teamNames, false, false);
    for (const RecordedStep& step : record.listed.steps) {
        EXPECT_LT(step.details.capacity(), 2 * CellCharacters);
    }
}

// The HTML of a long record lists the table's lines, marks where lines were left out, and says
// so under its heading.
TEST(ReportedRecord, HtmlOfALongRecordSaysWhatIsLeftOut) {
    const ReportedRecord record = ReportOf(LongGame(static_cast<int>(TableSteps) + 1234));
    const QString html = ReportHtml(record, QStringLiteral("zentorra-2026-12-20-1400.csv"));
    const qsizetype table = html.indexOf(QStringLiteral("<table class=\"steps\">"));
    ASSERT_GE(table, 0);
    const QString steps = html.mid(table);
    EXPECT_EQ(steps.count(QStringLiteral("<tr>")), TableSteps + 2) << "headings and the gap";
    const QString gap = QStringLiteral("（ここで1,234行を省いてあります）");
    const qsizetype at = steps.indexOf(gap);
    ASSERT_GE(at, 0);
    EXPECT_LT(steps.indexOf(QStringLiteral("<td>行2499</td>")), at);
    EXPECT_GT(steps.indexOf(QStringLiteral("<td>行3734</td>")), at);
    EXPECT_LT(steps.indexOf(QStringLiteral("<td>行3733</td>")), 0);
    EXPECT_THAT(html.left(table).toStdString(),
                HasSubstr("記録が6,234行と長いため、全記録の表には最初の2,500行と最後の2,500行を"
                          "載せ、間の1,234行は省いてあります。"));
}

}  // namespace
}  // namespace zentorra::results
