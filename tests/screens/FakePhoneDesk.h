#pragma once

#include <QString>

#include <vector>

#include "console/PhoneDesk.h"

namespace zentorra::testing {

// The phones as the console sees them, played by the test: turned on at once, the phones and
// the collection window as set, what the board showed the teams kept.
class FakePhoneDesk final : public screens::PhoneDesk {
  public:
    bool TurnOn(int preferredPort) override {
        turnedOnAt.push_back(preferredPort);
        on = problem.isEmpty();
        emit Changed();
        return on;
    }
    void TurnOff() override {
        on = false;
        emit Changed();
    }
    bool IsOn() const override { return on; }
    QString JoinAddress() const override { return on ? address : QString(); }
    QString Problem() const override { return problem; }
    std::vector<screens::PhoneOnDesk> Phones() const override { return phones; }
    void Remove(quint64 phone) override {
        removed.push_back(phone);
        std::erase_if(phones, [phone](const screens::PhoneOnDesk& p) { return p.id == phone; });
        emit Changed();
    }
    qint64 CollectionWindowMs() const override { return windowMs; }
    void ShowTeams(const screens::PhonesOfTeams& teams) override { shown.push_back(teams); }
    void SetTeamNames(const std::array<QString, TeamCount>& names) override { teamNames = names; }

    // A team's phone pressed at pressedAtMs on the game clock.
    void Press(int16_t team, qint64 pressedAtMs, quint64 phone = 1) {
        emit Pressed(team, pressedAtMs, phone);
    }

    bool on = false;
    QString address = QStringLiteral("http://192.168.1.20:8040/Zx3vK9qLm2TsW8bNc4YhJ7");
    QString problem;
    std::vector<screens::PhoneOnDesk> phones;
    qint64 windowMs = 0;
    std::vector<int> turnedOnAt;
    std::vector<quint64> removed;
    std::vector<screens::PhonesOfTeams> shown;
    std::array<QString, TeamCount> teamNames;
};

}  // namespace zentorra::testing
