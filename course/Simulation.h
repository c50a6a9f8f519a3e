#pragma once

#include <QRandomGenerator>

#include <array>
#include <functional>

#include "rules/Screen.h"
#include "state/GameState.h"

namespace zentorra::course {

// How the simulated quiz goes.
struct QuizSettings {
    int games = 1000;
    // Questions an event has; a game stops there, or once every team has finished.
    int questions = 100;
    // Chance that some team buzzes in on a question.
    double buzzRate = 1.0;
    // Chance that the team that buzzed in answers correctly.
    double answerRate = 0.5;
    quint32 seed = 1;
};

// Number of kinds of message the rules announce.
inline constexpr size_t MessageKinds = static_cast<size_t>(Message::SetEnd) + 1;

// The figures of one simulated game.
struct GameFigures {
    // The question at whose close the first and the last team reached the goal; 0 if none did.
    int firstFinish = 0;
    int lastFinish = 0;
    int teamsFinished = 0;
    int questionsPlayed = 0;
    std::array<int, CardCount> cardsDrawn{};
    // Landings on each stop: the events of the stops where a bus came to rest.
    std::array<int, StopCount> landings{};
    // Messages announced, by kind.
    std::array<int, MessageKinds> messages{};
    // Questions each team sat out, and questions it played under a dice status.
    std::array<int, TeamCount> restQuestions{};
    std::array<int, TeamCount> statusQuestions{};
};

// Plays whole games with the real rules on the course and cards of tables, handing the figures of
// each game to onGame as soon as it ends and keeping none of them. The dice and cards come from
// the program's own generator, seeded for a repeatable run; a second generator decides who buzzes
// and who answers correctly. progress, if given, hears of each game played.
void Simulate(const GameState& tables, const QuizSettings& settings,
              const std::function<void(const GameFigures&)>& onGame,
              const std::function<void(int)>& progress = {});

// Plays one game with the given generators; exposed for benchmarks and tests.
GameFigures PlayGame(const GameState& tables, const QuizSettings& settings, QRandomGenerator& dice,
                     QRandomGenerator& quiz);

}  // namespace zentorra::course
