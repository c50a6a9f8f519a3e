/*
 * Drives the server from a test, over WebSocket frames or raw TCP bytes. Arriving frames are kept
 * in one list, which the waits and the lookups by kind read. Frames, closes and delayed sync
 * replies come in as events, so a test sees them only after WaitUntil or another event loop has
 * run. The closed flag ends the waits early, and nothing here sets it back, so a client serves for
 * one connection.
 */
#include "PhoneClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

#include <chrono>

namespace zentorra::phones::testing {

qint64 TestClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool WaitUntil(const std::function<bool()>& condition, int ms) {
    // Looks every millisecond and runs every event in between, so that the times the tests
    // measure are those of the sockets, not of the waiting.
    if (condition()) {
        return true;
    }
    QEventLoop loop;
    QTimer look;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || waited.elapsed() > ms) {
            loop.quit();
        }
    });
    look.start(1);
    loop.exec();
    // Asked once more after the loop, so a condition may run many times, and its last answer
    // counts even when the time ran out.
    return condition();
}

PhoneClient::PhoneClient() {
    connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        // Text that is no JSON object is kept too, as an empty object that matches no kind.
        received.push_back(message);
        if (message.value(u"t"_qs) == u"sync"_qs && answerSyncs) {
            const qint64 s = message.value(u"s"_qs).toInteger();
            // The phone's clock is read when the delay is over, not when the sync came, and s goes
            // back unchanged. With this as context, a reply still waiting is dropped if the client
            // is destroyed.
            QTimer::singleShot(syncDelayMs, this, [this, s] {
                const double c = static_cast<double>(TestClock()) + ClockOffsetMs;
                Send(QString::fromUtf8(
                    QJsonDocument(QJsonObject{{u"t"_qs, u"sync"_qs}, {u"s"_qs, s}, {u"c"_qs, c}})
                        .toJson(QJsonDocument::Compact)));
            });
        }
    });
    connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
}

bool PhoneClient::Open(const QString& url) {
    socket.open(QUrl(url));
    return WaitUntil(
               [this] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) &&
           !closed;
}

bool PhoneClient::Join(int team, const QString& phoneId) {
    // Earlier answers stay in the list, so a second join must see the count go from 1 to 2.
    const int before = Count(u"joined"_qs);
    Send(uR"({"t":"join","team":%1,"phone":"%2"})"_qs.arg(team).arg(phoneId));
    return WaitUntil([&] { return Count(u"joined"_qs) > before || closed; }) && !closed;
}

void PhoneClient::Press(double pressedAgoMs) {
    const double c = static_cast<double>(TestClock()) + ClockOffsetMs - pressedAgoMs;
    // Fixed notation with three decimals: with the clock at 5000 and a press 20 ms ago, c is
    // 1004980.500, where the default six digits would lose the milliseconds.
    Send(uR"({"t":"press","c":%1})"_qs.arg(c, 0, 'f', 3));
}

bool PhoneClient::WaitForClose(int ms) {
    return WaitUntil([this] { return closed; }, ms);
}

QJsonObject PhoneClient::Last(const QString& kind) const {
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
        if (it->value(u"t"_qs) == kind) {
            return *it;
        }
    }
    return {};
}

int PhoneClient::Count(const QString& kind) const {
    return static_cast<int>(
        std::count_if(received.begin(), received.end(),
                      [&](const QJsonObject& m) { return m.value(u"t"_qs) == kind; }));
}

QString WebSocketUrl(const BuzzerServer& server, const QString& code) {
    return u"ws://127.0.0.1:%1/%2/ws"_qs.arg(server.Port()).arg(code);
}

RawAnswer RawExchange(quint16 port, const QByteArray& request, int ms) {
    QTcpSocket socket;
    RawAnswer answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer.bytes += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { answer.closedByServer = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(ms)) {
        return answer;
    }
    socket.write(request);
    // The request goes out while this wait runs events. If ms passes first, the bytes so far are
    // returned with closedByServer false.
    WaitUntil([&] { return answer.closedByServer; }, ms);
    answer.bytes += socket.readAll();
    return answer;
}

}  // namespace zentorra::phones::testing
