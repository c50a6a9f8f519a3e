// The real buzzer server on the loopback address, with WebSocket clients for phones and plain
// TCP clients for what a browser or an attacker may send.
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "PhoneClient.h"
#include "phones/BuzzerServer.h"
#include "phones/Limits.h"

namespace zentorra::phones {
namespace {

using testing::PhoneClient;
using testing::RawExchange;
using testing::TestClock;
using testing::WaitUntil;

// Each test gets its own server and drives it through phones that speak the real WebSocket
// protocol, then reads the outcome from Phones(), CollectionWindowMs() and the Pressed signal.
// Joined() brings a phone to the point where its clock is synced, and Link() finds that phone's
// entry in the server's list by the key it joined with. What travels over a connection is awaited
// with WaitUntil before it is checked, as it is not there straight after a send. The port and
// no-network tests at the end start servers of their own, because they need particular ports or
// surroundings.
class BuzzerServerTest : public ::testing::Test {
  protected:
    // Port 0 lets the system pick a free port, so a running game or another test cannot be in the
    // way. A failed ASSERT here keeps the test body from running at all.
    void SetUp() override { ASSERT_TRUE(server.Start(0)); }

    // The code is read at each call, not kept, because every Start() makes a new one.
    QString Url() const { return testing::WebSocketUrl(server, server.JoinCode()); }
    // A phone joined to team, its clock synced by a few exchanges.
    std::unique_ptr<PhoneClient> Joined(int team, const QString& key, int syncDelayMs = 0) {
        auto phone = std::make_unique<PhoneClient>();
        phone->syncDelayMs = syncDelayMs;
        // EXPECT and not ASSERT, since ASSERT needs a function that returns nothing.
        EXPECT_TRUE(phone->Open(Url()));
        EXPECT_TRUE(phone->Join(team, key));
        // The round trip stays -1 until the first exchange counts, so even a delay of 0 waits for
        // a real figure. This wait also calls Link() for the new key, which ties the key to its id
        // before another phone joins.
        EXPECT_TRUE(WaitUntil([&] { return Link(key).roundTripMs >= syncDelayMs; }));
        return phone;
    }
    // The link of the phone that joined with this key: the one the server numbered when it
    // first joined.
    PhoneLink Link(const QString& key) {
        const std::vector<PhoneLink> links = server.Phones();
        // A link does not carry the key, so a new key is matched by elimination: with id 1 already
        // known and links 1 and 2 listed, the new key gets 2. This holds only while at most one
        // listed phone is unknown, so join phones one after another.
        if (!ids.contains(key)) {
            for (const PhoneLink& link : links) {
                if (std::none_of(ids.begin(), ids.end(),
                                 [&](const auto& known) { return known.second == link.id; })) {
                    ids[key] = link.id;
                }
            }
        }
        // Looked up by id on every call, so a phone that went away and came back is found under
        // its first number.
        for (const PhoneLink& link : links) {
            if (ids.contains(key) && link.id == ids[key]) {
                return link;
            }
        }
        // What an unknown or removed phone reads as: no team, not connected and no figures. The -1
        // round trip keeps Joined() waiting.
        return {0, -1, false, -1, -1, -1};
    }

