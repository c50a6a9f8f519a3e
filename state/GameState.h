#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "state/StopKind.h"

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

// Dice statuses of a team; the backup stores them as the numbers 0..3.
enum class DiceStatus : int16_t { None, SpeedLimit, Turtle, GoCard };

// curTeam when no team is selected.
inline constexpr int16_t NoTeam = 4;
// finishOrder of a team that is still racing.
inline constexpr int32_t NotFinished = 5;

// Questions in a set; a set ends when the count of closed questions reaches a multiple of this.
inline constexpr int16_t QuestionsPerSet = 10;
// Largest value a 16-bit field holds.
inline constexpr int16_t Int16Max = 32767;

// One team's values of the game: what the state holds of it, what a step of the game can change
// and what the backup keeps. The one list of a team's values: a value added here reaches the
// undo history at once, and the backup's reader and writer, the adjustment and a record line
// stop compiling until they say what becomes of it (state/TeamValues.h).
struct TeamRecord {
    int16_t teamPos = StartStop;
    int16_t teamRest = 0;
    int16_t teamGold = 0;
    DiceStatus teamStatus = DiceStatus::None;
    // Set with a status drawn in the last question of a set: it outlives the set end that closes
    // that question, and counts as no status until then.
    bool statusCarried = false;
    // Finishing place 1..4, NotFinished while racing.
    int32_t finishOrder = NotFinished;

    bool operator==(const TeamRecord&) const = default;
};

// The one record of the game for the whole run: the course and cards as read at start-up, the
// teams, the counters and the values handed to and from the modal windows.
struct GameState {
    // Course table, indexed by stop number.
    std::array<QString, StopCount> stopName{};
    std::array<QString, StopCount> stopLabel{};
    std::array<StopKind, StopCount> stopKind{};

    // Card table, indexed by card number; thresholds are cumulative lower bounds in percent.
    std::array<QString, CardCount> cardTitle{};
    std::array<float, CardCount> cardThreshold{};

    // Teams, indexed 0..3 for A..D.
    std::array<TeamRecord, TeamCount> teams{};

    // Number of questions closed; the question under way is questionCount + 1.
    int16_t questionCount = 0;
    // Team selected to answer, or NoTeam.
    int16_t curTeam = NoTeam;
    // Number of teams that have reached the goal since start-up.
    int16_t finishedCount = 0;
    // Standings, worked out by the rules before every refresh of the board.
    std::array<int16_t, TeamCount> teamRank{1, 1, 1, 1};
    std::array<int32_t, TeamCount> rankScore{};

    // Values exchanged with the modal windows: the die the rules ask for and the face it gave, the
    // card drawn, and the message last shown.
    int16_t diceMax = 10;
    int16_t diceResult = 0;
    int16_t drawnCard = 0;
    QString messageCaption;
    QString messageText;
};

// True while the team has not reached the goal.
inline bool IsRacing(const GameState& state, int team) {
    return state.teams[team].finishOrder == NotFinished;
}

// A team's rests count the questions it sits out. Between questions they are the questions still
// to sit out. Rests given while a question is open count that question too, since its close
// takes one off: a team that is to sit out the next n questions is given n + 1.
constexpr int16_t RestsToSitOut(int16_t questions) {
    return static_cast<int16_t>(questions + 1);
}
// Given while a question is open: the team sits out the next one, two or three questions.
inline constexpr int16_t SitsOutOneQuestion = RestsToSitOut(1);
inline constexpr int16_t SitsOutTwoQuestions = RestsToSitOut(2);
inline constexpr int16_t SitsOutThreeQuestions = RestsToSitOut(3);
// The most rests a team holds between questions: three questions still to sit out. The
// adjustment and the backup take no more.
inline constexpr int16_t MostRests = 3;
static_assert(MostRests == SitsOutThreeQuestions - 1, "the longest rest, once its question closed");

// True when a team with these rests left may answer the next question: its button is enabled.
inline bool MayAnswer(int16_t restsLeft) {
    return restsLeft == 0;
}

// Kind of the stop a team stands on.
inline StopKind KindUnder(const GameState& state, int team) {
    return state.stopKind[state.teams[team].teamPos];
}

// The status that changes the team's die now: a carried one counts as none until the set end.
inline DiceStatus StatusInForce(const TeamRecord& team) {
    return team.statusCarried ? DiceStatus::None : team.teamStatus;
}

// Adds one to a 16-bit count without passing the largest value it can hold.
inline int16_t SaturatingIncrement(int16_t value) {
    return value < Int16Max ? static_cast<int16_t>(value + 1) : Int16Max;
}

}  // namespace zentorra
