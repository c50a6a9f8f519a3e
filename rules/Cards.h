#pragma once

#include <cstdint>

#include "rules/Screen.h"
#include "state/GameState.h"

namespace zentorra {

// The sixteen cards of the deck, by what each does; the value is the card's number 0..15, as
// the card file lists them and as drawnCard holds them.
enum class Card : int16_t {
    GoldCoin,           // the team gets one gold coin
    ThreeRests,         // the team sits out the next three questions
    BackToServiceArea,  // the team goes back to the service area behind it
    SpeedLimit,         // the team rolls a six-faced die for the set
    ToNextServiceArea,  // the team goes on to the next service area
    FivesOnly,          // the team's die shows only 5 for the set
    ToNextJunction,     // the team goes on to the next junction
    RollAgain,          // the team rolls once more
    LeadersBack,        // the other leaders go back to the service area behind them
    OthersSpeedLimit,   // the other teams without a status roll a six-faced die for the set
    OthersOneRest,      // the other teams sit out the next question
    LeadersThreeRests,  // the other leaders still racing sit out the next three questions
    LeadersOnesOnly,    // the other leaders' die shows only 1 for the set
    CatchUpTeamAhead,   // the team goes on to one stop behind the nearest team ahead
    CatchUpLeader,      // the team goes on to one stop behind the foremost team
    SwapByRank,         // first and fourth, second and third exchange their stops
};

// The card with number 0..15.
inline Card CardNumbered(int16_t number) {
    return static_cast<Card>(number);
}

// The number 0..15 of a card.
inline int16_t NumberOf(Card card) {
    return static_cast<int16_t>(card);
}

// The effects of the cards on the game, carried out for the selected team (curTeam). The
// standings (teamRank) must be those of the teams as they stand when the card is drawn.
class CardEffects {
  public:
    CardEffects(GameState& state, Screen& screen) : state_(state), screen_(screen) {}

    // Carries out the effect of card; returns true when the card gives the team another roll.
    // Every one-stop move redraws that team's road strip and the buses; nothing else is shown.
    bool Apply(Card card);

  private:
    void HitOtherTeam(Card card, int team);
    void SetStatus(int team, DiceStatus status);
    int16_t ServiceAreaBehind(int16_t from) const;
    void StepTeam(int team, int16_t step);
    void MoveTeamTo(int team, int16_t target);
    void SendBackToServiceArea(int team);
    void AdvanceToNext(StopKind kindWanted);
    void SendLeadersBack();
    void CatchUpWithTeamAhead();
    void CatchUpWithLeader();
    void SwapByRank();

    GameState& state_;
    Screen& screen_;
};

}  // namespace zentorra
