/*
 * Lays the report out by hand, in dots measured from the corner of the printable area, with a
 * QPainter on a QPdfWriter. WriteReportPdf sets up both, DrawSummaryPage fills the first page and
 * StepPages lists the steps on the pages after it. Everything runs downwards from a top that each
 * part moves on for the next. The summary has to be drawn first, because the painter begins on
 * page one and StepPages starts by asking for a new page. Table rows are measured with the same
 * LaidOut that later draws them, so a page break is settled before a row is painted.
 */
#include "results/ReportPdf.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "files/WholeFileWrite.h"
#include "look/Colors.h"
#include "look/Fonts.h"
#include "look/LineBreaks.h"
#include "results/ReportTable.h"
#include "results/ResultsChart.h"
#include "results/ResultsPicture.h"

namespace zentorra::results {

namespace {

using screens::FromBgr;

// The pages are drawn in dots of 300 to the inch.
constexpr int Dpi = 300;
// At 300 dots to the inch, 80 dots are about 19 points, 42 about 10 and 30 about 7.
constexpr double HeadingDots = 80;
constexpr double TextDots = 42;
constexpr double TableDots = 30;
// The shares of the table's width for its columns: time, question, event, team, details, and
// each team's stop.
constexpr std::array<double, 9> ColumnShares{0.08, 0.05, 0.08, 0.08, 0.39, 0.08, 0.08, 0.08, 0.08};

// Sized in pixels, which are the page's dots, so font metrics taken without the painter still fit
// the page. Fractions are dropped: 42 * 1.3 = 54.6 gives 54.
QFont PageFont(double dots, bool bold = false) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(static_cast<int>(dots));
    font.setBold(bold);
    return font;
}

// Draws text lines down the page from top; returns where the next line goes.
double DrawLines(QPainter& painter, double top, double left, double width, const QStringList& lines,
                 const QFont& font, const QColor& colour = FromBgr(screens::BgrBlack)) {
    painter.setFont(font);
    painter.setPen(colour);
    // The extra 0.3 is the space between lines. An empty list draws nothing and returns top
    // unchanged.
    const double height = QFontMetricsF(font).height() * 1.3;
    for (const QString& line : lines) {
        painter.drawText(QRectF(left, top, width, height), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += height;
    }
    return top;
}

double DrawPlaces(QPainter& painter, double top, const QRectF& page, const GameResults& results) {
    const QFont font = PageFont(TextDots * 1.3, true);
    const double height = QFontMetricsF(font).height() * 1.4;
    painter.setFont(font);
    for (const TeamResult& team : results.places) {
        // The square is 0.6 of the row high and starts 0.2 down, which leaves 0.2 below and
        // centres it beside the text.
        const QRectF swatch(page.left(), top + height * 0.2, height * 0.6, height * 0.6);
        painter.fillRect(swatch, screens::TeamColor(team.team));
        painter.setPen(FromBgr(screens::BgrBlack));
        painter.drawRect(swatch);
        painter.drawText(QRectF(swatch.right() + height * 0.3, top, page.width(), height),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1　%2　%3　%4")
                             .arg(PlaceText(team.place), results.teamNames[team.team],
                                  FinishText(team), GoldText(team.gold)));
        top += height;
    }
    return top;
}

// The heading, warning, notes and places take the height they need and the chart gets the rest.
// The notes alone vary from one line to four, so the chart's height differs between records.
void DrawSummaryPage(QPainter& painter, const QRectF& page, const ReportedRecord& record,
                     const QString& recordName) {
    const GameResults& results = record.results;
    double top = DrawLines(painter, page.top(), page.left(), page.width(),
                           {QStringLiteral("Zentorra ") + ResultsHeading(results)},
                           PageFont(HeadingDots, true));
    if (!results.Final()) {
        top = DrawLines(painter, top, page.left(), page.width(), {UnfinishedNote()},
                        PageFont(TextDots, true), FromBgr(screens::BgrRed));
    }
    top = DrawLines(painter, top, page.left(), page.width(), ReportNotes(record, recordName),
                    PageFont(TextDots));
    top = DrawPlaces(painter, top + TextDots * 0.5, page, results);
    // The gap of half a text size, 21 dots, is added to the top and taken off the height, so the
    // chart ends exactly at the page's bottom.
    const QRectF chart(page.left(), top + TextDots * 0.5, page.width(),
                       page.bottom() - top - TextDots * 0.5);
    PaintChart(painter, chart, results);
}

// A cell's text broken into lines between its phrases and words, as the windows break theirs (a
// team's name is never broken inside a word), in the font made smaller where a word is wider
// than the cell.
struct CellText {
    // The text with a newline at each break. It fits the cell only when drawn in the font below,
    // which may be smaller than the one asked for.
    QString lines;
    QFont font;
    double height = 0;
};

// Wraps at the full size first and shrinks only if a line is still too wide. The breaks are kept
// after shrinking, not worked out again.
CellText LaidOut(const QString& text, const QFont& font, double width) {
    CellText cell{screens::WrapAtPhrases(text, QFontMetricsF(font), width), font};
    double widest = 0;
    for (const QString& line : cell.lines.split(u'\n')) {
        // Spaces at the ends of a line are not counted, so they never cause a smaller font.
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line.trimmed()));
    }
    if (widest > width) {
        // A 30 dot font with a widest line of 250 in a room of 200 becomes 30 * 200 / 250 = 24. At
        // least 1 is kept, since Qt refuses a pixel size of 0.
        cell.font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * width / widest)));
    }
    const QFontMetricsF metrics(cell.font);
    // The first line takes the font's height and each newline adds one line spacing: three lines
    // are one height and two spacings.
    cell.height = metrics.height() + metrics.lineSpacing() * cell.lines.count(u'\n');
    return cell;
}

