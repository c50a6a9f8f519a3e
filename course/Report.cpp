/*
 * Turns the figures of simulated games into text in two forms: a summary for a terminal and
 * comma-separated rows for a spreadsheet. FormatSimulation condenses the two finish histograms
 * with SpreadOf and then appends the sections on cards, landings and sufferings. Widths are
 * counted in half-width units, and a heading and the rows under it must use the same width to line
 * up. For the spreadsheet, WriteCsvHeader has to come first and WriteCsvRow once per game after
 * it, both in the same column order. Nothing is kept between calls.
 */
#include "course/Report.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "course/CourseCheck.h"

namespace zentorra::course {

namespace {

struct ReportText {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// A number right-aligned in a column of the given width.
QString Number(double value, int width, int decimals) {
    // The width is a minimum: a longer number is printed whole and pushes the rest of its row to
    // the right.
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

// The width of a column: that of its numbers, or of its heading where that is wider (as it may
// be in a translation).
int ColumnUnits(const QString& heading, int numberUnits) {
    // DisplayUnits rather than the character count, since a full-width character in a translated
    // heading takes two columns.
    return std::max(numberUnits, DisplayUnits(heading));
}

// The column of figures per game, in the cards' and the stops' tables.
constexpr int PerGameUnits = 8;
// The column of the share of games without the event, " %" included.
constexpr int MissingUnits = 14;

// Interpolates between the two neighbouring ranks among the games that have the event, ranks
// counting from 0. For present = 4 and fraction = 0.9 the rank is 2.7, so with questions 20, 30,
// 40 and 50 the result is 40 + 0.7 * 10 = 47. present must be at least 1, or the rank turns
// negative.
double Percentile(const Histogram& questions, int64_t present, double fraction) {
    const double rank = fraction * static_cast<double>(present - 1);
    const auto below = static_cast<int64_t>(std::floor(rank));
    // Capped at the last rank: with a single game both neighbours are rank 0.
    const int64_t above = std::min(below + 1, present - 1);
    const int low = questions.PositiveAtRank(below);
    const int high = questions.PositiveAtRank(above);
    return low + (rank - static_cast<double>(below)) * (high - low);
}

// The share's number gets missingUnits - 2 because the " %" after it fills the last two units of
// the column.
QString SpreadRow(const QString& name, const Spread& s, int missingUnits) {
    return QStringLiteral("  %1 %2 %3 %4 %5 %6 %\n")
        .arg(PadRight(name, 24), Number(s.mean, 7, 1), Number(s.median, 7, 1), Number(s.p10, 7, 1),
             Number(s.p90, 7, 1), Number(s.missingShare, missingUnits - 2, 1));
}

// The heading is padded to 25 units to span the card's number (2), a space and its title (22).
QString CardsSection(const GameState& tables, const SimulationSummary& summary) {
    const QString perGame = ReportText::tr("per game");
    const int perGameUnits = ColumnUnits(perGame, PerGameUnits);
    QString out = QStringLiteral("\n  %1 %2 %3\n")
                      .arg(PadRight(ReportText::tr("Cards drawn"), 25),
                           PadLeft(perGame, perGameUnits), PadLeft(ReportText::tr("share"), 7));
    int64_t all = 0;
    for (int64_t drawn : summary.cardsDrawn) {
        all += drawn;
    }
    for (int card = 0; card < CardCount; ++card) {
        const int64_t drawn = summary.cardsDrawn[card];
        // A share of all the cards drawn, not of the games: 30 of 120 draws give 25 %. Without any
        // draw it is 0, which avoids dividing by zero.
        const double share =
            all > 0 ? 100.0 * static_cast<double>(drawn) / static_cast<double>(all) : 0.0;
        out += QStringLiteral("  %1 %2 %3 %4 %\n")
                   .arg(Number(card, 2, 0), PadRight(Quoted(tables.cardTitle[card]), 22),
                        Number(summary.PerGame(drawn), perGameUnits, 2), Number(share, 7, 1));
    }
    return out;
}

QString LandingsSection(const GameState& tables, const SimulationSummary& summary) {
    const QString perGame = ReportText::tr("per game");
    // Heading and rows share this width, so a translated heading wider than 8 units widens the
    // numbers' column too.
    const int perGameUnits = ColumnUnits(perGame, PerGameUnits);
    // The heading stands over the stop's number, name and kind.
    const int stopUnits = 3 + 1 + 16 + 1 + KindNameUnits() + 2;
    QString out = QStringLiteral("\n  %1 %2\n")
                      .arg(PadRight(ReportText::tr("Special stops landed on"), stopUnits),
                           PadLeft(perGame, perGameUnits));
    for (int stop = 0; stop < StopCount; ++stop) {
        if (tables.stopKind[stop] == StopKind::Plain) {
            continue;
        }
        out += QStringLiteral("  %1 %2 %3 %4\n")
                   .arg(Number(stop, 3, 0), PadRight(Quoted(tables.stopName[stop]), 16),
                        PadRight(KindName(tables.stopKind[stop]), KindNameUnits() + 2),
                        Number(summary.PerGame(summary.landings[stop]), perGameUnits, 2));
    }
    return out;
}

// Both figures are questions per game, averaged over the games by PerGame, with one row for each
// team.
QString SufferingsSection(const SimulationSummary& summary) {
    const QString heading = ReportText::tr("Questions per game");
    const int teamUnits = ColumnUnits(heading, 20);
    const QString satOut = ReportText::tr("sat out");
    const int satOutUnits = ColumnUnits(satOut, 8);
    QString out = QStringLiteral("\n  %1 %2   %3\n")
                      .arg(PadRight(heading, teamUnits), PadLeft(satOut, satOutUnits),
                           ReportText::tr("under a dice status"));
    for (int team = 0; team < TeamCount; ++team) {
        out += QStringLiteral("  %1 %2 %3\n")
                   .arg(PadRight(ReportText::tr("team %1").arg(QChar(u'A' + team)), teamUnits),
                        Number(summary.PerGame(summary.restQuestions[team]), satOutUnits, 2),
                        Number(summary.PerGame(summary.statusQuestions[team]), 12, 2));
    }
    return out;
}

// A field as a spreadsheet reads it back: in quotes, with quotes doubled, when it holds a comma,
// a quote or a line end.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    // Quotes are doubled before the outer pair is added, or that pair would be doubled as well: a
    // "b", c becomes "a ""b"", c".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A question number, or an empty cell where it did not happen.
QString QuestionCell(int question) {
    // A spreadsheet leaves empty cells out of an average, where a 0 would pull it down.
    return question > 0 ? QString::number(question) : QString();
}

}  // namespace

// Value 0 in the histogram stands for a game without the event. It counts toward missingShare
// only: of 10 games with 2 zeros and a sum of 320, the share is 20 % and the mean 320 / 8 = 40.
Spread SpreadOf(const Histogram& questions) {
    Spread spread;
    const int64_t all = questions.Count();
    const int64_t present = all - questions.CountOf(0);
    if (all > 0) {
        spread.missingShare = 100.0 * static_cast<double>(all - present) / static_cast<double>(all);
    }
    // Returns before the division and the percentiles, which need at least one game with the
    // event; the other figures keep their defaults.
    if (present == 0) {
        return spread;
    }
    spread.mean = questions.Sum() / static_cast<double>(present);
    spread.median = Percentile(questions, present, 0.5);
    spread.p10 = Percentile(questions, present, 0.1);
    spread.p90 = Percentile(questions, present, 0.9);
    return spread;
}

// Goes through a histogram, so that both overloads give the same figures for the same questions;
// an empty list counts as no games.
Spread SpreadOf(const std::vector<int>& questions) {
    const int largest =
        questions.empty() ? 0 : *std::max_element(questions.begin(), questions.end());
    Histogram histogram(std::max(largest, 0));
    for (int question : questions) {
        histogram.Add(question);
    }
    return SpreadOf(histogram);
}

// The rates are fractions, shown as whole percentages: 0.25 is printed as 25.
QString FormatSimulation(const GameState& tables, const QuizSettings& settings,
                         const SimulationSummary& summary) {
    QString out = ReportText::tr(
                      "%1 games of up to %2 questions: a team buzzes in on %3 % of the questions "
                      "and answers correctly %4 % of the time (seed %5).")
                      .arg(summary.games)
                      .arg(settings.questions)
                      .arg(settings.buzzRate * 100, 0, 'f', 0)
                      .arg(settings.answerRate * 100, 0, 'f', 0)
                      .arg(settings.seed) +
                  QStringLiteral("\n\n");
    // The one width is passed to the heading and to both rows; a short heading such as "not by
    // Q100" (11 units) leaves it at MissingUnits.
    const QString missing = ReportText::tr("not by Q%1").arg(settings.questions);
    const int missingUnits = ColumnUnits(missing, MissingUnits);
    out += QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
               .arg(PadRight(ReportText::tr("Question at the goal"), 24),
                    PadLeft(ReportText::tr("mean"), 7), PadLeft(ReportText::tr("median"), 7),
                    PadLeft(QStringLiteral("10 %"), 7), PadLeft(QStringLiteral("90 %"), 7),
                    PadLeft(missing, missingUnits));
    out += SpreadRow(ReportText::tr("first team"), SpreadOf(summary.firstFinish), missingUnits);
    out += SpreadRow(ReportText::tr("last team"), SpreadOf(summary.lastFinish), missingUnits);
    // What the columns of the spread mean, under them, a line of the terminal at a time.
    const QString columns = ReportText::tr(
        "Mean to 90 % count only the games in which the team reached the goal:\none in ten of "
        "them had by the question under 10 %, nine in ten by the one under 90 %.");
    for (const QString& line : columns.split(u'\n')) {
        out += QStringLiteral("  %1\n").arg(line);
    }
    out += CardsSection(tables, summary);
    out += LandingsSection(tables, summary);
    out += SufferingsSection(summary);
    return out;
}

// Writes five fixed columns, then the teams' rests, the teams' statuses and the cards. WriteCsvRow
// gives its values in this order, so a column added here needs its value at the same place there.
void WriteCsvHeader(QTextStream& out, const GameState& tables) {
    // The byte order mark lets a spreadsheet recognise the text as Unicode, which matters for
    // Japanese card titles.
    out << QChar(0xFEFF) << "game,first_finish,last_finish,teams_finished,questions";
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",sat_out_" << team;
    }
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",status_" << team;
    }
    for (int card = 0; card < CardCount; ++card) {
        // The title goes in with the last arg call, so a "%1" inside it stays as written.
        out << ',' << CsvField(QStringLiteral("card_%1 %2").arg(card).arg(tables.cardTitle[card]));
    }
    out << "\r\n";
}

// The loops follow the lengths of the arrays in GameFigures, while the header names its four teams
// by the letters ABCD; the two must agree.
void WriteCsvRow(QTextStream& out, int64_t game, const GameFigures& g) {
    out << game << ',' << QuestionCell(g.firstFinish) << ',' << QuestionCell(g.lastFinish) << ','
        << g.teamsFinished << ',' << g.questionsPlayed;
    for (int value : g.restQuestions) {
        out << ',' << value;
    }
    for (int value : g.statusQuestions) {
        out << ',' << value;
    }
    for (int value : g.cardsDrawn) {
        out << ',' << value;
    }
    out << "\r\n";
}

}  // namespace zentorra::course
