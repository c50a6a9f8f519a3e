#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "rules/BuzzIns.h"
#include "state/GameState.h"

namespace zentorra::screens {

// One joined phone, as the console lists it.
struct PhoneOnDesk {
    // The server's number for the phone, the same across its reconnections.
    quint64 id = 0;
    int16_t team = NoTeam;
    // False while it is away (asleep, out of the Wi-Fi); it is kept for a while.
    bool connected = false;
    // The shortest recent round trip, -1 before the first measurement.
    int roundTripMs = -1;
    // The one-way delay the collection window allows for it, and how much its round trips vary.
    int oneWayMs = 0;
    int spreadMs = 0;
    bool operator==(const PhoneOnDesk&) const = default;
};

// What a team's phones show.
enum class PhoneShows { Closed, Open, Resting, OtherFirst, First, Late, Checking };
struct TeamOnPhones {
    PhoneShows shows = PhoneShows::Closed;
    // The team that was first, while a team is selected.
    int16_t firstTeam = NoTeam;
    // How late the team's press was after the first, for Late.
    qint64 lateByMs = 0;
    bool operator==(const TeamOnPhones&) const = default;
};
using PhonesOfTeams = std::array<TeamOnPhones, TeamCount>;

// The teams' phones as buzzers, as the console sees them: turned on and off, the address the
// phones join at, the phones joined and their links, and their presses. The program implements
// it over its server; nothing from the network reaches the game but Pressed.
class PhoneDesk : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Starts listening, from the port tried first; false when it could not (Problem() says why).
    virtual bool TurnOn(int preferredPort) = 0;
    // Closes every phone's connection and listens no more.
    virtual void TurnOff() = 0;
    virtual bool IsOn() const = 0;
    // The address the phones open, with the join code of this game; empty while off.
    virtual QString JoinAddress() const = 0;
    // What is wrong, in words for the quiz master, or empty.
    virtual QString Problem() const = 0;
    virtual std::vector<PhoneOnDesk> Phones() const = 0;
    // Closes the phone; it may not join again in this game.
    virtual void Remove(quint64 phone) = 0;
    // How long the first press waits for the later ones to arrive: the slowest joined phone's
    // delay; 0 with no phone.
    virtual qint64 CollectionWindowMs() const = 0;
    // What each team's phones show, pushed to them at once; and the teams' names.
    virtual void ShowTeams(const PhonesOfTeams& teams) = 0;
    virtual void SetTeamNames(const std::array<QString, TeamCount>& names) = 0;

  signals:
    // A team's phone was pressed at pressedAtMs on the game clock.
    void Pressed(int16_t team, qint64 pressedAtMs, quint64 phone);
    // A phone joined, left, was removed or its link changed; or the desk was turned on or off.
    void Changed();
};

// A link as the console names it: a plain word and the round trip ("良好 12ms"), or that it is
// away or not yet measured.
QString LinkInWords(const PhoneOnDesk& phone);

// What each team's phones show as the game stands: 休み for a team sitting out, nothing to press
// for a team that finished; on the idle board the others may press; while a team is selected it
// shows first, the teams that pressed after it how late, the rest that another team was first.
PhonesOfTeams TeamsOnPhones(const GameState& state, const BuzzRecord& buzzes);
// While the buzzer check is open every phone shows the check.
PhonesOfTeams TeamsChecking();

}  // namespace zentorra::screens