// The table's rows on pages of their own, the headings repeated on each.
class StepPages {
  public:
    // Keeps references to the writer, the painter and the record, so all three must outlive this
    // object.
    StepPages(QPdfWriter& writer, QPainter& painter, const QRectF& page,
              const ReportedRecord& record)
        : writer_(writer), painter_(painter), page_(page), record_(record), game_(record.listed) {}

    void Draw() {
        // Leaves the summary page and sets top_ before anything is drawn. A record without steps
        // still gets a page with the headings.
        NewPage();
        for (size_t index = 0; index < game_.steps.size(); ++index) {
            if (record_.leftOut > 0 && index == static_cast<size_t>(record_.leftOutAfter)) {
                DrawLeftOut();
            }
            const QStringList cells = StepCells(game_, game_.steps[index]);
            const double height = RowHeight(cells);
            // The height is known before drawing, so a row that would cross the bottom moves whole
            // to the next page.
            if (top_ + height > page_.bottom()) {
                NewPage();
            }
            DrawRow(cells, height, false);
        }
    }

  private:
    // The note where lines were left out, across the table.
    void DrawLeftOut() {
        const QFont font = PageFont(TableDots);
        const double height = QFontMetricsF(font).height() * 2;
        // The note makes its own check for room; the row after it is checked separately in Draw.
        if (top_ + height > page_.bottom()) {
            NewPage();
        }
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(page_.left(), top_, page_.width(), height), Qt::AlignCenter,
                          LeftOutRow(record_));
        top_ += height;
    }

    // The order matters: the headings are drawn at top_, which must already be back at the top of
    // the new page, and DrawRow then moves it below them.
    void NewPage() {
        writer_.newPage();
        top_ = page_.top();
        const QStringList headings = StepHeadings(game_);
        DrawRow(headings, RowHeight(headings, true), true);
    }

    // The shares add up to 1, so the last column ends at the page's right edge; column 2 starts at
    // 0.08 + 0.05 = 13% of the width. There is one share for each of the five fixed columns and
    // the four teams, so a new column in StepCells needs a share as well.
    QRectF CellRect(size_t column, double height) const {
        double left = page_.left();
        for (size_t i = 0; i < column; ++i) {
            left += page_.width() * ColumnShares[i];
        }
        return {left, top_, page_.width() * ColumnShares[column], height};
    }

    // Starts from the height of one line, so a row of empty cells keeps a normal height. The
    // tallest cell decides, plus 15 dots, of which DrawRow's margins above and below use 8.
    double RowHeight(const QStringList& cells, bool heading = false) const {
        double height = QFontMetricsF(PageFont(TableDots, heading)).height();
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const CellText cell =
                LaidOut(cells[column], PageFont(TableDots, heading), CellRoom(column));
            height = std::max(height, cell.height);
        }
        return height + TableDots * 0.5;
    }

    // The room for a cell's text: its width within the margins on either side.
    double CellRoom(qsizetype column) const {
        // The 16 is the 8 dots that DrawRow leaves on each side; change the two together, or text
        // is measured for another width than it is drawn in.
        return CellRect(static_cast<size_t>(column), 0).width() - 16;
    }

    void DrawRow(const QStringList& cells, double height, bool heading) {
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const QRectF cell = CellRect(static_cast<size_t>(column), height);
            if (heading) {
                painter_.fillRect(cell, FromBgr(screens::BgrTableHeading));
            }
            painter_.setPen(QPen(FromBgr(screens::BgrTableLine), 2));
            painter_.drawRect(cell);
            // Laid out again with the same font and room as in RowHeight, so the text takes the
            // height that was measured for it.
            const CellText text =
                LaidOut(cells[column], PageFont(TableDots, heading), CellRoom(column));
            painter_.setPen(FromBgr(screens::BgrBlack));
            painter_.setFont(text.font);
            painter_.drawText(cell.adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignVCenter,
                              text.lines);
        }
        // Moved only after the last cell, since CellRect places every cell of the row at top_.
        top_ += height;
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QRectF page_;
    const ReportedRecord& record_;
    const RecordedGame& game_;
    double top_ = 0;
};

}  // namespace

QString WriteReportPdf(const ReportedRecord& record, const QString& recordName,
                       const QString& path) {
    // Written whole or not at all, so that a failed save never leaves half a report; a link
    // planted under its name is replaced, never written through.
    const QString error = WriteWholeFileWith(path, [&](QFileDevice& file) {
        QPdfWriter writer(&file);
        // Resolution and layout come before the painter begins and before the page is measured, as
        // width() and height() follow from them. A4 across less 12 mm on each side is 273 by 186
        // mm, about 3224 by 2197 dots.
        writer.setResolution(Dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Zentorra ") + ResultsHeading(record.results));
        writer.setCreator(QStringLiteral("Zentorra"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return file.errorString();
        }
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        DrawSummaryPage(painter, page, record, recordName);
        StepPages(writer, painter, page, record).Draw();
        // Ending the painter writes out the rest of the PDF, so the file's error is read only
        // afterwards; read earlier, it would miss a failure in those last writes.
        painter.end();
        return file.error() == QFileDevice::NoError ? QString() : file.errorString();
    });
    return error.isEmpty() ? QString()
                           : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
}

}  // namespace zentorra::results
