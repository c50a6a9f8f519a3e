#pragma once

// Where every connection to the buzzer server arrives. It holds a new connection until its
// request head has come in whole, within limits::HeadMs and limits::HeadBytes, and then hands
// it on unread: the phones' WebSocket path to the WebSocket server, everything else to the page
// server. A connection past the limits is closed here and never reaches either.

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <unordered_set>
#include <vector>

class QTcpSocket;

namespace zentorra::phones {

class FrontDoor : public QTcpServer {
    Q_OBJECT
  public:
    // isWebSocketTarget says whether a GET request's target is the phones' WebSocket path.
    FrontDoor(std::function<bool(const QByteArray& target)> isWebSocketTarget,
              QObject* parent = nullptr);

    // Connections this server accepted that are still open, wherever they were handed on.
    int OpenConnections();

  signals:
    // A complete head asking for the WebSocket path; the socket's bytes are all still unread.
    void WebSocketArrived(QTcpSocket* socket);

  protected:
    void incomingConnection(qintptr handle) override;

  private:
    void OnBytes(QTcpSocket* socket);
    void HandOn(QTcpSocket* socket, const QByteArray& head);
    void Refuse(QTcpSocket* socket);

    std::function<bool(const QByteArray&)> isWebSocketTarget_;
    std::unordered_set<QTcpSocket*> waiting_;
    // Every socket accepted and not yet deleted. Watched rather than counted by its signals, as
    // the servers it is handed to disconnect those.
    std::vector<QPointer<QTcpSocket>> open_;
};

}  // namespace zentorra::phones
