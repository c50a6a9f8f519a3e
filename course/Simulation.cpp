/*
 * Plays quiz games with no person or display. Simulate calls PlayGame for each game, which builds
 * a fresh state and screen and puts one question after another to Game. Game calls back into
 * QuizScreen, which rolls dice, draws cards, counts cards and messages, and remembers which team
 * buttons are enabled; PlayQuestion picks the buzzing team from those buttons.
 */
#include "course/Simulation.h"

#include "course/QuizScreen.h"
#include "rules/Draws.h"
#include "rules/Game.h"

namespace zentorra::course {

namespace {

// Every event of the stop a bus came to rest on is a landing there; the bonus roll of an exact
// landing on a junction and the set end are not.
bool IsLanding(Message message) {
    switch (message) {
        case Message::Junction:
        case Message::ServiceArea:
        case Message::SnackBreak:
        case Message::CardPoint:
        case Message::FinalInterchange:
        case Message::Goal:
            return true;
        case Message::JustBonus:
        case Message::SetEnd:
            return false;
    }
    return false;
}

// Before each question: who sits it out, and who plays it under a dice status.
void CountSufferings(const GameState& state, const QuizScreen& screen, GameFigures& figures) {
    for (int team = 0; team < TeamCount; ++team) {
        if (!IsRacing(state, team)) {
            continue;
        }
        // Read before the question is played, since its outcome can change both figures; a team
        // resting under a status counts in both.
        figures.restQuestions[team] += screen.TeamEnabled(team) ? 0 : 1;
        // A carried status is none until the set end.
        figures.statusQuestions[team] +=
            StatusInForce(state.teams[team]) != DiceStatus::None ? 1 : 0;
    }
}

void PlayQuestion(Game& game, const QuizScreen& screen, const QuizSettings& settings,
                  QRandomGenerator& quiz) {
    std::array<int16_t, TeamCount> enabled{};
    int count = 0;
    for (int16_t team = 0; team < TeamCount; ++team) {
        if (screen.TeamEnabled(team)) {
            enabled[count++] = team;
        }
    }
    // generateDouble() stays below 1, so a buzzRate of 1 always lets an enabled team buzz and a
    // rate of 0 never does.
    if (count == 0 || quiz.generateDouble() >= settings.buzzRate) {
        game.OnThru();
        return;
    }
    // The enabled teams are packed from the front, so each is equally likely: if only team 0 is
    // out, a draw of 0 picks team 1.
    game.OnTeamButton(enabled[quiz.bounded(count)]);
    if (quiz.generateDouble() < settings.answerRate) {
        game.OnCorrectAnswer();
    } else {
        game.OnWrongAnswer();
    }
}

}  // namespace

void QuizScreen::ShowMessage(Message message, const QString& /*caption*/, const QString& /*text*/) {
    ++figures_.messages[static_cast<size_t>(message)];
    if (IsLanding(message) && state_.curTeam < TeamCount) {
        ++figures_.landings[state_.teams[state_.curTeam].teamPos];
    }
}

int16_t QuizScreen::ShowDice(const DieToRoll& die) {
    return RollDie(die.faces, [this] { return dice_.generateDouble(); });
}

Card QuizScreen::ShowCard(const CardsToDraw& cards) {
    const int16_t card = cards.CardOf(dice_.generateDouble());
    ++figures_.cardsDrawn[card];
    return CardNumbered(card);
}

void QuizScreen::SetEnabled(Button button, bool enabled) {
    // The team is the button's distance from Push0, so the team buttons must be consecutive in
    // Button; others fall outside the range and are ignored.
    const int team = static_cast<int>(button) - static_cast<int>(Button::Push0);
    if (team >= 0 && team < TeamCount) {
        teamEnabled_[team] = enabled;
    }
}

GameFigures PlayGame(const GameState& tables, const QuizSettings& settings, QRandomGenerator& dice,
                     QRandomGenerator& quiz) {
    GameFigures figures;
    GameState state;
    QuizScreen screen(state, dice, figures);
    NoBackup backup;
    Game game(state, screen, QDir(), backup);
    game.Load(tables);
    while (state.questionCount < settings.questions && state.finishedCount < TeamCount) {
        CountSufferings(state, screen, figures);
        PlayQuestion(game, screen, settings, quiz);
        // Finishes are dated by questionCount after the question. If the first team arrives in
        // question 40 and the limit of 100 comes with another still under way, firstFinish is 40
        // and lastFinish stays 0.
        if (state.finishedCount > 0 && figures.firstFinish == 0) {
            figures.firstFinish = state.questionCount;
        }
        if (state.finishedCount == TeamCount) {
            figures.lastFinish = state.questionCount;
        }
    }
    figures.teamsFinished = state.finishedCount;
    figures.questionsPlayed = state.questionCount;
    return figures;
}

void Simulate(const GameState& tables, const QuizSettings& settings,
              const std::function<void(const GameFigures&)>& onGame,
              const std::function<void(int)>& progress) {
    // Both generators live across the games; seeding them for each game would replay the same one.
    // The XOR with a nonzero constant keeps the two seeds different.
    QRandomGenerator dice(settings.seed);
    QRandomGenerator quiz(settings.seed ^ 0x9E3779B9U);
    for (int game = 0; game < settings.games; ++game) {
        onGame(PlayGame(tables, settings, dice, quiz));
        if (progress) {
            progress(game + 1);
        }
    }
}

}  // namespace zentorra::course