    // Declared before the spy, which connects to it while being constructed.
    BuzzerServer server{TestClock};
    QSignalSpy pressed{&server, &BuzzerServer::Pressed};
    // Entries outlive the connection, which is what lets a test ask about a phone that is away.
    std::map<QString, quint64> ids;
};

TEST_F(BuzzerServerTest, APressCountsForTheJoinedTeamAtTheTimeItWasMade) {
    const auto phone = Joined(1, u"phone-one-1"_qs);
    const PhoneLink link = Link(u"phone-one-1"_qs);
    EXPECT_EQ(link.team, 1);
    EXPECT_TRUE(link.connected);

    // Pressed 40 ms before it was sent: the game's time of the press, not of its arrival.
    const qint64 before = TestClock();
    phone->Press(40);
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() == 1; }));
    const QList<QVariant> press = pressed.takeFirst();
    // The signal's arguments are the team, the game time in ms and the phone's id, in that order.
    EXPECT_EQ(press.at(0).value<int16_t>(), 1);
    // Within half the shortest round trip, the most an exchange of stamps can be off.
    const PhoneLink synced = Link(u"phone-one-1"_qs);
    // A round trip of 10 ms allows 10 / 2 + 2 = 7 ms either way; one of 1 ms would allow only 2,
    // so the floor of 3 applies.
    EXPECT_NEAR(static_cast<double>(press.at(1).toLongLong()), before - 40,
                std::max(3, synced.roundTripMs / 2 + 2));
    EXPECT_EQ(press.at(2).toULongLong(), link.id);
}

TEST_F(BuzzerServerTest, APhoneCannotClaimAPressFromLongBefore) {
    const auto phone = Joined(0, u"phone-claim"_qs);
    const qint64 before = TestClock();
    // A claim of ten seconds ago. The press still counts, but its time is held to the cap.
    phone->Press(10'000);
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() == 1; }));
    const qint64 at = pressed.takeFirst().at(1).toLongLong();
    // The bound is taken from a clock reading made before the send, with 5 ms of slack for the
    // clock conversion.
    EXPECT_GE(at, before - CollectionCapMs - 5);
    EXPECT_LE(at, TestClock());
}

TEST_F(BuzzerServerTest, APressForAnotherTeamOrBeforeJoiningIsRefused) {
    const auto joined = Joined(0, u"phone-team-a"_qs);
    // Written out as raw JSON so that it can name team 2 on a phone that joined team 0.
    joined->Send(uR"({"t":"press","c":1000,"team":2})"_qs);
    EXPECT_TRUE(joined->WaitForClose());

    PhoneClient stranger;
    ASSERT_TRUE(stranger.Open(Url()));
    stranger.Press();
    // The right code opens the connection, but a press before any join still ends it.
    EXPECT_TRUE(stranger.WaitForClose());
    // Checked only after both connections have closed, when a press let through would already have
    // been reported.
    EXPECT_EQ(pressed.count(), 0);
}

TEST_F(BuzzerServerTest, ChangingTeamMovesThePhone) {
    const auto phone = Joined(0, u"phone-mover"_qs);
    // The same key on the same connection: a move to team 3, not a second phone.
    ASSERT_TRUE(phone->Join(3, u"phone-mover"_qs));
    EXPECT_EQ(Link(u"phone-mover"_qs).team, 3);
    phone->Press();
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() == 1; }));
    EXPECT_EQ(pressed.takeFirst().at(0).value<int16_t>(), 3);
    // But one connection is one phone: it cannot join as another.
    phone->Send(uR"({"t":"join","team":2,"phone":"phone-other"})"_qs);
    EXPECT_TRUE(phone->WaitForClose());
    // The refused key left no entry, and the phone that was closed is still listed under its own.
    EXPECT_EQ(server.Phones().size(), 1u);
}

TEST_F(BuzzerServerTest, AWebSocketWithoutTheJoinCodeIsNeverOpened) {
    // No code, a wrong code, the right code without the socket's path, and the right code with one
    // letter too many.
    for (const QString& path : {u"/ws"_qs, u"/wrongcode/ws"_qs, u"/"_qs + server.JoinCode(),
                                u"/"_qs + server.JoinCode() + u"x/ws"_qs}) {
        PhoneClient phone;
        EXPECT_FALSE(phone.Open(u"ws://127.0.0.1:%1%2"_qs.arg(server.Port()).arg(path)))
            << path.toStdString();
        EXPECT_TRUE(phone.received.empty()) << path.toStdString();
    }
}

