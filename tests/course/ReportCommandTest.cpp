// zentorra-course report run as a separate process on records written by the game's own writer:
// the files it makes, what the PDF and the HTML hold, and its bad inputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "RecordFixture.h"
#include "TestCourse.h"
#include "ToolRun.h"
#include "record/GameRecord.h"

namespace zentorra::course {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const QString RecordName = QStringLiteral("zentorra-2026-12-20-1403.csv");

// The text of one page of a PDF, or of all of them, as pdftotext reads it.
std::string PdfText(const QString& pdf, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    arguments << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils, from tools/install-deps.sh) did not read "
                      << pdf.toStdString() << ": " << process.errorString().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

int PdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// A folder with a record written line by line as the game writes it.
class RecordFolder : public ::testing::Test {
  protected:
    QString Path(const QString& name = RecordName) const { return QDir(dir.path()).filePath(name); }
    // Writes the first lines of the game, all of them unless told.
    void Write(size_t lines = SIZE_MAX) const {
        RecordFile file(Path(), game.teamNames);
        for (size_t i = 0; i < std::min(lines, game.steps.size()); ++i) {
            ASSERT_EQ(file.Append(game.steps[i]), QString());
        }
    }
    ToolRun Report(Strings more = {}) const {
        record = Path().toStdString();
        Strings words{"report", record.c_str()};
        words.insert(words.end(), more.begin(), more.end());
        return RunTool(words);
    }
    QString Made(const char* suffix) const {
        return QDir(dir.path())
            .filePath(QStringLiteral("zentorra-2026-12-20-1403") + QString::fromLatin1(suffix));
    }

