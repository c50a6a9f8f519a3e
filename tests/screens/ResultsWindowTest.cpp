// The results window as the room sees it (from its pixels), how it opens and closes without ever
// holding up the game, and the report it saves.
#include <QFileInfo>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "ResultsInk.h"
#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "look/Colors.h"
#include "look/Fonts.h"
#include "record/GameRecord.h"
#include "results/ResultsChart.h"
#include "results/ResultsPicture.h"
#include "results/ResultsReport.h"
#include "rules/Standings.h"
#include "windows/frmResult.h"

namespace zentorra::testing {
namespace {

using screens::TeamColor;

// The window on its own, showing a record given by hand.
class ResultsWindow : public BoardFixture {
  protected:
    void SetUp() override {
        record = FourTeamsFinish();
        window = std::make_unique<screens::frmResult>(
            screens::frmResult::Source{[this]() -> const RecordedGame& { return record; },
                                       [this] { return Folder().filePath(RecordName); }},
            messageBoxes, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QImage Shot() const { return window->grab().toImage(); }

    static inline const QString RecordName = QStringLiteral("zentorra-2026-12-20-1403.csv");
    RecordedGame record;
    std::unique_ptr<screens::frmResult> window;
};

// Each place's text (its number and the team's name) is drawn in the team's colour, first place
// at the top: C, A, D, B.
TEST_F(ResultsWindow, WritesThePlacesInEachTeamsColourInOrder) {
    const QImage shot = Shot();
    const std::array<int, TeamCount> order{2, 0, 3, 1};
    for (int row = 0; row < TeamCount; ++row) {
        const QRect place = results::PlaceRowIn(window->PictureArea(), row).toRect();
        // Past the swatch at the row's left, where the texts stand.
        const QRect texts = place.adjusted(place.height() / 4, 0, 0, 0);
        for (int team = 0; team < TeamCount; ++team) {
            const int ink = InkOf(shot, texts, TeamColor(team)).pixels;
            if (team == order[row]) {
                EXPECT_GT(ink, 200) << "place " << row + 1 << " in team " << team << "'s colour";
            } else {
                EXPECT_LT(ink, 10) << "place " << row + 1 << " holds team " << team << "'s colour";
            }
        }
    }
}

// Every team's line climbs from the foot of the chart to the goal line across its top.
TEST_F(ResultsWindow, ChartShowsFourLinesClimbingToTheGoal) {
    const QImage shot = Shot();
    const QRectF area = results::ChartAreaIn(window->PictureArea());
    const results::ChartFrame frame = results::ChartFrameIn(area, window->Shown());
    const QRect plot = frame.plot.toAlignedRect().adjusted(-4, -4, 4, 4);
    for (int team = 0; team < TeamCount; ++team) {
        const ColourInk ink = InkOf(shot, plot, TeamColor(team));
        ASSERT_GT(ink.pixels, 50) << "team " << team << "'s line";
        // Where the lines meet at the goal, the later team's line lies under the one drawn over it.
        EXPECT_LT(ink.bounds.top(), frame.Y(GoalStop - 8))
            << "team " << team << " reaches the goal";
        EXPECT_GT(ink.bounds.bottom(), frame.Y(30)) << "team " << team << " starts low";
        const ColourInk atGoal =
            InkOf(shot, QRect(plot.left(), ink.bounds.top(), plot.width(), 3), TeamColor(team));
        const ColourInk low = InkOf(
            shot, QRect(plot.left(), ink.bounds.bottom() - 2, plot.width(), 3), TeamColor(team));
        EXPECT_GT(atGoal.bounds.center().x(), low.bounds.center().x())
            << "team " << team << " climbs from left to right";
    }
}

// The most rows one after another that hold the colour within area: the height of a line of
// text's glyphs.
int TallestInkBand(const QImage& image, const QRect& area, const QColor& colour) {
    int tallest = 0;
    int band = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        band =
            InkOf(image, QRect(area.left(), y, area.width(), 1), colour).pixels > 0 ? band + 1 : 0;
        tallest = std::max(tallest, band);
    }
    return tallest;
}

// The near-white pixels of an area (a white text's ink on the chart's dark ground): how many, the
// rectangle that holds them and the most rows one after another that hold any.
struct WhiteInk {
    int pixels = 0;
    QRect bounds;
    int tallestBand = 0;
};

WhiteInk WhiteInkOf(const QImage& image, const QRect& area) {
    WhiteInk ink;
    int band = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        bool row = false;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) > 200) {
                ++ink.pixels;
                ink.bounds |= QRect(x, y, 1, 1);
                row = true;
            }
        }
        band = row ? band + 1 : 0;
        ink.tallestBand = std::max(ink.tallestBand, band);
    }
    return ink;
}

