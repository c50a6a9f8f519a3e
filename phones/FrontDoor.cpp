#include "phones/FrontDoor.h"

#include <QList>
#include <QTcpSocket>
#include <QTimer>

#include "phones/Limits.h"

namespace zentorra::phones {

namespace {

// The request line's method and target, when the head starts with a well-formed one.
struct RequestLine {
    QByteArray method;
    QByteArray target;
};
std::optional<RequestLine> ReadRequestLine(const QByteArray& head) {
    const qsizetype end = head.indexOf("\r\n");
    const QList<QByteArray> words = head.left(end).split(' ');
    if (words.size() != 3 || !words[2].startsWith("HTTP/1.") || !words[1].startsWith('/')) {
        return std::nullopt;
    }
    return RequestLine{words[0], words[1]};
}

// A request that comes with a body (the page is only ever fetched, so any body is refused rather
// than read), or that asks for a WebSocket elsewhere than on the phones' path.
bool IsRefusedAnywhere(const QByteArray& head) {
    const QByteArray lower = head.toLower();
    return lower.contains("\ncontent-length:") || lower.contains("\ntransfer-encoding:");
}
bool AsksToUpgrade(const QByteArray& head) {
    return head.toLower().contains("\nupgrade:");
}

}  // namespace

FrontDoor::FrontDoor(std::function<bool(const QByteArray& target)> isWebSocketTarget,
                     QObject* parent)
    : QTcpServer(parent), isWebSocketTarget_(std::move(isWebSocketTarget)) {}

void FrontDoor::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);  // owned by this server until it is handed on
    if (!socket->setSocketDescriptor(handle)) {
        socket->deleteLater();
        return;
    }
    if (OpenConnections() >= limits::Connections ||
        static_cast<int>(waiting_.size()) >= limits::UnfinishedHeads) {
        Refuse(socket);
        return;
    }
    open_.emplace_back(socket);
    waiting_.insert(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnBytes(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (waiting_.erase(socket) > 0) {
            socket->deleteLater();
        }
    });
    QTimer::singleShot(limits::HeadMs, socket, [this, socket] {
        if (waiting_.contains(socket)) {
            Refuse(socket);
        }
    });
}

int FrontDoor::OpenConnections() {
    std::erase_if(open_, [](const QPointer<QTcpSocket>& socket) { return socket.isNull(); });
    return static_cast<int>(open_.size());
}

void FrontDoor::OnBytes(QTcpSocket* socket) {
    if (!waiting_.contains(socket)) {
        return;
    }
    const QByteArray seen = socket->peek(limits::HeadBytes);
    const qsizetype end = seen.indexOf("\r\n\r\n");
    if (end >= 0) {
        HandOn(socket, seen.left(end + 2));
    } else if (socket->bytesAvailable() >= limits::HeadBytes) {
        Refuse(socket);
    }
}

void FrontDoor::HandOn(QTcpSocket* socket, const QByteArray& head) {
    const std::optional<RequestLine> line = ReadRequestLine(head);
    const bool webSocket = line && line->method == "GET" && isWebSocketTarget_(line->target);
    if (!line || IsRefusedAnywhere(head) || (!webSocket && AsksToUpgrade(head))) {
        Refuse(socket);
        return;
    }
    waiting_.erase(socket);
    socket->disconnect(this);
    if (webSocket) {
        emit WebSocketArrived(socket);
    } else {
        // The page server, bound to this server, takes it from the pending connections; it
        // reads what has already arrived when told there is something to read.
        addPendingConnection(socket);
        emit socket->readyRead();
    }
}

void FrontDoor::Refuse(QTcpSocket* socket) {
    waiting_.erase(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace zentorra::phones