TEST_F(BuzzerServerTest, ReconnectingReturnsToTheSamePhone) {
    QSignalSpy changed(&server, &BuzzerServer::PhonesChanged);
    auto phone = Joined(2, u"phone-sleepy"_qs);
    const quint64 id = Link(u"phone-sleepy"_qs).id;
    // abort() drops the connection without the WebSocket closing handshake, so the server only
    // sees it vanish.
    phone->socket.abort();  // the Wi-Fi is lost
    ASSERT_TRUE(WaitUntil([&] { return !Link(u"phone-sleepy"_qs).connected; }));
    EXPECT_EQ(Link(u"phone-sleepy"_qs).team, 2);
    // A phone that is away keeps its team but no longer holds up the collection window.
    EXPECT_EQ(server.CollectionWindowMs(), 0);

    const auto back = Joined(2, u"phone-sleepy"_qs);
    ASSERT_EQ(server.Phones().size(), 1u);
    EXPECT_EQ(server.Phones().front().id, id);
    EXPECT_TRUE(server.Phones().front().connected);
    back->Press();
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() == 1; }));
    EXPECT_EQ(pressed.takeFirst().at(2).toULongLong(), id);
    // At least the join, the loss and the return. More may come, as new figures are announced too.
    EXPECT_GE(changed.count(), 3);
}

TEST_F(BuzzerServerTest, TheSamePageOnANewConnectionReplacesTheOld) {
    const auto first = Joined(1, u"phone-twice"_qs);
    const auto second = Joined(1, u"phone-twice"_qs);
    // The server closes the older connection itself; the newer one keeps the phone's single entry.
    EXPECT_TRUE(first->WaitForClose());
    ASSERT_EQ(server.Phones().size(), 1u);
    EXPECT_TRUE(server.Phones().front().connected);
}

TEST_F(BuzzerServerTest, ARemovedPhoneStaysOut) {
    const auto phone = Joined(3, u"phone-removed"_qs);
    server.Remove(Link(u"phone-removed"_qs).id);
    EXPECT_TRUE(phone->WaitForClose());
    // The phone is told why before the connection closes, and told once.
    EXPECT_EQ(phone->Count(u"removed"_qs), 1);
    EXPECT_TRUE(server.Phones().empty());

    PhoneClient again;
    ASSERT_TRUE(again.Open(Url()));
    again.Send(uR"({"t":"join","team":3,"phone":"phone-removed"})"_qs);
    // The code still opens the connection; it is the join with the removed key that is turned
    // down.
    EXPECT_TRUE(again.WaitForClose());
    EXPECT_EQ(again.Count(u"removed"_qs), 1);
    EXPECT_EQ(again.Count(u"joined"_qs), 0);
    EXPECT_TRUE(server.Phones().empty());

    // A new start is a new game: the code is new, and the phone may join again.
    const QString oldCode = server.JoinCode();
    ASSERT_TRUE(server.Start(0));
    EXPECT_NE(server.JoinCode(), oldCode);
    const auto later = Joined(3, u"phone-removed"_qs);
    EXPECT_EQ(server.Phones().size(), 1u);
}