// The axes' titles are read from the back of a hall on the stage, which magnifies this window:
// each is as tall as a thirty-sixth of the picture at least, and written across (wider than it is
// tall), the stops' title above the chart, not turned up its left side.
TEST_F(ResultsWindow, AxisTitlesAreLargeAndWrittenAcross) {
    const QImage shot = Shot();
    const QRect picture = window->PictureArea();
    const QRectF area = results::ChartAreaIn(picture);
    const QRectF plot = results::ChartFrameIn(area, window->Shown()).plot;
    const double unit = area.height() / 100;
    const auto at = [](double x, double y) {
        return QPoint(static_cast<int>(x), static_cast<int>(y));
    };
    // Right of the stops' numbers, so that GOAL beside the chart's top is not taken for it, and
    // above the goal line.
    const QRect aboveChart(at(plot.left() + 2, area.top()), at(area.right(), plot.top() - unit));
    // Below the questions' numbers.
    const QRect belowChart(at(plot.left(), plot.bottom() + unit * 5),
                           at(plot.right(), area.bottom()));
    for (const auto& [name, where] :
         {std::pair{"stops", aboveChart}, std::pair{"questions", belowChart}}) {
        const WhiteInk ink = WhiteInkOf(shot, where);
        ASSERT_GT(ink.pixels, 30) << name;
        EXPECT_GE(ink.tallestBand * 36, picture.height()) << name << ": " << ink.tallestBand;
        EXPECT_GT(ink.bounds.width(), ink.bounds.height() * 3 / 2) << name << " written across";
    }
    // Left of the stops' numbers nothing stands: no title turned on its side.
    const QRect leftMargin(at(area.left(), plot.top() + unit * 4),
                           at(area.left() + unit * 3, plot.bottom() - unit * 4));
    EXPECT_EQ(WhiteInkOf(shot, leftMargin).pixels, 0);
}

// The places are written as the board writes its ranks, which the room has watched all game.
TEST(ResultsPicture, PlacesAreWrittenAsTheBoardWritesRanks) {
    for (int16_t place = 1; place <= TeamCount; ++place) {
        EXPECT_EQ(results::PlaceText(place), RankText(place)) << place;
    }
}

// Where a place's row holds the team's name: right of the place's number, above the line of
// finish and gold, a little beyond the row and the chart's edge so that ink astray is seen.
QRect NameArea(const QRectF& area, int row) {
    const QRect place = results::PlaceRowIn(area, row).toRect();
    const int h = place.height();
    const double chartLeft = results::ChartAreaIn(area).left();
    return {QPoint(place.left() + h * 3 / 2, place.top() - h / 10),
            QPoint(static_cast<int>(chartLeft) + h / 10, place.top() + h * 6 / 10)};
}

// Long names (up to twenty full-width characters, of words a line may end between) on the
// projectors of a hall: set on more lines rather than shrunk to a size nobody at the back reads,
// and kept within their place's row, above its line of finish and gold and clear of the chart.
TEST(ResultsPicture, LongTeamNamesStayLargeAndWithinTheirRow) {
    RecordedGame game = FourTeamsFinish();
    game.teamNames = {QStringLiteral("東京都立第一高校クイズ研究会Ａチーム"),
                      QStringLiteral("大阪府立北高等学校クイズ同好会ＢＢＢＢ"),
                      QStringLiteral("ＷＷＷＷＷＷ　ＷＷＷＷＷＷ　ＷＷＷＷＷＷ"),
                      QStringLiteral("Tokyo Metropolitan High School Quiz Club")};
    const GameResults shown = ResultsOf(game);
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QImage picture = results::ResultsImage(shown, size);
        const QRectF area(QPointF(0, 0), QSizeF(size));
        const double chartLeft = results::ChartAreaIn(area).left();
        for (int row = 0; row < TeamCount; ++row) {
            const QRect place = results::PlaceRowIn(area, row).toRect();
            const int h = place.height();
            const QRect names = NameArea(area, row);
            const int team = shown.places[row].team;
            const ColourInk ink = InkOf(picture, names, TeamColor(team));
            ASSERT_GT(ink.pixels, 30) << "the name of team " << team;
            EXPECT_GT(TallestInkBand(picture, names, TeamColor(team)), h / 8)
                << "the name of team " << team << " is tiny";
            EXPECT_GE(ink.bounds.top(), place.top()) << "team " << team << " above its row";
            EXPECT_LE(ink.bounds.bottom(), place.top() + h * 62 / 100)
                << "team " << team << " over its line of finish and gold";
            EXPECT_LT(ink.bounds.right(), chartLeft) << "team " << team << " runs into the chart";
        }
    }
}

