#pragma once

#include <QString>
#include <QTextStream>

#include <vector>

#include "GameState.h"
#include "Simulation.h"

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
Spread SpreadOf(std::vector<int> questions);

// The readable report of a simulation.
QString FormatSimulation(const GameState& tables, const QuizSettings& settings,
                         const std::vector<GameFigures>& games);

// One line a game, for a spreadsheet.
void WriteCsv(QTextStream& out, const std::vector<GameFigures>& games);

}  // namespace zentorra::course
