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

// The stops after each closed question, replayed line by line: a later line about the same
// question (an undo, an adjustment, the question closed again) replaces what an earlier one said.
void ReplayRace(const RecordedGame& game, GameResults& results) {
    std::array<int16_t, TeamCount> start{};
    start.fill(StartStop);
    results.positions.assign(1, start);
    for (const RecordedStep& step : game.steps) {
        if (ClosesQuestion(step.event)) {
            results.questions = step.question;
        } else if (SetsGame(step.event)) {
            results.questions = static_cast<int16_t>(std::max(0, step.question - 1));
        } else {
            continue;  // the closed questions stand as they were
        }
        const auto rows = static_cast<size_t>(results.questions) + 1;
        while (results.positions.size() < rows) {
            results.positions.push_back(results.positions.back());
        }
        results.positions.resize(rows);
        if (results.questions > 0) {
            results.positions.back() = PositionsOf(step);
        }
        if (step.event == RecordEvent::SetEnd) {
            results.setEnds.push_back(step.question);
        }
        std::erase_if(results.setEnds,
                      [&](int16_t question) { return question > results.questions; });
    }
}

// The question at which each team reached the goal: the first line after which it has a
// finishing place, unless a later line took the place back.
std::array<int16_t, TeamCount> FinishQuestions(const RecordedGame& game) {
    std::array<int16_t, TeamCount> finishedAt{};
    for (const RecordedStep& step : game.steps) {
        for (int team = 0; team < TeamCount; ++team) {
            const bool finished = step.teams[team].finishOrder != NotFinished;
            if (!finished) {
                finishedAt[team] = 0;
            } else if (finishedAt[team] == 0) {
                finishedAt[team] = std::max<int16_t>(1, step.question);
            }
        }
    }
    return finishedAt;
}

void RankTeams(const RecordedGame& game, GameResults& results) {
    const std::array<int16_t, TeamCount> finishedAt = FinishQuestions(game);
    RecordedStep none;
    const RecordedStep& last = game.steps.empty() ? none : game.steps.back();
    for (int16_t team = 0; team < TeamCount; ++team) {
        TeamResult& result = results.places[team];
        CopyValues(ResultTeamValues, last.teams[team], result);
        result.team = team;
        result.finishedAt = finishedAt[team];
    }
    std::stable_sort(results.places.begin(), results.places.end(),
                     [](const TeamResult& a, const TeamResult& b) { return a.place < b.place; });
    results.raceOver = !game.steps.empty() &&
                       std::all_of(last.teams.begin(), last.teams.end(), [](const RecordedTeam& t) {
                           return t.finishOrder != NotFinished;
                       });
}

}  // namespace

GameResults ResultsOf(const RecordedGame& game) {
    GameResults results;
    results.teamNames = game.teamNames;
    results.closed = game.closed;
    results.tornLastLine = game.tornLastLine;
    ReplayRace(game, results);
    RankTeams(game, results);
    return results;
}

}  // namespace zentorra
