#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace zentorra {

// Number of stops on the course: stop 0 is the start, stop 120 the goal.
inline constexpr int StopCount = 121;
inline constexpr int16_t StartStop = 0;
inline constexpr int16_t GoalStop = 120;
// The two service areas where a bus gets a snack break instead of a rest.
inline constexpr int16_t SnackStopFirst = 19;
inline constexpr int16_t SnackStopSecond = 99;
// Number of cards in the deck, known by their numbers 0..15.
inline constexpr int CardCount = 16;
// Number of teams, A..D as 0..3.
inline constexpr int TeamCount = 4;

// Kinds of stop on the course.
inline constexpr int16_t KindPlain = 0;
inline constexpr int16_t KindJunction = 1;
inline constexpr int16_t KindServiceArea = 2;
inline constexpr int16_t KindCardPoint = 3;
inline constexpr int16_t KindFinalIC = 4;
inline constexpr int16_t KindGoal = 5;

// Dice statuses; StatusCarry is added to one that is to outlive the coming set end.
inline constexpr int16_t StatusNone = 0;
inline constexpr int16_t StatusSpeedLimit = 1;
inline constexpr int16_t StatusTurtle = 2;
inline constexpr int16_t StatusGoCard = 3;
inline constexpr int16_t StatusCarry = 10;

// curTeam when no team is selected.
inline constexpr int16_t NoTeam = 4;
// finishOrder of a team that is still racing.
inline constexpr int32_t NotFinished = 5;

// Questions in a set; a set ends when the count of closed questions reaches a multiple of this.
inline constexpr int16_t QuestionsPerSet = 10;
// Largest value a 16-bit field holds.
inline constexpr int16_t Int16Max = 32767;

// The one record of the game for the whole run: the course and cards as read at start-up, the
// teams, the counters and the values handed to and from the modal windows.
struct GameState {
    // Course table, indexed by stop number.
    std::array<QString, StopCount> stopName{};
    std::array<QString, StopCount> stopLabel{};
    std::array<int16_t, StopCount> stopKind{};

    // Card table, indexed by card number; thresholds are cumulative lower bounds in percent.
    std::array<QString, CardCount> cardTitle{};
    std::array<float, CardCount> cardThreshold{};

    // Teams, indexed 0..3 for A..D.
    std::array<int16_t, TeamCount> teamPos{};
    std::array<int16_t, TeamCount> teamRest{};
    std::array<int16_t, TeamCount> teamStatus{};
    std::array<int16_t, TeamCount> teamGold{};

    // Number of questions closed; the question under way is questionCount + 1.
    int16_t questionCount = 0;
    // Team selected to answer, or NoTeam.
    int16_t curTeam = NoTeam;
    // Finishing place 1..4 of each team, NotFinished while racing.
    std::array<int32_t, TeamCount> finishOrder{NotFinished, NotFinished, NotFinished, NotFinished};
    // Number of teams that have reached the goal since start-up.
    int16_t finishedCount = 0;
    // Standings, worked out by the rules before every refresh of the board.
    std::array<int16_t, TeamCount> teamRank{1, 1, 1, 1};
    std::array<int32_t, TeamCount> rankScore{};

    // Values exchanged with the modal windows.
    int16_t diceMax = 10;
    int16_t diceResult = 0;
    int16_t drawnCard = 0;
    QString messageCaption;
    QString messageText;
};

// True while the team has not reached the goal.
inline bool IsRacing(const GameState& state, int team) {
    return state.finishOrder[team] == NotFinished;
}

// True when a team with these rests left may answer the next question: its button is enabled.
inline bool MayAnswer(int16_t restsLeft) {
    return restsLeft == 0;
}

// Kind of the stop a team stands on.
inline int16_t KindUnder(const GameState& state, int team) {
    return state.stopKind[state.teamPos[team]];
}

// Adds one to a 16-bit count without passing the largest value it can hold.
inline int16_t SaturatingIncrement(int16_t value) {
    return value < Int16Max ? static_cast<int16_t>(value + 1) : Int16Max;
}

}  // namespace zentorra
