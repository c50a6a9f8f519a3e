#include "console/PhoneDesk.h"

namespace zentorra::screens {

namespace {

// Round trips up to these are a good and a usable link on a hall's Wi-Fi; a link whose round
// trips vary by more than its good figure is unsteady whatever its shortest one.
constexpr int GoodRoundTripMs = 50;
constexpr int FairRoundTripMs = 150;
constexpr int SteadySpreadMs = 50;

}  // namespace

QString LinkInWords(const PhoneOnDesk& phone) {
    if (!phone.connected) {
        return QStringLiteral("切断中");
    }
    if (phone.roundTripMs < 0) {
        return QStringLiteral("測定中");
    }
    QString word;
    if (phone.roundTripMs > FairRoundTripMs) {
        word = QStringLiteral("遅い");
    } else if (phone.spreadMs > SteadySpreadMs) {
        word = QStringLiteral("不安定");
    } else if (phone.roundTripMs > GoodRoundTripMs) {
        word = QStringLiteral("普通");
    } else {
        word = QStringLiteral("良好");
    }
    return QStringLiteral("%1 %2ms").arg(word).arg(phone.roundTripMs);
}

PhonesOfTeams TeamsOnPhones(const GameState& state, const BuzzRecord& buzzes) {
    PhonesOfTeams teams{};
    const bool selected = state.curTeam >= 0 && state.curTeam < TeamCount;
    for (int16_t team = 0; team < TeamCount; ++team) {
        TeamOnPhones& shown = teams[team];
        shown.firstTeam = selected ? state.curTeam : NoTeam;
        if (!IsRacing(state, team)) {
            shown.shows = PhoneShows::Closed;
        } else if (!MayAnswer(state.teams[team].teamRest)) {
            shown.shows = PhoneShows::Resting;
        } else if (!selected) {
            shown.shows = PhoneShows::Open;
        } else if (team == state.curTeam) {
            shown.shows = PhoneShows::First;
        } else {
            shown.shows = PhoneShows::OtherFirst;
        }
    }
    if (!selected) {
        return teams;
    }
    // A team that pressed after the first sees how late its first press was.
    for (const LateBuzz& late : buzzes.later) {
        if (late.team >= 0 && late.team < TeamCount &&
            teams[late.team].shows == PhoneShows::OtherFirst) {
            teams[late.team].shows = PhoneShows::Late;
            teams[late.team].lateByMs = late.afterMs;
        }
    }
    return teams;
}

PhonesOfTeams TeamsChecking() {
    PhonesOfTeams teams{};
    for (TeamOnPhones& team : teams) {
        team.shows = PhoneShows::Checking;
    }
    return teams;
}

}  // namespace zentorra::screens
