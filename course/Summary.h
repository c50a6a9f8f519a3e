#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "course/Simulation.h"
#include "state/GameState.h"

namespace zentorra::course {

// How often each value 0..maximum was seen: enough for exact percentiles of a bounded integer in
// a fixed amount of memory, however many values are added.
class Histogram {
  public:
    explicit Histogram(int maximum) : counts_(static_cast<size_t>(maximum) + 1, 0) {}

    // Counts a value; one outside 0..maximum is counted as the nearest bound.
    void Add(int value);
    int64_t Count() const { return total_; }
    int64_t CountOf(int value) const { return counts_.at(static_cast<size_t>(value)); }
    // The value of the given rank among the values above 0, the smallest having rank 0.
    int PositiveAtRank(int64_t rank) const;
    // The sum of all values.
    double Sum() const { return sum_; }

  private:
    std::vector<int64_t> counts_;
    int64_t total_ = 0;
    double sum_ = 0;
};

// What the games of a run add up to. Its size depends on the number of questions, never on the
// number of games.
struct SimulationSummary {
    explicit SimulationSummary(int questions) : firstFinish(questions), lastFinish(questions) {}

    void Add(const GameFigures& game);
    // The mean over the games of a figure summed in one of the arrays below.
    double PerGame(int64_t total) const {
        return games > 0 ? static_cast<double>(total) / static_cast<double>(games) : 0.0;
    }

    int64_t games = 0;
    // The question at which the first and the last team reached the goal; 0 where none did.
    Histogram firstFinish;
    Histogram lastFinish;
    std::array<int64_t, CardCount> cardsDrawn{};
    std::array<int64_t, StopCount> landings{};
    std::array<int64_t, TeamCount> restQuestions{};
    std::array<int64_t, TeamCount> statusQuestions{};
};

}  // namespace zentorra::course
