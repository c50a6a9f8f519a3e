#include "phones/BuzzerServer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "phones/ClockSync.h"
#include "phones/FrontDoor.h"
#include "phones/Limits.h"
#include "phones/PageServer.h"

namespace zentorra::phones {

namespace {

constexpr int PortsTried = 21;
constexpr int JoinCodeLength = 24;
constexpr int SyncEveryMs = 500;
constexpr int ChecksEveryMs = 250;
// The syncs a phone may leave unanswered: no more are sent to a phone whose link has stalled
// (its answers would come all at once when it wakes), and its answer may echo only these.
constexpr size_t SyncsUnanswered = 4;

QString MakeJoinCode() {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    QString code;
    for (int i = 0; i < JoinCodeLength; ++i) {
        code += QChar::fromLatin1(Alphabet[QRandomGenerator::system()->bounded(64)]);
    }
    return code;
}

// Private networks first, those of home and pocket routers first of all; 172.16/12 last, as
// that is where virtual machines and containers put theirs.
int AddressRank(const QHostAddress& address) {
    if (address.isInSubnet(QHostAddress(u"192.168.0.0"_qs), 16)) {
        return 0;
    }
    if (address.isInSubnet(QHostAddress(u"10.0.0.0"_qs), 8)) {
        return 1;
    }
    if (address.isInSubnet(QHostAddress(u"172.16.0.0"_qs), 12)) {
        return 3;
    }
    return 2;
}

QList<QHostAddress> LanAddresses() {
    QList<QHostAddress> found;
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : face.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
                !address.isLinkLocal()) {
                found.append(address);
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const QHostAddress& a, const QHostAddress& b) {
        return AddressRank(a) < AddressRank(b);
    });
    return found;
}

struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace

// Everything of one start of the server: the listening sockets, the connections, the phones.
class BuzzerServer::Run : public QObject {
  public:
    Run(BuzzerServer& owner, QString code) : owner_(owner), code_(std::move(code)) {}
    ~Run() override;

    // Listens no more and closes every connection at once; nothing of it reaches the owner
    // after this.
    void Shut();

    bool Listen(quint16 preferredPort);
    quint16 Port() const { return port_; }
    const QString& Code() const { return code_; }
    void Broadcast(const QString& frame);
    void ShowTeam(int16_t team, const TeamOnPhone& show);
    std::vector<PhoneLink> Phones() const;
    void Remove(quint64 id);
    qint64 CollectionWindowMs() const;

  private:
    struct Connection {
        std::unique_ptr<QWebSocket, LaterDelete> socket;
        quint64 phone = 0;  // 0 until it joins
        bool closing = false;
        qint64 lastHeardMs = 0;
        qint64 secondStartedMs = 0;
        int messagesThisSecond = 0;
        std::deque<qint64> syncsSent;
    };
    // What one connection sent in the current second, counted where its bytes arrive.
    struct Inflow {
        qint64 secondStartedMs = 0;
        qint64 bytes = 0;
    };
    struct Phone {
        QString key;  // the id the page keeps
        int16_t team = 0;
        QWebSocket* socket = nullptr;  // nullptr while away
        qint64 awaySinceMs = 0;
        ClockSync sync;
    };

    void OnWebSocket(QTcpSocket* socket);
    void OnBytesIn(QTcpSocket* socket);
    void Accept();
    void OnText(QWebSocket* socket, const QString& text);
    void OnJoin(Connection& connection, const JoinMessage& join);
    void OnSync(Connection& connection, const SyncReply& reply);
    void OnPress(Connection& connection, const PressMessage& press);
    Phone* Take(Connection& connection, const QString& key);
    bool MakeRoom();
    void SendSync(Connection& connection, qint64 now);
    void SendSyncs();
    void Check();
    void Drop(QWebSocket* socket);
    void Send(Connection& connection, const QString& frame);
    void ReportIfChanged();

    BuzzerServer& owner_;
    QString code_;
    quint16 port_ = 0;
    QElapsedTimer elapsed_;
    PageServer* pages_ = nullptr;  // owned by this run as its child, owns the front door
    FrontDoor* door_ = nullptr;
    QWebSocketServer* sockets_ = nullptr;      // child of this run
    using Peer = std::pair<quint32, quint16>;  // address and port
    std::map<Peer, QPointer<QTcpSocket>> handshaking_;
    std::map<QTcpSocket*, Inflow> inflow_;
    std::map<QWebSocket*, Connection> connections_;
    std::map<quint64, Phone> phones_;
    QHash<QString, quint64> byKey_;
    QSet<QString> removed_;
    std::vector<PhoneLink> reported_;  // the phones as last told to the listeners
    quint64 nextId_ = 1;
    QTimer syncTimer_;
    QTimer checkTimer_;
};