    QTemporaryDir dir;
    RecordedGame game = testing::FourTeamsFinish();
    mutable std::string record;
};

// The whole game: three files beside the record, each named on the terminal; the PDF has the
// places and the chart on its first page and the table of every line on the next.
TEST_F(RecordFolder, ReportOfAWholeGameHasThePlacesTheChartAndEveryLine) {
    Write();
    const ToolRun run = Report();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, AllOf(Not(HasSubstr("warning:")), Not(HasSubstr("note:"))));
    for (const char* suffix : {"-results.png", "-report.pdf", "-report.html"}) {
        EXPECT_TRUE(QFileInfo(Made(suffix)).size() > 0) << suffix;
        EXPECT_THAT(run.out, HasSubstr("wrote " + Made(suffix).toStdString())) << suffix;
    }
    const QString pdf = Made("-report.pdf");
    EXPECT_EQ(PdfPages(pdf), 2);
    const std::string first = PdfText(pdf, 1);
    EXPECT_THAT(first, AllOf(HasSubstr("結果（全12問）"), HasSubstr(RecordName.toStdString()),
                             HasSubstr("START"), HasSubstr("GOAL"), HasSubstr("問題"),
                             HasSubstr("位置（マス）"), HasSubstr("第1セット終了")));
    // The places in the letters of the board's ranks.
    const QRegularExpression places(
        QStringLiteral("1st\\.\\s+緑組\\s+8問目でゴール\\s+金貨 5.*2nd\\.\\s+赤組.*3rd\\.\\s+"
                       "青組.*4th\\.\\s+黄組"),
        QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(places.match(QString::fromStdString(first)).hasMatch()) << first;
    const std::string table = PdfText(pdf, 2);
    EXPECT_THAT(table, AllOf(HasSubstr("時刻"), HasSubstr("出来事"), HasSubstr("緑組 位置")));
    for (const RecordedStep& step : game.steps) {
        EXPECT_THAT(table, HasSubstr(step.time.toString(QStringLiteral("HH:mm:ss")).toStdString()));
    }
    EXPECT_THAT(table, HasSubstr("120（1着）"));
}

// The table's team names (its headings and its team column, narrow columns) break only between
// their words, or shrink: every piece of a name that pdftotext finds on a line of its own begins
// and ends where the name's words do.
TEST_F(RecordFolder, TheTableBreaksNamesOnlyBetweenWords) {
    struct Name {
        QString name;
        QList<qsizetype> wordEnds;
    };
    const std::array<Name, TeamCount> names{{
        {QStringLiteral("東北大学クイズ研究会"), {0, 4, 7, 10}},
        {QStringLiteral("ＷＷＷＷＷＷＷＷＷＷＷＷ"), {0, 12}},
        {QStringLiteral("名古屋大学クイズ研究会"), {0, 5, 8, 11}},
        {QStringLiteral("チーム☆なにわ"), {0, 7}},
    }};
    for (int team = 0; team < TeamCount; ++team) {
        game.teamNames[team] = names[team].name;
    }
    Write();
    const ToolRun run = Report();
    ASSERT_EQ(run.status, 0) << run.err;
    const QString table = QString::fromStdString(PdfText(Made("-report.pdf"), 2));
    ASSERT_TRUE(table.contains(QStringLiteral("研究会"))) << table.toStdString();
    for (const QString& piece : table.split(QRegularExpression(QStringLiteral("\\s+")))) {
        for (const Name& name : names) {
            const qsizetype at = name.name.indexOf(piece);
            // "チーム" stands alone as the heading of the team column.
            if (piece.size() < 2 || at < 0 || piece == QStringLiteral("チーム")) {
                continue;
            }
            EXPECT_TRUE(name.wordEnds.contains(at) && name.wordEnds.contains(at + piece.size()))
                << "「" << piece.toStdString() << "」 breaks 「" << name.name.toStdString()
                << "」 inside a word";
        }
    }
}

// The HTML page needs no other file, and its table has one row for every line of the record.
TEST_F(RecordFolder, HtmlIsSelfContainedWithARowForEveryLine) {
    Write();
    ASSERT_EQ(Report().status, 0);
    const QString html = QString::fromUtf8(
        testing::ReadFile(QDir(dir.path()), QFileInfo(Made("-report.html")).fileName()));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"ja\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"data:image/png;base64,iVBORw0KGgo")))
        << "the chart is embedded";
    EXPECT_FALSE(html.contains(QStringLiteral("src=\"http"))) << "nothing is fetched";
    EXPECT_FALSE(html.contains(QStringLiteral("href=")));
    const qsizetype steps = html.indexOf(QStringLiteral("<table class=\"steps\">"));
    ASSERT_GE(steps, 0);
    const QString table = html.mid(steps, html.indexOf(QStringLiteral("</table>"), steps) - steps);
    EXPECT_EQ(table.count(QStringLiteral("<tr>")), 1 + static_cast<int>(game.steps.size()));
    EXPECT_TRUE(
        table.contains(QStringLiteral("<tr><td>14:14:00</td><td>10</td><td>%1</td><td>赤組</td>")
                           .arg(RecordEventWord(RecordEvent::CorrectAnswer))));
    EXPECT_TRUE(table.contains(QStringLiteral("<td>120（2着）</td><td>60</td>")));
    const qsizetype places = html.indexOf(QStringLiteral("<table class=\"places\">"));
    EXPECT_TRUE(html.mid(places, steps - places).contains(QStringLiteral("12問目でゴール")));
}

TEST_F(RecordFolder, OutPutsTheFilesIntoAnotherFolder) {
    Write();
    QTemporaryDir elsewhere;
    const std::string into = elsewhere.path().toStdString();
    const ToolRun run = Report({"--out", into.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(QFileInfo::exists(
        QDir(elsewhere.path()).filePath(QStringLiteral("zentorra-2026-12-20-1403-report.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(Made("-report.pdf")));
}

// Links planted under the report's names, pointing out of the output folder: each is replaced by
// a file of the report, and what it pointed at is neither written nor created.
TEST_F(RecordFolder, LinksUnderTheOutputNamesAreReplacedNotWrittenThrough) {
    Write();
    QTemporaryDir into;
    QTemporaryDir elsewhere;
    const QDir outside(elsewhere.path());
    const std::vector<const char*> suffixes = {"-results.png", "-report.pdf", "-report.html"};
    for (size_t i = 0; i < suffixes.size(); ++i) {
        const QString name = QFileInfo(Made(suffixes[i])).fileName();
        // The first two point at files of someone else's, the last at nothing.
        const QString target = outside.filePath(QStringLiteral("theirs-%1").arg(i));
        if (i < 2) {
            testing::WriteFile(outside, QFileInfo(target).fileName(), "theirs");
        }
        ASSERT_TRUE(testing::MakeSymbolicLink(target, QDir(into.path()).filePath(name)));
    }
    const std::string out = into.path().toStdString();
    const ToolRun run = Report({"--out", out.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::ReadFile(outside, QStringLiteral("theirs-0")), "theirs");
    EXPECT_EQ(testing::ReadFile(outside, QStringLiteral("theirs-1")), "theirs");
    EXPECT_EQ(outside.entryList(QDir::Files),
              QStringList({QStringLiteral("theirs-0"), QStringLiteral("theirs-1")}))
        << "a file was created outside the output folder";
    for (const char* suffix : suffixes) {
        const QString made = QDir(into.path()).filePath(QFileInfo(Made(suffix)).fileName());
        EXPECT_FALSE(testing::IsSymbolicLink(made)) << suffix;
        EXPECT_GT(QFileInfo(made).size(), 100) << suffix;
    }
}

// A file that is not there or is no record: a clear error naming it, status 1, no report.
TEST_F(RecordFolder, AMissingFileOrOneThatIsNoRecordIsAnError) {
    ToolRun run = Report();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(RecordName.toStdString()));
    EXPECT_THAT(run.out, IsEmpty());
    testing::WriteFile(QDir(dir.path()), RecordName, "icdata,carddata\r\n1,2\r\n");
    run = Report();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(RecordName.toStdString()));
    EXPECT_FALSE(QFileInfo::exists(Made("-report.pdf")));
}

// A line cut off by a power cut is left out with a warning; the report is made of the rest.
TEST_F(RecordFolder, ATornLastLineIsLeftOutWithAWarning) {
    Write();
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("2026-12-20 14:18:00,13,");
    file.close();
    const ToolRun run = Report();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, AllOf(HasSubstr("warning"), HasSubstr("cut off")));
    EXPECT_THAT(PdfText(Made("-report.pdf"), 1),
                AllOf(HasSubstr("結果（全12問）"), HasSubstr("書きかけ")));
}

// The same part of a line with its line end is no write cut short but a damaged line: no
// report, status 1, and the line named as for a damaged line anywhere else.
TEST_F(RecordFolder, ADamagedLastLineWithItsLineEndIsAnError) {
    Write();
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("2026-12-20 14:18:00,13,\r\n");
    file.close();
    const ToolRun run = Report();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, AllOf(HasSubstr(RecordName.toStdString()), HasSubstr("壊れています"),
                               Not(HasSubstr("cut off"))));
    EXPECT_FALSE(QFileInfo::exists(Made("-report.pdf")));
}

// A record longer than the report's table lists: its report is made, its first page says what
// the table leaves out, and the table still ends with the record's last line.
TEST_F(RecordFolder, ALongRecordIsReportedWithANoteOfWhatTheTableLeavesOut) {
    QByteArray bytes = "\xEF\xBB\xBF" + RecordHeaderLine(game.teamNames);
    RecordedStep step = game.steps.back();
    for (int line = 0; line < 5100; ++line) {
        step.time = game.steps.back().time.addSecs(line);
        bytes += RecordStepLine(step, game.teamNames);
    }
    testing::WriteFile(QDir(dir.path()), RecordName, bytes);
    const ToolRun run = Report();
    ASSERT_EQ(run.status, 0) << run.err;
    const QString pdf = Made("-report.pdf");
    EXPECT_THAT(PdfText(pdf, 1), HasSubstr("間の100行は省いてあります"));
    EXPECT_THAT(PdfText(pdf, PdfPages(pdf)),
                HasSubstr(step.time.toString(QStringLiteral("HH:mm:ss")).toStdString()));
}

// A game still under way: the report is made and says so, and so does the terminal.
TEST_F(RecordFolder, AGameStillUnderWayIsReportedAsSuch) {
    Write(9);
    const ToolRun run = Report();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, AllOf(HasSubstr("note"), HasSubstr("not over")));
    const std::string first = PdfText(Made("-report.pdf"), 1);
    EXPECT_THAT(first,
                AllOf(HasSubstr("途中経過（7問目まで）"),
                      HasSubstr("このゲームはまだ終わっていません"), Not(HasSubstr("結果（全"))));
    // The heading says 途中経過 once; the note under it does not say it again.
    EXPECT_EQ(QString::fromStdString(first).count(QStringLiteral("途中経過")), 1) << first;
    EXPECT_THAT(first, HasSubstr("ゴールまで あと30")) << "C still racing at 90... A at 90";
}

TEST(ReportCommandLine, NeedsOneRecordAndOnlyItsOwnOptions) {
    EXPECT_EQ(RunTool({"report"}).status, 2);
    EXPECT_EQ(RunTool({"report", "a.csv", "b.csv"}).status, 2);
    const ToolRun run = RunTool({"check", "DATA", "--out", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("--out is an option of report"));
    EXPECT_EQ(RunTool({"report", "a.csv", "--games", "3"}).status, 2);
}

}  // namespace
}  // namespace zentorra::course