// The span of a row's pixels near the colour: the glyphs' fill, and where a small glyph's thin
// stroke is blended with its outline.
QRect NearInkOfRow(const QImage& image, const QRect& area, int y, const QColor& colour) {
    QRect span;
    for (int x = area.left(); x <= area.right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (std::abs(pixel.red() - colour.red()) < 48 &&
            std::abs(pixel.green() - colour.green()) < 48 &&
            std::abs(pixel.blue() - colour.blue()) < 48) {
            span |= QRect(x, y, 1, 1);
        }
    }
    return span;
}

// The lines of ink in an area: for each run of rows that hold the colour, the width its ink
// spans. Runs less than a sixteenth of the area apart are one line: the rows between the strokes
// of a small glyph may be all outline.
QList<int> InkLineWidths(const QImage& image, const QRect& area, const QColor& colour) {
    QList<QRect> lines;
    const int lineGap = area.height() / 16;
    int lastInk = -area.height();
    for (int y = area.top(); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        const QRect row = NearInkOfRow(image, area & image.rect(), y, colour);
        if (row.isEmpty()) {
            continue;
        }
        if (y - lastInk > lineGap) {
            lines.push_back(row);
        } else {
            lines.back() |= row;
        }
        lastInk = y;
    }
    QList<int> widths;
    for (const QRect& line : lines) {
        widths.push_back(line.width());
    }
    return widths;
}

// The share of the widest line that each line's glyphs take, drawn as the picture draws a name.
QList<double> Shares(const QList<double>& widths) {
    const double widest = *std::max_element(widths.begin(), widths.end());
    QList<double> shares;
    for (const double width : widths) {
        shares.push_back(width / widest);
    }
    return shares;
}

QList<double> InkShares(const QStringList& lines) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(60);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    QList<double> widths;
    for (const QString& line : lines) {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, line);
        widths.push_back(path.boundingRect().width());
    }
    return Shares(widths);
}

// A name and the ways it may be set: its lines, "|" between them. Shrinking onto one line is
// always allowed; breaking inside a word never is.
struct NameLayouts {
    const char16_t* name;
    std::vector<const char16_t*> allowed;
};

// The lines of a name in the picture (seen from the ink in its row) are those of one of its
// allowed layouts: the share of the widest line that each line's ink takes matches the layout's.
TEST(ResultsPicture, TeamNamesBreakOnlyBetweenWords) {
    const std::array<NameLayouts, TeamCount> names{{
        {u"京大クイズ研", {u"京大|クイズ研"}},
        {u"東北大学クイズ研究会",
         {u"東北大学|クイズ研究会", u"東北大学クイズ|研究会", u"東北大学|クイズ|研究会"}},
        {u"チーム☆なにわ", {}},
        {u"ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ", {}},
    }};
    RecordedGame game = FourTeamsFinish();
    for (int team = 0; team < TeamCount; ++team) {
        game.teamNames[team] = QString::fromUtf16(names[team].name);
    }
    const GameResults shown = ResultsOf(game);
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QImage picture = results::ResultsImage(shown, size);
        for (int row = 0; row < TeamCount; ++row) {
            const int team = shown.places[row].team;
            const QString name = game.teamNames[team];
            SCOPED_TRACE(name.toStdString());
            const QList<int> ink = InkLineWidths(
                picture, NameArea(QRectF(QPointF(0, 0), QSizeF(size)), row), TeamColor(team));
            ASSERT_FALSE(ink.isEmpty());
            if (ink.size() == 1) {
                continue;  // on one line, whole
            }
            const QList<double> seen = Shares({ink.begin(), ink.end()});
            const auto matches = [&](const char16_t* layout) {
                const QList<double> wanted = InkShares(QString::fromUtf16(layout).split(u'|'));
                if (wanted.size() != seen.size()) {
                    return false;
                }
                for (qsizetype line = 0; line < seen.size(); ++line) {
                    if (std::abs(wanted[line] - seen[line]) > 0.06) {
                        return false;
                    }
                }
                return true;
            };
            EXPECT_TRUE(
                std::any_of(names[team].allowed.begin(), names[team].allowed.end(), matches))
                << ink.size() << " lines of ink, of widths " << ::testing::PrintToString(seen)
                << " of the widest: not a layout the name allows";
        }
    }
}