BuzzerServer::Run::~Run() {
    Shut();
}

void BuzzerServer::Run::Shut() {
    syncTimer_.stop();
    checkTimer_.stop();
    if (door_ != nullptr) {
        door_->close();
        door_->disconnect(this);
    }
    if (sockets_ != nullptr) {
        sockets_->disconnect(this);
    }
    for (auto& [socket, connection] : connections_) {
        socket->disconnect(this);
        socket->abort();
    }
    connections_.clear();
    phones_.clear();
}

bool BuzzerServer::Run::Listen(quint16 preferredPort) {
    elapsed_.start();
    pages_ = new PageServer(code_, this);
    const QByteArray webSocketTarget = (u"/"_qs + code_ + u"/ws"_qs).toUtf8();
    door_ = new FrontDoor(
        [webSocketTarget](const QByteArray& target) { return target == webSocketTarget; });
    bool listening = false;
    for (int i = 0; i < PortsTried && !listening; ++i) {
        const int port = preferredPort + i;
        listening =
            port <= 65535 && door_->listen(QHostAddress::AnyIPv4, static_cast<quint16>(port));
    }
    if (!listening) {
        delete door_;
        door_ = nullptr;
        return false;
    }
    port_ = door_->serverPort();
    pages_->bind(door_);
    door_->setParent(pages_);
    sockets_ = new QWebSocketServer(u"Zentorra"_qs, QWebSocketServer::NonSecureMode, this);
    sockets_->setHandshakeTimeout(limits::HeadMs);
    connect(door_, &FrontDoor::WebSocketArrived, this,
            [this](QTcpSocket* socket) { OnWebSocket(socket); });
    connect(sockets_, &QWebSocketServer::newConnection, this, [this] { Accept(); });
    connect(&syncTimer_, &QTimer::timeout, this, [this] { SendSyncs(); });
    connect(&checkTimer_, &QTimer::timeout, this, [this] { Check(); });
    syncTimer_.start(SyncEveryMs);
    checkTimer_.start(ChecksEveryMs);
    return true;
}

void BuzzerServer::Run::OnWebSocket(QTcpSocket* socket) {
    // The WebSocket made over this socket does not own it: it is given to the WebSocket once
    // made (Accept), and deleted by the checks when the handshake failed.
    handshaking_[{socket->peerAddress().toIPv4Address(), socket->peerPort()}] = socket;
    // Watched before the WebSocket server and the WebSocket read from it, so that each new
    // arrival is still unread here.
    inflow_[socket].secondStartedMs = elapsed_.elapsed();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnBytesIn(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { inflow_.erase(socket); });
    // A press is a few dozen bytes that must go at once, not wait to be joined by the next.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // It reads the head that has arrived already by itself.
    sockets_->handleConnection(socket);
}

// Closes a connection that sends more bytes than allowed, whether or not they make messages.
void BuzzerServer::Run::OnBytesIn(QTcpSocket* socket) {
    Inflow& in = inflow_[socket];
    const qint64 now = elapsed_.elapsed();
    if (now - in.secondStartedMs >= 1000) {
        in = {now, 0};
    }
    in.bytes += socket->bytesAvailable();
    if (in.bytes <= limits::BytesPerSecond) {
        return;
    }
    // Once upgraded, the socket belongs to its WebSocket (Accept).
    auto* webSocket = qobject_cast<QWebSocket*>(socket->parent());
    if (webSocket != nullptr && connections_.contains(webSocket)) {
        Drop(webSocket);
    } else {
        socket->abort();
    }
}

