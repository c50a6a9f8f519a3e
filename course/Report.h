#pragma once

#include <QString>
#include <QTextStream>

#include <vector>

#include "course/Simulation.h"
#include "course/Summary.h"
#include "state/GameState.h"

namespace zentorra::course {

// Mean, median and the 10th and 90th percentiles of some questions, and how many games had none.
struct Spread {
    double mean = 0;
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    // Share of the games, in percent, in which the event did not happen by the last question.
    double missingShare = 0;
};

// Percentiles by linear interpolation between the closest ranks; values of 0 count as missing.
Spread SpreadOf(const Histogram& questions);
Spread SpreadOf(const std::vector<int>& questions);

// The readable report of a simulation.
QString FormatSimulation(const GameState& tables, const QuizSettings& settings,
                         const SimulationSummary& summary);

// The spreadsheet of a simulation, one row a game, written as the games are played: UTF-8 with a
// byte order mark (so that a spreadsheet program on a Japanese machine takes it for UTF-8), CR
// LF line ends, the cards' columns named with their numbers and titles, and an empty cell where
// nobody reached the goal.
void WriteCsvHeader(QTextStream& out, const GameState& tables);
void WriteCsvRow(QTextStream& out, int64_t game, const GameFigures& figures);

}  // namespace zentorra::course