using ResultsOnTheBoard = BoardFixture;

// The window opens without holding up anything, and R or its button close it.
TEST_F(ResultsOnTheBoard, ResultsOpenAtOnceAndCloseWithRAndTheirButton) {
    StartBoard();
    const auto press = [this] { QTest::keyClick(board->windowHandle(), Qt::Key_R); };
    board->ShowResults();
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the game never waits for it";
    EXPECT_EQ(results->windowTitle(), QStringLiteral("結果"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get())) << "the board keeps the keyboard";
    press();
    EXPECT_FALSE(results->isVisible()) << "R on the board closes it";
    press();
    EXPECT_TRUE(results->isVisible()) << "R on the board opens it";
    QTest::keyClick(results, Qt::Key_R);
    EXPECT_FALSE(results->isVisible()) << "R in the window closes it";
    board->ShowResults();
    Click(results, "cmdClose");
    EXPECT_FALSE(results->isVisible());
    const auto& keys = board->KeysHelp();
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const screens::KeyHelp& key) {
        return key.keys == QStringLiteral("R");
    })) << "the help lists R";
}

// Save writes the three files beside the record and tells the quiz master where.
TEST_F(ResultsWindow, SavesThePictureAndTheReportBesideTheRecord) {
    Click(window.get(), "cmdSave");
    for (const char* name :
         {"zentorra-2026-12-20-1403-results.png", "zentorra-2026-12-20-1403-report.pdf",
          "zentorra-2026-12-20-1403-report.html"}) {
        const QString path = Folder().filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFileInfo(path).size() > 0) << name;
        ASSERT_EQ(messageBoxes.told.size(), 1U);
        EXPECT_TRUE(messageBoxes.told[0].contains(QDir::toNativeSeparators(path))) << name;
    }
    const QImage png(Folder().filePath(QStringLiteral("zentorra-2026-12-20-1403-results.png")));
    EXPECT_EQ(png.size(), QSize(1920, 1080));
    EXPECT_TRUE(messageBoxes.warnings.empty());
}

// A link planted under a report's name is replaced by the saved file; the file it pointed at
// elsewhere keeps its bytes, and a link to nothing creates nothing outside the folder.
TEST_F(ResultsWindow, SaveReplacesLinksUnderTheReportsNamesWithoutWritingThrough) {
    QTemporaryDir elsewhere;
    const QDir outside(elsewhere.path());
    WriteFile(outside, QStringLiteral("theirs.png"), "theirs");
    const QString png = Folder().filePath(QStringLiteral("zentorra-2026-12-20-1403-results.png"));
    const QString pdf = Folder().filePath(QStringLiteral("zentorra-2026-12-20-1403-report.pdf"));
    ASSERT_TRUE(MakeSymbolicLink(outside.filePath(QStringLiteral("theirs.png")), png));
    ASSERT_TRUE(MakeSymbolicLink(outside.filePath(QStringLiteral("nothing.pdf")), pdf));
    Click(window.get(), "cmdSave");
    EXPECT_TRUE(messageBoxes.warnings.empty());
    EXPECT_EQ(ReadFile(outside, QStringLiteral("theirs.png")), "theirs");
    EXPECT_EQ(outside.entryList(QDir::Files), QStringList(QStringLiteral("theirs.png")));
    for (const QString& made : {png, pdf}) {
        EXPECT_FALSE(IsSymbolicLink(made)) << made.toStdString();
    }
    EXPECT_EQ(QImage(png).size(), QSize(1920, 1080));
    EXPECT_TRUE(ReadFile(Folder(), QFileInfo(pdf).fileName()).startsWith("%PDF-"));
}

