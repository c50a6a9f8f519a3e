#pragma once

#include <functional>

#include "console/PhoneDesk.h"
#include "phones/BuzzerServer.h"

namespace zentorra::screens {

// The console's desk of the teams' phones over the game's buzzer server. Turned on, the server
// listens and the join address is printed on standard output, one line, so that it can be
// copied; turned off, it closes every phone's connection.
class PhoneServerDesk final : public PhoneDesk {
    Q_OBJECT
  public:
    // gameClock is the rules' clock, on which the phones' presses are stamped as the keys are.
    explicit PhoneServerDesk(std::function<qint64()> gameClock, QObject* parent = nullptr);

    bool TurnOn(int preferredPort) override;
    void TurnOff() override;
    bool IsOn() const override { return server_.IsListening(); }
    QString JoinAddress() const override;
    QString Problem() const override { return server_.Problem(); }
    std::vector<PhoneOnDesk> Phones() const override;
    void Remove(quint64 phone) override;
    qint64 CollectionWindowMs() const override { return server_.CollectionWindowMs(); }
    void ShowTeams(const PhonesOfTeams& teams) override;
    void SetTeamNames(const std::array<QString, TeamCount>& names) override;

  private:
    phones::BuzzerServer server_;
};

}  // namespace zentorra::screens
