/*
 * Adds the figures of single games to running totals and histograms, so that no game has to be
 * kept.
 */
#include "course/Summary.h"

#include <algorithm>

namespace zentorra::course {

void Histogram::Add(int value) {
    const int bounded = std::clamp(value, 0, static_cast<int>(counts_.size()) - 1);
    ++counts_[static_cast<size_t>(bounded)];
    ++total_;
    // The bounded value is added, so that the sum agrees with the counts.
    sum_ += bounded;
}

// Walks up the cumulative counts from 1, leaving out the zeros. With one 40 and two 50s, rank 0
// gives 40 and ranks 1 and 2 give 50; a rank past the last value gives the maximum.
int Histogram::PositiveAtRank(int64_t rank) const {
    int64_t seen = 0;
    for (size_t value = 1; value < counts_.size(); ++value) {
        seen += counts_[value];
        if (seen > rank) {
            return static_cast<int>(value);
        }
    }
    return static_cast<int>(counts_.size()) - 1;
}

void SimulationSummary::Add(const GameFigures& game) {
    ++games;
    firstFinish.Add(game.firstFinish);
    lastFinish.Add(game.lastFinish);
    for (int card = 0; card < CardCount; ++card) {
        cardsDrawn[card] += game.cardsDrawn[card];
    }
    for (int stop = 0; stop < StopCount; ++stop) {
        landings[stop] += game.landings[stop];
    }
    for (int team = 0; team < TeamCount; ++team) {
        restQuestions[team] += game.restQuestions[team];
        statusQuestions[team] += game.statusQuestions[team];
    }
}

}  // namespace zentorra::course