TEST_F(BuzzerServerTest, TheTeamsStateGoesToItsOwnPhones) {
    const auto a = Joined(0, u"phone-team-a"_qs);
    const auto b = Joined(1, u"phone-team-b"_qs);
    server.SetTeamNames({u"赤組"_qs, u"白組"_qs, u"C"_qs, u"D"_qs});
    std::array<TeamOnPhone, TeamCount> shown{};
    // Only teams 0 and 1 are filled in; the other entries keep their default values. The 66 given
    // to team 1 is what its phone must receive as lateMs.
    shown[0] = {PhoneState::First, 0, 0};
    shown[1] = {PhoneState::Late, 0, 66};
    server.ShowTeams(shown);
    // Only the states are awaited. The names were set first and travel on the same connections, so
    // they are expected to be there by then.
    ASSERT_TRUE(WaitUntil([&] {
        return a->Last(u"state"_qs).value(u"state"_qs) == u"first"_qs &&
               b->Last(u"state"_qs).value(u"state"_qs) == u"late"_qs;
    }));
    EXPECT_EQ(b->Last(u"state"_qs).value(u"lateMs"_qs).toInt(), 66);
    EXPECT_EQ(a->Last(u"teams"_qs).value(u"names"_qs).toArray().at(1).toString(), u"白組"_qs);
    // A phone that joins later is told its team's state at once.
    const auto late = Joined(1, u"phone-team-b2"_qs);
    // No further wait: Joined() has already sat through a clock exchange, and the state must have
    // come before that.
    EXPECT_EQ(late->Last(u"state"_qs).value(u"state"_qs), u"late"_qs);
    EXPECT_EQ(late->Last(u"teams"_qs).value(u"names"_qs).toArray().at(0).toString(), u"赤組"_qs);
}

TEST_F(BuzzerServerTest, TheCollectionWindowAllowsForTheSlowestPhoneUpToTheCap) {
    EXPECT_EQ(server.CollectionWindowMs(), 0);
    const auto fast = Joined(0, u"phone-fast"_qs);
    // Even a phone on the loopback address is given the full margin; the 25 ms below are room for
    // a busy machine.
    EXPECT_GE(server.CollectionWindowMs(), CollectionMarginMs);
    EXPECT_LT(server.CollectionWindowMs(), CollectionMarginMs + 25);

    const auto slow = Joined(1, u"phone-slow"_qs, 60);
    // Half its round trip of 60 ms and more, not the whole of it.
    EXPECT_GE(server.CollectionWindowMs(), 30 + CollectionMarginMs);
    EXPECT_LT(server.CollectionWindowMs(), 55 + CollectionMarginMs);
    EXPECT_GE(Link(u"phone-slow"_qs).oneWayMs, 30);
    EXPECT_LT(Link(u"phone-slow"_qs).oneWayMs, 55);

    // Half of 900 ms is 450 ms before the margin is added, and the window must stop exactly at the
    // cap.
    const auto crawling = Joined(2, u"phone-crawling"_qs, 900);
    EXPECT_EQ(server.CollectionWindowMs(), CollectionCapMs);
}

TEST_F(BuzzerServerTest, TheListenersHearOfTheLinksFigures) {
    std::vector<std::vector<PhoneLink>> told;
    // Connected before the phone joins, so the first list kept is the one announced at the join.
    QObject::connect(&server, &BuzzerServer::PhonesChanged,
                     [&] { told.push_back(server.Phones()); });
    const auto slow = Joined(1, u"phone-told"_qs, 60);
    ASSERT_TRUE(WaitUntil([&] {
        return !told.empty() && told.back().size() == 1 && told.back().front().roundTripMs >= 60;
    }));
    EXPECT_TRUE(told.front().front().connected);
    // The join is announced before any exchange is made. Listeners therefore need a second
    // announcement to learn the figures, which is what the wait above looks for.
    EXPECT_EQ(told.front().front().roundTripMs, -1);
}

TEST_F(BuzzerServerTest, AnAnswerToNoSyncIsNotTakenAsOne) {
    PhoneClient phone;
    // With its own answers switched off, only the forged one could give this phone a round trip.
    phone.answerSyncs = false;
    ASSERT_TRUE(phone.Open(Url()));
    ASSERT_TRUE(phone.Join(0, u"phone-forger"_qs));
    // Echoing a time the server never sent would make the round trip look short.
    phone.Send(uR"({"t":"sync","s":%1,"c":5})"_qs.arg(TestClock() + 1));
    // Nothing signals that a message was ignored, so the test gives it time to be read and taken
    // wrongly.
    QTest::qWait(300);
    EXPECT_EQ(server.Phones().front().roundTripMs, -1);
}

