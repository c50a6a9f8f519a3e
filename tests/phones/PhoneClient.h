#pragma once

// A phone as the server sees it, in the test's own process: a WebSocket client on the loopback
// address that answers the server's syncs from a clock of its own (the game's clock moved by an
// offset, answered after a delay if asked), and keeps every frame it receives.

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>

#include <functional>
#include <vector>

#include "phones/BuzzerServer.h"

namespace zentorra::phones::testing {

// The game's clock for the tests: steady milliseconds.
qint64 TestClock();

// Waits until condition holds, running the event loop, for at most ms.
bool WaitUntil(const std::function<bool()>& condition, int ms = 5000);

class PhoneClient : public QObject {
  public:
    // The phone's clock reads the game's plus this offset.
    static constexpr double ClockOffsetMs = 1'000'000.5;

    PhoneClient();
    bool Open(const QString& url);
    bool Join(int team, const QString& phoneId);
    void Send(const QString& frame) { socket.sendTextMessage(frame); }
    // A press made pressedAgoMs before now, on the phone's clock.
    void Press(double pressedAgoMs = 0);
    bool WaitForClose(int ms = 5000);
    // The last frame received of this kind; empty when none came.
    QJsonObject Last(const QString& kind) const;
    int Count(const QString& kind) const;

    QWebSocket socket;
    bool answerSyncs = true;
    int syncDelayMs = 0;  // each sync is answered this much later
    std::vector<QJsonObject> received;
    bool closed = false;
};

// The server on the loopback address, with a client opened on its WebSocket path.
QString WebSocketUrl(const BuzzerServer& server, const QString& code);
// Sends raw bytes to the port and returns what came back until the server closed or ms passed.
struct RawAnswer {
    QByteArray bytes;
    bool closedByServer = false;
};
RawAnswer RawExchange(quint16 port, const QByteArray& request, int ms = 5000);

}  // namespace zentorra::phones::testing
