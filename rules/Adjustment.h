#pragma once

#include <array>
#include <optional>

#include "state/GameState.h"
#include "state/TeamValues.h"

namespace zentorra {

// What the adjustment window lets the quiz master correct of one team. A status left empty is
// kept as it is, a carried one included.
struct TeamAdjustment {
    int16_t teamPos = StartStop;
    int16_t teamRest = 0;
    int16_t teamGold = 0;
    std::optional<DiceStatus> teamStatus;

    bool operator==(const TeamAdjustment&) const = default;
};

// The values of a team's record that the adjustment shows and sets as they are.
inline constexpr auto AdjustedTeamValues =
    ValueMap(std::pair{&TeamRecord::teamPos, &TeamAdjustment::teamPos},
             std::pair{&TeamRecord::teamRest, &TeamAdjustment::teamRest},
             std::pair{&TeamRecord::teamGold, &TeamAdjustment::teamGold});
// The values it handles apart: the status, shown unless carried, and set with its carry cleared;
// the finishing place, kept as it is.
inline constexpr std::tuple TeamValuesAdjustedApart{
    &TeamRecord::teamStatus, &TeamRecord::statusCarried, &TeamRecord::finishOrder};
static_assert(NamesEveryMemberOnce<TeamRecord>(std::tuple_cat(SourcesOf(AdjustedTeamValues),
                                                              TeamValuesAdjustedApart)),
              "the adjustment decides on every value of a team's record");
static_assert(MemberCount<TeamAdjustment> == std::tuple_size_v<decltype(AdjustedTeamValues)> + 1,
              "and holds the status besides");

// A correction of the game as the adjustment window hands it back; the rules apply it.
struct Adjustment {
    // The questions closed: the question number shown, less one.
    int16_t questionCount = 0;
    std::array<TeamAdjustment, TeamCount> teams{};

    bool operator==(const Adjustment&) const = default;
};

// The game's values as the adjustment window opens on them.
Adjustment AdjustmentOf(const GameState& state);
// True when every value lies in the range the game allows: a question count of 0 or more,
// positions on the course, rests 0..3, gold 0 or more.
bool IsValid(const Adjustment& adjustment);
// Writes a valid adjustment into the state. The finishing places stay as they are, also for a
// finished team moved off the goal.
void ApplyAdjustment(const Adjustment& adjustment, GameState& state);

}  // namespace zentorra