void BuzzerServer::Run::Accept() {
    while (sockets_->hasPendingConnections()) {
        QWebSocket* socket = sockets_->nextPendingConnection();
        const auto handshaken =
            handshaking_.find({socket->peerAddress().toIPv4Address(), socket->peerPort()});
        if (handshaken != handshaking_.end()) {
            if (handshaken->second) {
                handshaken->second->setParent(socket);
            }
            handshaking_.erase(handshaken);
        }
        socket->setMaxAllowedIncomingFrameSize(limits::MessageBytes);
        socket->setMaxAllowedIncomingMessageSize(limits::MessageBytes);
        Connection& connection = connections_[socket];
        connection.socket.reset(socket);
        connection.lastHeardMs = elapsed_.elapsed();
        connection.secondStartedMs = connection.lastHeardMs;
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { OnText(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] { Drop(socket); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Drop(socket); });
        Send(connection, TeamsFrame(owner_.names_));
        SendSync(connection, owner_.clock_());
    }
}

void BuzzerServer::Run::Send(Connection& connection, const QString& frame) {
    if (!connection.closing) {
        connection.socket->sendTextMessage(frame);
    }
}

void BuzzerServer::Run::OnText(QWebSocket* socket, const QString& text) {
    const auto found = connections_.find(socket);
    if (found == connections_.end() || found->second.closing) {
        return;
    }
    Connection& connection = found->second;
    const qint64 now = elapsed_.elapsed();
    connection.lastHeardMs = now;
    if (now - connection.secondStartedMs >= 1000) {
        connection.secondStartedMs = now;
        connection.messagesThisSecond = 0;
    }
    const std::optional<PhoneMessage> message = ParsePhoneFrame(text);
    if (++connection.messagesThisSecond > limits::MessagesPerSecond || !message) {
        Drop(socket);
        return;
    }
    if (const auto* join = std::get_if<JoinMessage>(&*message)) {
        OnJoin(connection, *join);
    } else if (const auto* reply = std::get_if<SyncReply>(&*message)) {
        OnSync(connection, *reply);
    } else if (const auto* press = std::get_if<PressMessage>(&*message)) {
        OnPress(connection, *press);
    }
}

void BuzzerServer::Run::OnJoin(Connection& connection, const JoinMessage& join) {
    if (removed_.contains(join.phone)) {
        Send(connection, RemovedFrame());
        connection.closing = true;
        connection.socket->close();
        return;
    }
    Phone* phone = Take(connection, join.phone);
    if (phone == nullptr) {
        Drop(connection.socket.get());
        return;
    }
    phone->team = join.team;
    Send(connection, JoinedFrame(join.team));
    Send(connection, StateFrame(owner_.teams_[static_cast<size_t>(join.team)]));
    SendSync(connection, owner_.clock_());
    ReportIfChanged();
}

// The phone of this key, tied to this connection: the one it had (a reconnection, or the same
// connection changing team) or a new one. Nothing when the connection is another phone's, or
// there is no room.
BuzzerServer::Run::Phone* BuzzerServer::Run::Take(Connection& connection, const QString& key) {
    QWebSocket* socket = connection.socket.get();
    auto known = byKey_.find(key);
    if (connection.phone != 0) {
        return known != byKey_.end() && *known == connection.phone ? &phones_[connection.phone]
                                                                   : nullptr;
    }
    if (known == byKey_.end()) {
        if (!MakeRoom()) {
            return nullptr;
        }
        known = byKey_.insert(key, nextId_++);
        phones_[*known].key = key;
    }
    Phone& phone = phones_[*known];
    if (phone.socket != nullptr) {
        // The same page again on a new connection, before the old one was seen to drop.
        const auto old = connections_.find(phone.socket);
        if (old != connections_.end()) {
            old->second.phone = 0;
            Drop(phone.socket);
        }
    }
    phone.socket = socket;
    phone.sync.Restart();
    connection.phone = *known;
    return &phone;
}

bool BuzzerServer::Run::MakeRoom() {
    if (static_cast<int>(phones_.size()) < limits::RememberedPhones) {
        return true;
    }
    auto oldest = phones_.end();
    for (auto it = phones_.begin(); it != phones_.end(); ++it) {
        if (it->second.socket == nullptr &&
            (oldest == phones_.end() || it->second.awaySinceMs < oldest->second.awaySinceMs)) {
            oldest = it;
        }
    }
    if (oldest == phones_.end()) {
        return false;
    }
    byKey_.remove(oldest->second.key);
    phones_.erase(oldest);
    return true;
}

