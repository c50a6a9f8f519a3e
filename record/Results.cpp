#include "record/Results.h"

#include <algorithm>

namespace zentorra {

namespace {

// True for a line that sets the game as it stands with its question under way: what came
// after in the record before it no longer counts.
bool SetsGame(RecordEvent event) {
    return event == RecordEvent::Undo || event == RecordEvent::Adjustment ||
           event == RecordEvent::Restore;
}

std::array<int16_t, TeamCount> PositionsOf(const RecordedStep& step) {
    std::array<int16_t, TeamCount> positions{};
    for (int team = 0; team < TeamCount; ++team) {
        positions[team] = step.teams[team].pos;
    }
    return positions;
}

}  // namespace

ResultsTally::ResultsTally() {
    std::array<int16_t, TeamCount> start{};
    start.fill(StartStop);
    race_.positions.assign(1, start);
}

void ResultsTally::Add(const RecordedStep& step) {
    Replay(step);
    // The question at which each team reached the goal: the first line after which it has a
    // finishing place, unless a later line took the place back.
    for (int team = 0; team < TeamCount; ++team) {
        if (step.teams[team].finishOrder == NotFinished) {
            finishedAt_[team] = 0;
        } else if (finishedAt_[team] == 0) {
            finishedAt_[team] = std::max<int16_t>(1, step.question);
        }
    }
    last_ = step;
    anyStep_ = true;
}

// The stops after each closed question, replayed line by line: a later line about the same
// question (an undo, an adjustment, the question closed again) replaces what an earlier one said.
void ResultsTally::Replay(const RecordedStep& step) {
    if (ClosesQuestion(step.event)) {
        race_.questions = step.question;
    } else if (SetsGame(step.event)) {
        race_.questions = static_cast<int16_t>(std::max(0, step.question - 1));
    } else {
        return;  // the closed questions stand as they were
    }
    const auto rows = static_cast<size_t>(race_.questions) + 1;
    while (race_.positions.size() < rows) {
        race_.positions.push_back(race_.positions.back());
    }
    race_.positions.resize(rows);
    if (race_.questions > 0) {
        race_.positions.back() = PositionsOf(step);
    }
    if (step.event == RecordEvent::SetEnd) {
        race_.setEnds.push_back(step.question);
    }
    // The set ends stay in order, so those past the questions now closed are the last ones.
    while (!race_.setEnds.empty() && race_.setEnds.back() > race_.questions) {
        race_.setEnds.pop_back();
    }
}

GameResults ResultsTally::Results(const std::array<QString, TeamCount>& teamNames, bool closed,
                                  bool tornLastLine) const {
    GameResults results = race_;
    results.teamNames = teamNames;
    results.closed = closed;
    results.tornLastLine = tornLastLine;
    for (int16_t team = 0; team < TeamCount; ++team) {
        TeamResult& result = results.places[team];
        CopyValues(ResultTeamValues, last_.teams[team], result);
        result.team = team;
        result.finishedAt = finishedAt_[team];
    }
    std::stable_sort(results.places.begin(), results.places.end(),
                     [](const TeamResult& a, const TeamResult& b) { return a.place < b.place; });
    results.raceOver =
        anyStep_ && std::all_of(last_.teams.begin(), last_.teams.end(),
                                [](const RecordedTeam& t) { return t.finishOrder != NotFinished; });
    return results;
}

GameResults ResultsOf(const RecordedGame& game) {
    ResultsTally tally;
    for (const RecordedStep& step : game.steps) {
        tally.Add(step);
    }
    return tally.Results(game.teamNames, game.closed, game.tornLastLine);
}

}  // namespace zentorra