// A folder that cannot be written is told as a warning, and nothing claims it was saved.
TEST_F(ResultsWindow, AFolderThatCannotBeWrittenIsAWarning) {
    window = std::make_unique<screens::frmResult>(
        screens::frmResult::Source{
            [this]() -> const RecordedGame& { return record; },
            [this] { return Folder().filePath(QStringLiteral("missing/record.csv")); }},
        messageBoxes, nullptr);
    Click(window.get(), "cmdSave");
    EXPECT_TRUE(messageBoxes.told.empty());
    ASSERT_EQ(messageBoxes.warnings.size(), 1U);
    EXPECT_TRUE(messageBoxes.warnings[0].contains(QStringLiteral("record-results.png")));
    EXPECT_TRUE(messageBoxes.warnings[0].startsWith(QStringLiteral("結果を保存できませんでした。")))
        << messageBoxes.warnings[0].toStdString();
}

// A whole race played through the windows: the results open by themselves at the last goal, on
// top of a board that goes on, and show what the record on disk says.
TEST_F(ResultsOnTheBoard, OpenAtTheLastGoalWithTheRecordsResults) {
    StartBoard();
    const std::array<int, TeamCount> arrivals{2, 0, 3, 1};
    for (int team = 0; team < TeamCount; ++team) {
        state.teams[team].teamPos = 115;
    }
    for (const int team : arrivals) {
        EXPECT_EQ(board->Results(), nullptr) << "nothing opens before the race is over";
        ModalDriver driver;
        driver.Then(RollWith(0.95)).Then(PressOk());
        Answer(team);
        EXPECT_THAT(driver.captions, ::testing::ElementsAre("サイコロ", "ゴール"));
    }
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr) << "the results open at the last goal";
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const GameResults& shown = results->Shown();
    EXPECT_TRUE(shown.raceOver);
    EXPECT_EQ(shown.questions, 4);
    for (int place = 0; place < TeamCount; ++place) {
        EXPECT_EQ(shown.places[place].team, arrivals[place]);
        EXPECT_EQ(shown.places[place].place, place + 1);
        EXPECT_EQ(shown.places[place].finishedAt, place + 1);
    }
    RecordedGame onDisk;
    ASSERT_EQ(ReadRecord(board->RecordPath(), onDisk), QString());
    const GameResults fromDisk = ResultsOf(onDisk);
    EXPECT_EQ(fromDisk.places, shown.places);
    EXPECT_EQ(fromDisk.positions, shown.positions);
    EXPECT_TRUE(InkOf(results->grab().toImage(),
                      results::PlaceRowIn(results->PictureArea(), 0).toRect(), TeamColor(2))
                    .pixels > 200)
        << "C's place on top, in C's colour";
}

#ifdef ZENTORRA_COURSE_TOOL
// The number of pixels in which two pictures of one size differ.
int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            differing += x.pixel(col, row) != y.pixel(col, row) ? 1 : 0;
        }
    }
    return differing;
}

// The picture that Save writes for a game and the one that zentorra-course report makes from the
// game's record are the same, pixel for pixel: both draw with the same fonts set up the same way
// (a bold name stays bold at the picture's large sizes in both).
TEST_F(ResultsOnTheBoard, SavedPictureIsTheCourseToolsPixelForPixel) {
    StartBoard();
    for (TeamRecord& team : state.teams) {
        team.teamPos = 115;
    }
    for (const int team : {2, 0, 3, 1}) {
        ModalDriver driver;
        driver.Then(RollWith(0.95)).Then(PressOk());
        Answer(team);
    }
    screens::frmResult* results = board->Results();
    ASSERT_NE(results, nullptr);
    Click(results, "cmdSave");
    ASSERT_TRUE(messageBoxes.warnings.empty());
    const results::ReportFiles saved = results::ReportFilesBeside(board->RecordPath());

    const QTemporaryDir out;
    QProcess tool;
    // The tool as a quiz master's shell starts it: none of the settings this test's process made
    // for its own drawing.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_NO_SYNTHESIZED_BOLD_LIMIT"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(ZENTORRA_COURSE_TOOL), {QStringLiteral("report"), board->RecordPath(),
                                                      QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(tool.waitForFinished(30000)) << tool.errorString().toStdString();
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const results::ReportFiles reported =
        results::ReportFilesBeside(board->RecordPath(), out.path());

    const QImage fromWindow(saved.png);
    const QImage fromTool(reported.png);
    ASSERT_FALSE(fromWindow.isNull());
    ASSERT_EQ(fromTool.size(), fromWindow.size());
    EXPECT_EQ(DifferingPixels(fromWindow, fromTool), 0);
}
#endif

}  // namespace
}  // namespace zentorra::testing