void BuzzerServer::Run::OnSync(Connection& connection, const SyncReply& reply) {
    auto& sent = connection.syncsSent;
    const auto echoed = std::find(sent.begin(), sent.end(), reply.serverMs);
    if (echoed == sent.end()) {
        return;  // an answer to no sync of this connection's
    }
    sent.erase(sent.begin(), echoed + 1);
    if (connection.phone != 0) {
        phones_[connection.phone].sync.Add(reply.serverMs, reply.phoneMs, owner_.clock_());
    }
}

void BuzzerServer::Run::SendSync(Connection& connection, qint64 now) {
    if (connection.syncsSent.size() < SyncsUnanswered &&
        (connection.syncsSent.empty() || connection.syncsSent.back() != now)) {
        connection.syncsSent.push_back(now);
        Send(connection, SyncFrame(now));
    }
}

void BuzzerServer::Run::OnPress(Connection& connection, const PressMessage& press) {
    if (connection.phone == 0) {
        Drop(connection.socket.get());
        return;
    }
    const Phone& phone = phones_[connection.phone];
    // The phone's word is taken only as far as its link allows, so that a phone on a quick link
    // gains nothing by claiming an earlier press than it made.
    const qint64 at = PressOnGameClock(phone.sync, press.phoneMs, owner_.clock_());
    emit owner_.Pressed(phone.team, at, connection.phone);
}

void BuzzerServer::Run::SendSyncs() {
    const qint64 now = owner_.clock_();
    for (auto& [socket, connection] : connections_) {
        SendSync(connection, now);
    }
    ReportIfChanged();
}

void BuzzerServer::Run::Check() {
    std::erase_if(handshaking_, [](const auto& entry) {
        const QPointer<QTcpSocket>& socket = entry.second;
        if (socket && socket->state() == QAbstractSocket::UnconnectedState) {
            socket->deleteLater();
        }
        return !socket || socket->state() == QAbstractSocket::UnconnectedState;
    });
    const qint64 now = elapsed_.elapsed();
    std::vector<QWebSocket*> idle;
    for (const auto& [socket, connection] : connections_) {
        if (now - connection.lastHeardMs > limits::IdleMs) {
            idle.push_back(socket);
        }
    }
    for (QWebSocket* socket : idle) {
        Drop(socket);
    }
}

void BuzzerServer::Run::Drop(QWebSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) {
        return;
    }
    Connection connection = std::move(found->second);
    connections_.erase(found);
    socket->disconnect(this);
    socket->abort();
    if (connection.phone != 0) {
        Phone& phone = phones_[connection.phone];
        if (phone.socket == socket) {
            phone.socket = nullptr;
            phone.awaySinceMs = elapsed_.elapsed();
            ReportIfChanged();
        }
    }
}

void BuzzerServer::Run::Broadcast(const QString& frame) {
    for (auto& [socket, connection] : connections_) {
        Send(connection, frame);
    }
}

void BuzzerServer::Run::ShowTeam(int16_t team, const TeamOnPhone& show) {
    const QString frame = StateFrame(show);
    for (auto& [socket, connection] : connections_) {
        if (connection.phone != 0 && phones_[connection.phone].team == team) {
            Send(connection, frame);
        }
    }
}

std::vector<PhoneLink> BuzzerServer::Run::Phones() const {
    std::vector<PhoneLink> links;
    for (const auto& [id, phone] : phones_) {
        links.push_back({id, phone.team, phone.socket != nullptr, phone.sync.RoundTripMs(),
                         phone.sync.OneWayMs(), phone.sync.SpreadMs()});
    }
    return links;
}

void BuzzerServer::Run::Remove(quint64 id) {
    const auto found = phones_.find(id);
    if (found == phones_.end()) {
        return;
    }
    removed_.insert(found->second.key);
    byKey_.remove(found->second.key);
    QWebSocket* socket = found->second.socket;
    phones_.erase(found);
    if (socket != nullptr) {
        Connection& connection = connections_.at(socket);
        Send(connection, RemovedFrame());
        connection.phone = 0;
        connection.closing = true;
        socket->close();
    }
    ReportIfChanged();
}

// Tells the listeners when a phone joined, left or came back, or its link's figures changed;
// the figures change with the syncs, so this is at most once a sync round for them.
void BuzzerServer::Run::ReportIfChanged() {
    const std::vector<PhoneLink> links = Phones();
    const bool same = std::equal(links.begin(), links.end(), reported_.begin(), reported_.end(),
                                 [](const PhoneLink& a, const PhoneLink& b) {
                                     return a.id == b.id && a.team == b.team &&
                                            a.connected == b.connected &&
                                            a.roundTripMs == b.roundTripMs &&
                                            a.oneWayMs == b.oneWayMs && a.spreadMs == b.spreadMs;
                                 });
    if (!same) {
        reported_ = links;
        emit owner_.PhonesChanged();
    }
}

