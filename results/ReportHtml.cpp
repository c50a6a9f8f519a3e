// The report as one HTML page that needs no other file: the chart is embedded as a PNG.
#include <QBuffer>

#include "look/Colors.h"
#include "results/ReportTable.h"
#include "results/ResultsPicture.h"
#include "results/ResultsReport.h"

namespace zentorra::results {

namespace {

// The chart is rendered once at this size in pixels. The page's max-width rule can only shrink it
// to a narrower window, so a larger size here mainly makes the embedded image heavier.
constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 700;

// Escapes the text itself, so callers hand over plain text, not markup; tag and style go in as
// they are and must be fixed strings. The single arg call with three values fills the places in
// one pass, so a text holding "%1" is printed as typed.
QString Cell(const QString& tag, const QString& text, const QString& style = QString()) {
    const QString attribute =
        style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style);
    return QStringLiteral("<%1%2>%3</%1>").arg(tag, attribute, text.toHtmlEscaped());
}

// The cells pass through Cell and come out escaped, so a row that needs markup inside a cell, as
// in PlacesTable, has to be put together by hand.
QString Row(const QStringList& cells, const QString& tag = QStringLiteral("td")) {
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        row += Cell(tag, cell);
    }
    return row + QStringLiteral("</tr>\n");
}

// The percent sign of "100%;" survives the arg call because no digit follows it. A rule with a
// percent sign directly before a digit would be taken for a place to fill.
QString Style() {
    return QStringLiteral(
               "<style>\n"
               "body { font-family: 'MS PGothic', 'IPAPGothic', sans-serif; margin: 2em; }\n"
               "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
               "th, td { border: 1px solid %1; padding: 0.2em 0.6em; }\n"
               "th { background: %2; }\n"
               ".places td { font-size: 1.4em; font-weight: bold; }\n"
               ".unfinished { color: %3; font-weight: bold; }\n"
               ".left-out { text-align: center; font-style: italic; }\n"
               "img { max-width: 100%; }\n"
               "</style>\n")
        .arg(QLatin1String(screens::CssTableLine), QLatin1String(screens::CssTableHeading),
             QLatin1String(screens::CssUnfinished));
}

QString PlacesTable(const GameResults& results) {
    QString table = QStringLiteral("<table class=\"places\">\n") +
                    Row({QStringLiteral("順位"), QStringLiteral("チーム"), QStringLiteral("ゴール"),
                         QStringLiteral("金貨")},
                        QStringLiteral("th"));
    for (const TeamResult& team : results.places) {
        // A swatch of the team's colour beside its name: the colour itself may be too light
        // for text on a white page.
        const QString swatch =
            QStringLiteral(
                "<span style=\"display:inline-block;width:0.8em;height:0.8em;"
                "background:%1;border:1px solid #000;margin-right:0.4em\"></span>")
                .arg(screens::TeamColor(team.team).name());
        // The swatch is markup and must skip Cell's escaping, so this cell is written out and the
        // team's name is escaped here on its own.
        table += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), PlaceText(team.place)) +
                 QStringLiteral("<td>") + swatch + results.teamNames[team.team].toHtmlEscaped() +
                 QStringLiteral("</td>") + Cell(QStringLiteral("td"), FinishText(team)) +
                 Cell(QStringLiteral("td"), QString::number(team.gold)) + QStringLiteral("</tr>\n");
    }
    return table + QStringLiteral("</table>\n");
}

// Base64 uses only ASCII letters, digits, "+", "/" and "=", so the result needs no escaping inside
// the quoted src attribute and loses nothing in fromLatin1.
QString ChartAsDataUri(const GameResults& results) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ChartImage(results, QSize(ChartWidth, ChartHeight)).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString StepsTable(const ReportedRecord& record) {
    const RecordedGame& game = record.listed;
    QString table =
        QStringLiteral("<table class=\"steps\">\n") + Row(StepHeadings(game), QStringLiteral("th"));
    for (size_t index = 0; index < game.steps.size(); ++index) {
        // leftOutAfter is set even when the table is complete, so leftOut has to be tested too. A
        // record of 6000 lines lists 5000 and gets the note before index 2500; one of 3000 lines
        // also has leftOutAfter 2500 but gets no note.
        if (record.leftOut > 0 && index == static_cast<size_t>(record.leftOutAfter)) {
            // The span is counted from the headings, so the note still crosses the whole table
            // when a column is added.
            table += QStringLiteral("<tr><td class=\"left-out\" colspan=\"%1\">%2</td></tr>\n")
                         .arg(StepHeadings(game).size())
                         .arg(LeftOutRow(record).toHtmlEscaped());
        }
        table += Row(StepCells(game, game.steps[index]));
    }
    return table + QStringLiteral("</table>\n");
}

}  // namespace

QString ReportHtml(const ReportedRecord& record, const QString& recordName) {
    const GameResults& results = record.results;
    QString page = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Zentorra %1</title>\n")
                       .arg(ResultsHeading(results).toHtmlEscaped()) +
                   Style() + QStringLiteral("</head>\n<body>\n") +
                   Cell(QStringLiteral("h1"), ResultsHeading(results));
    // The notes include the record's file name, which may hold "&" or "<"; Cell escapes it.
    for (const QString& note : ReportNotes(record, recordName)) {
        page += Cell(QStringLiteral("p"), note);
    }
    if (!results.Final()) {
        // Written without Cell, which can set a style but not the class that colours this warning.
        page += QStringLiteral("<p class=\"unfinished\">%1</p>\n")
                    .arg(UnfinishedNote().toHtmlEscaped());
    }
    page += Cell(QStringLiteral("h2"), QStringLiteral("順位")) + PlacesTable(results) +
            Cell(QStringLiteral("h2"), QStringLiteral("レースの経過")) +
            QStringLiteral("<p><img alt=\"各チームの位置の推移\" src=\"%1\"></p>\n")
                .arg(ChartAsDataUri(results)) +
            Cell(QStringLiteral("h2"), QStringLiteral("全記録")) + StepsTable(record) +
            QStringLiteral("</body>\n</html>\n");
    return page;
}

}  // namespace zentorra::results
