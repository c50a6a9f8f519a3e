#include "Report.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "CourseCheck.h"

namespace zentorra::course {

namespace {

double Percentile(const std::vector<int>& sorted, double fraction) {
    const double rank = fraction * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(rank));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (rank - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

QString SpreadRow(const QString& name, const Spread& s) {
    return QStringLiteral("  %1 %2 %3 %4 %5 %6 %\n")
        .arg(name, -24)
        .arg(s.mean, 7, 'f', 1)
        .arg(s.median, 7, 'f', 1)
        .arg(s.p10, 7, 'f', 1)
        .arg(s.p90, 7, 'f', 1)
        .arg(s.missingShare, 12, 'f', 1);
}

template <class Pick>
double MeanOf(const std::vector<GameFigures>& games, Pick pick) {
    double total = 0;
    for (const GameFigures& game : games) {
        total += pick(game);
    }
    return games.empty() ? 0.0 : total / static_cast<double>(games.size());
}

QString CardsSection(const GameState& tables, const std::vector<GameFigures>& games) {
    QString out = QStringLiteral("\nCards drawn                  per game   share\n");
    double all = 0;
    std::array<double, CardCount> perGame{};
    for (int card = 0; card < CardCount; ++card) {
        perGame[card] = MeanOf(games, [card](const GameFigures& g) { return g.cardsDrawn[card]; });
        all += perGame[card];
    }
    for (int card = 0; card < CardCount; ++card) {
        out += QStringLiteral("  %1 %2 %3 %4 %\n")
                   .arg(card, 2)
                   .arg(PadRight(tables.cardTitle[card], 22))
                   .arg(perGame[card], 8, 'f', 2)
                   .arg(all > 0 ? 100.0 * perGame[card] / all : 0.0, 7, 'f', 1);
    }
    return out;
}

QString LandingsSection(const GameState& tables, const std::vector<GameFigures>& games) {
    QString out = QStringLiteral("\nSpecial stops landed on                        per game\n");
    for (int stop = 0; stop < StopCount; ++stop) {
        if (tables.stopKind[stop] == KindPlain) {
            continue;
        }
        const double mean =
            MeanOf(games, [stop](const GameFigures& g) { return g.landings[stop]; });
        out += QStringLiteral("  %1 %2 %3 %4\n")
                   .arg(stop, 3)
                   .arg(PadRight(tables.stopName[stop], 16))
                   .arg(KindName(tables.stopKind[stop]), -18)
                   .arg(mean, 8, 'f', 2);
    }
    return out;
}

QString SufferingsSection(const std::vector<GameFigures>& games) {
    QString out = QStringLiteral("\nQuestions per game      sat out   under a dice status\n");
    for (int team = 0; team < TeamCount; ++team) {
        out +=
            QStringLiteral("  team %1 %2 %3\n")
                .arg(QChar(u'A' + team))
                .arg(MeanOf(games, [team](const GameFigures& g) { return g.restQuestions[team]; }),
                     22, 'f', 2)
                .arg(
                    MeanOf(games, [team](const GameFigures& g) { return g.statusQuestions[team]; }),
                    12, 'f', 2);
    }
    return out;
}

}  // namespace

Spread SpreadOf(std::vector<int> questions) {
    Spread spread;
    const size_t all = questions.size();
    std::erase(questions, 0);
    if (all > 0) {
        spread.missingShare =
            100.0 * static_cast<double>(all - questions.size()) / static_cast<double>(all);
    }
    if (questions.empty()) {
        return spread;
    }
    std::sort(questions.begin(), questions.end());
    spread.mean = std::accumulate(questions.begin(), questions.end(), 0.0) /
                  static_cast<double>(questions.size());
    spread.median = Percentile(questions, 0.5);
    spread.p10 = Percentile(questions, 0.1);
    spread.p90 = Percentile(questions, 0.9);
    return spread;
}

QString FormatSimulation(const GameState& tables, const QuizSettings& settings,
                         const std::vector<GameFigures>& games) {
    std::vector<int> first;
    std::vector<int> last;
    for (const GameFigures& game : games) {
        first.push_back(game.firstFinish);
        last.push_back(game.lastFinish);
    }
    QString out =
        QStringLiteral(
            "%1 games of up to %2 questions: a team buzzes in on %3 % of the questions and "
            "answers correctly %4 % of the time (seed %5).\n\n")
            .arg(games.size())
            .arg(settings.questions)
            .arg(settings.buzzRate * 100, 0, 'f', 0)
            .arg(settings.answerRate * 100, 0, 'f', 0)
            .arg(settings.seed);
    out += QStringLiteral("  %1    mean  median    10 %    90 %   not by Q%2\n")
               .arg(QStringLiteral("Question at the goal"), -24)
               .arg(settings.questions);
    out += SpreadRow(QStringLiteral("first team"), SpreadOf(first));
    out += SpreadRow(QStringLiteral("last team"), SpreadOf(last));
    out += CardsSection(tables, games);
    out += LandingsSection(tables, games);
    out += SufferingsSection(games);
    return out;
}

void WriteCsv(QTextStream& out, const std::vector<GameFigures>& games) {
    out << "game,first_finish,last_finish,teams_finished,questions";
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",sat_out_" << team;
    }
    for (QChar team : QStringLiteral("ABCD")) {
        out << ",status_" << team;
    }
    for (int card = 0; card < CardCount; ++card) {
        out << ",card_" << card;
    }
    out << "\r\n";
    for (size_t i = 0; i < games.size(); ++i) {
        const GameFigures& g = games[i];
        out << i + 1 << ',' << g.firstFinish << ',' << g.lastFinish << ',' << g.teamsFinished << ','
            << g.questionsPlayed;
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
}

}  // namespace zentorra::course
