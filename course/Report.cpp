#include "Report.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "CourseCheck.h"

namespace zentorra::course {

namespace {

struct ReportText {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

double Percentile(const Histogram& questions, int64_t present, double fraction) {
    const double rank = fraction * static_cast<double>(present - 1);
    const auto below = static_cast<int64_t>(std::floor(rank));
    const int64_t above = std::min(below + 1, present - 1);
    const int low = questions.PositiveAtRank(below);
    const int high = questions.PositiveAtRank(above);
    return low + (rank - static_cast<double>(below)) * (high - low);
}

QString SpreadRow(const QString& name, const Spread& s) {
    return QStringLiteral("  %1 %2 %3 %4 %5 %6 %\n")
        .arg(PadRight(name, 24))
        .arg(s.mean, 7, 'f', 1)
        .arg(s.median, 7, 'f', 1)
        .arg(s.p10, 7, 'f', 1)
        .arg(s.p90, 7, 'f', 1)
        .arg(s.missingShare, 12, 'f', 1);
}

QString CardsSection(const GameState& tables, const SimulationSummary& summary) {
    QString out = QStringLiteral("\n  %1 %2 %3\n")
                      .arg(PadRight(ReportText::tr("Cards drawn"), 25))
                      .arg(ReportText::tr("per game"), 8)
                      .arg(ReportText::tr("share"), 7);
    int64_t all = 0;
    for (int64_t drawn : summary.cardsDrawn) {
        all += drawn;
    }
    for (int card = 0; card < CardCount; ++card) {
        const int64_t drawn = summary.cardsDrawn[card];
        out +=
            QStringLiteral("  %1 %2 %3 %4 %\n")
                .arg(card, 2)
                .arg(PadRight(tables.cardTitle[card], 22))
                .arg(summary.PerGame(drawn), 8, 'f', 2)
                .arg(all > 0 ? 100.0 * static_cast<double>(drawn) / static_cast<double>(all) : 0.0,
                     7, 'f', 1);
    }
    return out;
}

QString LandingsSection(const GameState& tables, const SimulationSummary& summary) {
    QString out = QStringLiteral("\n  %1 %2\n")
                      .arg(PadRight(ReportText::tr("Special stops landed on"), 45))
                      .arg(ReportText::tr("per game"), 8);
    for (int stop = 0; stop < StopCount; ++stop) {
        if (tables.stopKind[stop] == KindPlain) {
            continue;
        }
        out += QStringLiteral("  %1 %2 %3 %4\n")
                   .arg(stop, 3)
                   .arg(PadRight(tables.stopName[stop], 16))
                   .arg(PadRight(KindName(tables.stopKind[stop]), KindNameUnits() + 2))
                   .arg(summary.PerGame(summary.landings[stop]), 8, 'f', 2);
    }
    return out;
}

QString SufferingsSection(const SimulationSummary& summary) {
    QString out = QStringLiteral("\n  %1 %2   %3\n")
                      .arg(PadRight(ReportText::tr("Questions per game"), 20))
                      .arg(ReportText::tr("sat out"), 8)
                      .arg(ReportText::tr("under a dice status"));
    for (int team = 0; team < TeamCount; ++team) {
        out += QStringLiteral("  %1 %2 %3\n")
                   .arg(PadRight(ReportText::tr("team %1").arg(QChar(u'A' + team)), 20))
                   .arg(summary.PerGame(summary.restQuestions[team]), 8, 'f', 2)
                   .arg(summary.PerGame(summary.statusQuestions[team]), 12, 'f', 2);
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
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A question number, or an empty cell where it did not happen.
QString QuestionCell(int question) {
    return question > 0 ? QString::number(question) : QString();
}

}  // namespace

Spread SpreadOf(const Histogram& questions) {
    Spread spread;
    const int64_t all = questions.Count();
    const int64_t present = all - questions.CountOf(0);
    if (all > 0) {
        spread.missingShare = 100.0 * static_cast<double>(all - present) / static_cast<double>(all);
    }
    if (present == 0) {
        return spread;
    }
    spread.mean = questions.Sum() / static_cast<double>(present);
    spread.median = Percentile(questions, present, 0.5);
    spread.p10 = Percentile(questions, present, 0.1);
    spread.p90 = Percentile(questions, present, 0.9);
    return spread;
}

Spread SpreadOf(const std::vector<int>& questions) {
    const int largest =
        questions.empty() ? 0 : *std::max_element(questions.begin(), questions.end());
    Histogram histogram(std::max(largest, 0));
    for (int question : questions) {
        histogram.Add(question);
    }
    return SpreadOf(histogram);
}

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
    out += QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
               .arg(PadRight(ReportText::tr("Question at the goal"), 24))
               .arg(ReportText::tr("mean"), 7)
               .arg(ReportText::tr("median"), 7)
               .arg(QStringLiteral("10 %"), 7)
               .arg(QStringLiteral("90 %"), 7)
               .arg(ReportText::tr("not by Q%1").arg(settings.questions), 14);
    out += SpreadRow(ReportText::tr("first team"), SpreadOf(summary.firstFinish));
    out += SpreadRow(ReportText::tr("last team"), SpreadOf(summary.lastFinish));
    out += CardsSection(tables, summary);
    out += LandingsSection(tables, summary);
    out += SufferingsSection(summary);
    return out;
}

void WriteCsvHeader(QTextStream& out, const GameState& tables) {
    out << QChar(0xFEFF) << "game,first_finish,last_finish,teams_finished,questions";
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",sat_out_" << team;
    }
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",status_" << team;
    }
    for (int card = 0; card < CardCount; ++card) {
        out << ',' << CsvField(QStringLiteral("card_%1 %2").arg(card).arg(tables.cardTitle[card]));
    }
    out << "\r\n";
}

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
