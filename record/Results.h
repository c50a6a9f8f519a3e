#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "record/RecordedGame.h"
#include "state/GameState.h"

namespace zentorra {

// One team's result, as the results window and the report show it.
struct TeamResult {
    int16_t team = 0;
    // The place, 1..4: finishers in finishing order, then teams still racing by standing.
    int16_t place = 1;
    // The question at which the team reached the goal; 0 while it is still racing.
    int16_t finishedAt = 0;
    int16_t gold = 0;
    // The stop it stands on after the last step.
    int16_t pos = StartStop;

    bool Finished() const { return finishedAt > 0; }
    bool operator==(const TeamResult&) const = default;
};

// The values of the record's last line that a result shows as they are.
inline constexpr auto ResultTeamValues =
    ValueMap(std::pair{&RecordedTeam::rank, &TeamResult::place},
             std::pair{&RecordedTeam::gold, &TeamResult::gold},
             std::pair{&RecordedTeam::pos, &TeamResult::pos});
// The values a result leaves out: the rests and the status, and the finishing place, which it
// shows as the question of the finish, worked out over all the lines.
inline constexpr std::tuple RecordedValuesNotInResults{&RecordedTeam::rest, &RecordedTeam::status,
                                                       &RecordedTeam::statusCarried,
                                                       &RecordedTeam::finishOrder};
static_assert(NamesEveryMemberOnce<RecordedTeam>(std::tuple_cat(SourcesOf(ResultTeamValues),
                                                                RecordedValuesNotInResults)),
              "the results decide on every value a line keeps");
static_assert(MemberCount<TeamResult> == std::tuple_size_v<decltype(ResultTeamValues)> + 2,
              "and hold the team and the question of its finish besides");

// What a game's record tells of its outcome.
struct GameResults {
    std::array<QString, TeamCount> teamNames;
    // The four teams in the order of their places.
    std::array<TeamResult, TeamCount> places{};
    // Each team's stop after every closed question: row 0 is the start, row q the stops after
    // question q, up to the last question closed.
    std::vector<std::array<int16_t, TeamCount>> positions;
    // The questions at whose close a set ended, in order.
    std::vector<int16_t> setEnds;
    // Number of questions closed.
    int16_t questions = 0;
    // True once every team has reached the goal.
    bool raceOver = false;
    // True once the board was closed: the record is complete.
    bool closed = false;
    // True when the record's last line was torn and left out.
    bool tornLastLine = false;

    // True when the results are final: every team has finished, or the board was closed.
    bool Final() const { return raceOver || closed; }
};

// Works the results out line by line, so that a record of any length need not be kept whole:
// each step is added in the record's order, and Results gives them as ResultsOf would.
class ResultsTally {
  public:
    ResultsTally();
    void Add(const RecordedStep& step);
    GameResults Results(const std::array<QString, TeamCount>& teamNames, bool closed,
                        bool tornLastLine) const;

  private:
    void Replay(const RecordedStep& step);

    GameResults race_;
    std::array<int16_t, TeamCount> finishedAt_{};
    RecordedStep last_;
    bool anyStep_ = false;
};

// Works out the results from a record: the places as the board ranked the teams after the last
// line, the question at which each team finished, and the race over the questions. A step that
// was taken back no longer counts.
GameResults ResultsOf(const RecordedGame& game);

}  // namespace zentorra
