#pragma once

// The phones as buzzers: serves the buzzer page on the local network, keeps each joined phone's
// clock tied to the game's, and reports each press as the team's, at the game's time it was
// pressed. It knows nothing of the rules: it only reports presses, and shows the phones what
// the game tells it.
//
// The names and signatures are those the game side codes against. PhoneState and TeamOnPhone
// are declared in phones/PhoneProtocol.h (included here), beside the frames that carry them.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "phones/PhoneProtocol.h"
#include "state/GameState.h"

namespace zentorra::phones {

// One joined phone, as the console lists it.
struct PhoneLink {
    quint64 id;       // the server's number for this phone (stable across its reconnections)
    int16_t team;     // 0..3
    bool connected;   // false while it is away (asleep, Wi-Fi lost), kept for a while
    int roundTripMs;  // the shortest recent round trip, -1 before the first sync
    int oneWayMs;     // the one-way delay the collection window allows for this phone
    int spreadMs;     // how much the recent round trips vary (jitter)
};

// The collection window: the slowest connected phone's one-way delay and this margin, at most
// the cap.
inline constexpr qint64 CollectionMarginMs = 10;
inline constexpr qint64 CollectionCapMs = 150;

class BuzzerServer : public QObject {
    Q_OBJECT
  public:
    explicit BuzzerServer(std::function<qint64()> gameClock, QObject* parent = nullptr);
    ~BuzzerServer() override;

    // Listens on every IPv4 interface from preferredPort, taking the next free one (up to 20
    // more); false when none could be had (Problem() says why). Makes a new random join code
    // each start.
    bool Start(quint16 preferredPort = 8040);
    void Stop();  // closes every connection, listens no more
    bool IsListening() const;
    quint16 Port() const;
    QString JoinCode() const;
    QString JoinAddress() const;        // http://<best LAN IPv4>:<port>/<code> (loopback without)
    QStringList JoinAddresses() const;  // one per usable address
    QString Problem() const;  // words for the quiz master (Japanese) when something is wrong
    void SetTeamNames(const std::array<QString, TeamCount>& names);
    void ShowTeams(const std::array<TeamOnPhone, TeamCount>& teams);  // pushed at once
    std::vector<PhoneLink> Phones() const;
    void Remove(quint64 phone);  // closes it; it may not join again in this start
    // For the press collector: the slowest connected phone's one-way delay + margin, capped;
    // 0 with no phone connected.
    qint64 CollectionWindowMs() const;

  signals:
    void Pressed(int16_t team, qint64 pressedAtGameMs, quint64 phone);
    void PhonesChanged();

  private:
    class Run;
    std::function<qint64()> clock_;
    std::array<QString, TeamCount> names_;
    std::array<TeamOnPhone, TeamCount> teams_{};
    std::unique_ptr<Run> run_;
    QString problem_;
};

}  // namespace zentorra::phones
