/*
 * Carries the console's calls to the buzzer server and the server's signals back to the console.
 * Presses and changes among the phones pass on unaltered as the desk's own signals. Link data and
 * team states are copied between the two sides' types on each call, so the desk keeps no list of
 * its own beside the server's.
 */
#include "app/PhoneServerDesk.h"

#include <cstdio>

#include "start/CommandLine.h"
#include "start/TerminalText.h"

namespace zentorra::screens {

namespace {

phones::PhoneState OnPhone(PhoneShows shows) {
    switch (shows) {
        case PhoneShows::Closed:
            return phones::PhoneState::Closed;
        case PhoneShows::Open:
            return phones::PhoneState::Open;
        case PhoneShows::Resting:
            return phones::PhoneState::Resting;
        case PhoneShows::OtherFirst:
            return phones::PhoneState::OtherFirst;
        case PhoneShows::First:
            return phones::PhoneState::First;
        case PhoneShows::Late:
            return phones::PhoneState::Late;
        case PhoneShows::Checking:
            return phones::PhoneState::Checking;
    }
    // Reached by a value outside the list above, which then shows as closed.
    return phones::PhoneState::Closed;
}

}  // namespace

PhoneServerDesk::PhoneServerDesk(std::function<qint64()> gameClock, QObject* parent)
    : PhoneDesk(parent), server_(std::move(gameClock)) {
    connect(&server_, &phones::BuzzerServer::Pressed, this, &PhoneDesk::Pressed);
    connect(&server_, &phones::BuzzerServer::PhonesChanged, this, &PhoneDesk::Changed);
}

bool PhoneServerDesk::TurnOn(int preferredPort) {
    // The cast would wrap a number above 65535, 65616 becoming 80, so IsUserPort has its say first
    // and a refused port never reaches Start.
    const bool on = IsUserPort(preferredPort) && server_.Start(static_cast<quint16>(preferredPort));
    if (on) {
        WriteText(stdout, server_.JoinAddress() + u'\n');
        // Standard output sent to a pipe or file is buffered, and the address could otherwise stay
        // unseen while the game runs.
        fflush(stdout);
    }
    // A failed start is announced too.
    emit Changed();
    return on;
}

void PhoneServerDesk::TurnOff() {
    server_.Stop();
    emit Changed();
}

QString PhoneServerDesk::JoinAddress() const {
    return server_.IsListening() ? server_.JoinAddress() : QString();
}

std::vector<PhoneOnDesk> PhoneServerDesk::Phones() const {
    std::vector<PhoneOnDesk> phones;
    // The local vector shares its name with the namespace; before :: only namespaces and types are
    // looked up, so this still compiles.
    for (const phones::PhoneLink& link : server_.Phones()) {
        phones.push_back(
            {link.id, link.team, link.connected, link.roundTripMs, link.oneWayMs, link.spreadMs});
    }
    return phones;
}

void PhoneServerDesk::Remove(quint64 phone) {
    server_.Remove(phone);
    emit Changed();
}

void PhoneServerDesk::ShowTeams(const PhonesOfTeams& teams) {
    std::array<phones::TeamOnPhone, TeamCount> shown{};
    for (int team = 0; team < TeamCount; ++team) {
        shown[team] = {OnPhone(teams[team].shows), teams[team].firstTeam, teams[team].lateByMs};
    }
    server_.ShowTeams(shown);
}

void PhoneServerDesk::SetTeamNames(const std::array<QString, TeamCount>& names) {
    server_.SetTeamNames(names);
}

}  // namespace zentorra::screens