qint64 BuzzerServer::Run::CollectionWindowMs() const {
    qint64 slowest = -1;
    for (const auto& [id, phone] : phones_) {
        if (phone.socket != nullptr) {
            const qint64 oneWay = phone.sync.IsSynced() ? phone.sync.OneWayMs() : CollectionCapMs;
            slowest = std::max(slowest, oneWay);
        }
    }
    return slowest < 0 ? 0 : CollectionWindowFor(slowest);
}

BuzzerServer::BuzzerServer(std::function<qint64()> gameClock, QObject* parent)
    : QObject(parent), clock_(std::move(gameClock)) {
    for (int team = 0; team < TeamCount; ++team) {
        names_[static_cast<size_t>(team)] = u"チーム"_qs + QChar(u'A' + team);
    }
}

BuzzerServer::~BuzzerServer() = default;

bool BuzzerServer::Start(quint16 preferredPort) {
    Stop();
    auto run = std::make_unique<Run>(*this, MakeJoinCode());
    if (!run->Listen(preferredPort)) {
        problem_ =
            u"ポート %1〜%2 がどれもほかのプログラムに使われているため、スマホの受付を"
            u"始められません。"_qs.arg(preferredPort)
                .arg(std::min(preferredPort + PortsTried - 1, 65535));
        return false;
    }
    problem_.clear();
    run_ = std::move(run);
    return true;
}

void BuzzerServer::Stop() {
    if (run_) {
        // Stop may be called from a listener of this run's own signals, with the run still on
        // the stack: it is shut now and deleted once back in the event loop.
        run_->Shut();
        run_.release()->deleteLater();
    }
}

bool BuzzerServer::IsListening() const {
    return run_ != nullptr;
}

quint16 BuzzerServer::Port() const {
    return run_ ? run_->Port() : 0;
}

QString BuzzerServer::JoinCode() const {
    return run_ ? run_->Code() : QString();
}

QStringList BuzzerServer::JoinAddresses() const {
    QStringList addresses;
    if (!run_) {
        return addresses;
    }
    QList<QHostAddress> hosts = LanAddresses();
    if (hosts.isEmpty()) {
        hosts.append(QHostAddress(QHostAddress::LocalHost));
    }
    for (const QHostAddress& host : hosts) {
        addresses.append(u"http://%1:%2/%3"_qs.arg(host.toString()).arg(Port()).arg(JoinCode()));
    }
    return addresses;
}

QString BuzzerServer::JoinAddress() const {
    const QStringList addresses = JoinAddresses();
    return addresses.isEmpty() ? QString() : addresses.front();
}

QString BuzzerServer::Problem() const {
    if (!problem_.isEmpty() || !run_) {
        return problem_;
    }
    if (LanAddresses().isEmpty()) {
        return u"この PC は Wi-Fi などのネットワークにつながっていません。スマホと同じ Wi-Fi に"
               u"つないでください。"_qs;
    }
    return QString();
}

void BuzzerServer::SetTeamNames(const std::array<QString, TeamCount>& names) {
    // Told after every step of the game: the phones hear of the names only when they change.
    if (names == names_) {
        return;
    }
    names_ = names;
    if (run_) {
        run_->Broadcast(TeamsFrame(names_));
    }
}

void BuzzerServer::ShowTeams(const std::array<TeamOnPhone, TeamCount>& teams) {
    teams_ = teams;
    if (run_) {
        for (int16_t team = 0; team < TeamCount; ++team) {
            run_->ShowTeam(team, teams_[static_cast<size_t>(team)]);
        }
    }
}

std::vector<PhoneLink> BuzzerServer::Phones() const {
    return run_ ? run_->Phones() : std::vector<PhoneLink>{};
}

void BuzzerServer::Remove(quint64 phone) {
    if (run_) {
        run_->Remove(phone);
    }
}

qint64 BuzzerServer::CollectionWindowMs() const {
    return run_ ? run_->CollectionWindowMs() : 0;
}

}  // namespace zentorra::phones