TEST_F(BuzzerServerTest, StopClosesEveryConnectionAndListensNoMore) {
    const auto phone = Joined(0, u"phone-stopped"_qs);
    // Read before Stop(), so the probe tries the very port that was being served.
    const quint16 port = server.Port();
    server.Stop();
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(phone->WaitForClose());
    EXPECT_TRUE(server.Phones().empty());
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(probe.waitForConnected(2000));
    // Refused and not timed out: nothing listens on the port any more.
    EXPECT_EQ(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

TEST(BuzzerServerPorts, ATakenPortGivesTheNextFreeOne) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
    BuzzerServer server(TestClock);
    ASSERT_TRUE(server.Start(taken.serverPort()));
    EXPECT_GT(server.Port(), taken.serverPort());
    // The server tries the port asked for and then up to twenty after it: from 40000, that is as
    // far as 40020.
    EXPECT_LE(server.Port(), taken.serverPort() + 20);
    // On a PC without a network the server may warn about Wi-Fi although it started, so that text
    // is accepted too.
    EXPECT_TRUE(server.Problem().isEmpty() || server.Problem().contains(u"Wi-Fi"_qs));
    EXPECT_TRUE(
        server.JoinAddress().endsWith(u":%1/%2"_qs.arg(server.Port()).arg(server.JoinCode())));
    EXPECT_GE(server.JoinCode().size(), 22);
}

TEST(BuzzerServerPorts, NoFreePortIsSaidInJapanese) {
    std::vector<std::unique_ptr<QTcpServer>> taken;
    quint16 first = 0;
    // Twenty-one ports in a row, from one the system handed out.
    for (int attempt = 0; attempt < 20 && taken.size() < 21; ++attempt) {
        // A run broken by a busy port is given up whole, since the ports must follow one another
        // without a gap.
        taken.clear();
        auto start = std::make_unique<QTcpServer>();
        if (!start->listen(QHostAddress::AnyIPv4, 0)) {
            continue;
        }
        first = start->serverPort();
        taken.push_back(std::move(start));
        for (int i = 1; i < 21; ++i) {
            auto next = std::make_unique<QTcpServer>();
            // The range is checked first, because a number above 65535 would wrap round to a low
            // port when passed on.
            if (first + i > 65535 || !next->listen(QHostAddress::AnyIPv4, first + i)) {
                break;
            }
            taken.push_back(std::move(next));
        }
    }
    // The port asked for and the twenty after it, the whole range the server may try. With one
    // fewer, Start() could succeed.
    ASSERT_EQ(taken.size(), 21u);
    BuzzerServer server(TestClock);
    EXPECT_FALSE(server.Start(first));
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.Problem().contains(u"ポート"_qs)) << server.Problem().toStdString();
}

// Run by CTest alone in a network namespace of its own, where the PC has no network but the
// loopback address; anywhere else it has nothing to check.
TEST(BuzzerServerWithoutNetwork, SaysSoAndOffersTheLoopbackAddress) {
    if (qEnvironmentVariableIsEmpty("ZENTORRA_NO_NETWORK")) {
        GTEST_SKIP() << "needs a network namespace with no network";
    }
    BuzzerServer server(TestClock);
    EXPECT_TRUE(server.Problem().isEmpty());  // nothing is wrong while it is off
    // A fixed port is no risk here, as the namespace has its ports to itself.
    ASSERT_TRUE(server.Start(8040));
    // Start() succeeds and Problem() still has something to say: a text there does not by itself
    // mean that the server is off.
    EXPECT_EQ(server.Problem(),
              u"この PC は Wi-Fi などのネットワークにつながっていません。スマホと同じ Wi-Fi に"
              u"つないでください。"_qs);
    EXPECT_EQ(server.JoinAddresses(),
              QStringList{u"http://127.0.0.1:%1/%2"_qs.arg(server.Port()).arg(server.JoinCode())});
}

}  // namespace
}  // namespace zentorra::phones
