// What a phone may send, and that past it only its own connection is closed and nothing
// reaches the game; and many phones at once.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PhoneClient.h"
#include "phones/BuzzerServer.h"
#include "phones/Limits.h"

namespace zentorra::phones {
namespace {

using testing::PhoneClient;
using testing::RawExchange;
using testing::TestClock;
using testing::WaitUntil;

class PhoneLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        ASSERT_TRUE(bystander.Open(Url()));
        ASSERT_TRUE(bystander.Join(0, u"bystander"_qs));
    }
    QString Url() const { return testing::WebSocketUrl(server, server.JoinCode()); }
    // After one phone broke a limit: the bystander still presses, and only its press arrived.
    void ExpectOnlyTheBystanderHeard() {
        bystander.Press();
        ASSERT_TRUE(WaitUntil([&] { return pressed.count() >= 1; }));
        QTest::qWait(50);
        ASSERT_EQ(pressed.count(), 1);
        EXPECT_EQ(pressed.front().at(0).value<int16_t>(), 0);
        EXPECT_FALSE(bystander.closed);
    }

    BuzzerServer server{TestClock};
    QSignalSpy pressed{&server, &BuzzerServer::Pressed};
    PhoneClient bystander;
};

TEST_F(PhoneLimitsTest, AMessageInFragmentsIsTakenWithinTheSizeAndRefusedPastIt) {
    PhoneClient small;
    small.socket.setOutgoingFrameSize(7);
    ASSERT_TRUE(small.Open(Url()));
    ASSERT_TRUE(small.Join(1, u"phone-fragments"_qs));
    small.Press();
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() == 1; }));
    pressed.clear();

    PhoneClient big;
    big.socket.setOutgoingFrameSize(64);
    ASSERT_TRUE(big.Open(Url()));
    ASSERT_TRUE(big.Join(2, u"phone-many-fragments"_qs));
    big.Send(uR"({"t":"press","c":1})"_qs + QString(4 * limits::MessageBytes, u' '));
    EXPECT_TRUE(big.WaitForClose());
    ExpectOnlyTheBystanderHeard();
}

TEST_F(PhoneLimitsTest, AFloodOverTheRateClosesItsConnection) {
    PhoneClient phone;
    ASSERT_TRUE(phone.Open(Url()));
    ASSERT_TRUE(phone.Join(1, u"phone-flood"_qs));
    for (int i = 0; i < 1000; ++i) {
        phone.Press();
    }
    EXPECT_TRUE(phone.WaitForClose());
    // What came within the rate arrived; nothing after it.
    EXPECT_LE(pressed.count(), limits::MessagesPerSecond);
    pressed.clear();
    ExpectOnlyTheBystanderHeard();
}

// What one joined phone sends that breaks a limit: its own connection is closed, soon, and the
// other phones go on.
struct Breach {
    const char* name;
    std::function<void(PhoneClient&)> send;
};

class PhoneBreaches : public PhoneLimitsTest, public ::testing::WithParamInterface<Breach> {};

TEST_P(PhoneBreaches, CloseOnlyTheirOwnConnection) {
    PhoneClient phone;
    ASSERT_TRUE(phone.Open(Url()));
    ASSERT_TRUE(phone.Join(1, QString::fromLatin1(GetParam().name)));
    GetParam().send(phone);
    EXPECT_TRUE(phone.WaitForClose(limits::IdleMs / 2));
    ExpectOnlyTheBystanderHeard();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PhoneBreaches,
    ::testing::Values(
        // A press padded past the size of a message.
        Breach{"AFrameOverTheSize",
               [](PhoneClient& phone) {
                   phone.Send(uR"({"t":"press","c":1})"_qs + QString(limits::MessageBytes, u' '));
               }},
        Breach{
            "ABinaryFrame",
            [](PhoneClient& phone) { phone.socket.sendBinaryMessage(R"({"t":"press","c":1})"); }},
        Breach{"AMalformedMessage",
               [](PhoneClient& phone) { phone.Send(uR"({"t":"press","c":NaN})"_qs); }},
        // Pings are answered by the WebSocket itself and make no message: counted as messages,
        // they would never close the connection, and the game would spend its time on them
        // until the connection fell idle.
        Breach{"AFloodOfFramesThatAreNoMessages",
               [](PhoneClient& phone) {
                   for (int i = 0; i < 2000; ++i) {
                       phone.socket.ping(QByteArray(100, 'p'));
                   }
               }}),
    [](const ::testing::TestParamInfo<Breach>& breach) { return std::string(breach.param.name); });

TEST_F(PhoneLimitsTest, AQuietConnectionIsClosedWhenIdle) {
    PhoneClient quiet;
    quiet.answerSyncs = false;
    ASSERT_TRUE(quiet.Open(Url()));
    ASSERT_TRUE(quiet.Join(1, u"phone-quiet"_qs));
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(quiet.WaitForClose(limits::IdleMs + 3000));
    EXPECT_GE(took.elapsed(), limits::IdleMs * 9 / 10);
    // A phone that answers none is not sent sync after sync to answer all at once on waking.
    EXPECT_LE(quiet.Count(u"sync"_qs), 4);
    // The bystander answered its syncs all along and is still there.
    EXPECT_FALSE(bystander.closed);
}

// Opens the phones fifty at a time (more at once would pass the limit of unfinished heads).
bool OpenAll(std::vector<std::unique_ptr<PhoneClient>>& phones, const QString& url) {
    for (size_t first = 0; first < phones.size(); first += 50) {
        const size_t end = std::min(phones.size(), first + 50);
        for (size_t i = first; i < end; ++i) {
            phones[i]->socket.open(QUrl(url));
        }
        if (!WaitUntil([&] {
                return std::all_of(phones.begin() + static_cast<std::ptrdiff_t>(first),
                                   phones.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](const auto& p) {
                                       return p->socket.state() == QAbstractSocket::ConnectedState;
                                   });
            })) {
            return false;
        }
    }
    return true;
}

TEST_F(PhoneLimitsTest, ConnectionsPastTheLimitAreClosedAndThoseEndedLeaveRoom) {
    // The bystander holds one place already.
    std::vector<std::unique_ptr<PhoneClient>> open(limits::Connections - 1);
    for (auto& phone : open) {
        phone = std::make_unique<PhoneClient>();
    }
    ASSERT_TRUE(OpenAll(open, Url()));
    PhoneClient oneTooMany;
    EXPECT_FALSE(oneTooMany.Open(Url()));
    // Page requests count too.
    EXPECT_TRUE(RawExchange(server.Port(), "GET / HTTP/1.1\r\n\r\n").bytes.isEmpty());

    // Phones come and go over a game: many more than the limit in all, never too many at once.
    for (int round = 0; round < 3; ++round) {
        for (auto& phone : open) {
            phone = std::make_unique<PhoneClient>();
        }
        QTest::qWait(300);  // the server sees the old ones go
        ASSERT_TRUE(OpenAll(open, Url())) << "round " << round;
    }
    EXPECT_FALSE(bystander.closed);
}

TEST_F(PhoneLimitsTest, RequestsAndFailedHandshakesLeaveNoPlaceTaken) {
    // Page requests, refused requests and requests for the WebSocket path that are no
    // WebSocket handshake, many more than the limit in all: each is closed, and frees its place.
    const QByteArray code = server.JoinCode().toUtf8();
    const QByteArray requests[] = {
        "GET /" + code + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "GET /" + code + "/ws HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
    };
    for (int i = 0; i < limits::Connections + 20; ++i) {
        for (const QByteArray& request : requests) {
            ASSERT_TRUE(RawExchange(server.Port(), request).closedByServer) << i;
        }
    }
    PhoneClient phone;
    EXPECT_TRUE(WaitUntil([&] { return phone.Open(Url()); }));
}

TEST(StoppedByAListener, WhileIdlePhonesAreDropped) {
    // The game may turn the phones off from whatever it hears of them: here, as the first of
    // two quiet phones is dropped for being idle.
    BuzzerServer server(TestClock);
    ASSERT_TRUE(server.Start(0));
    std::vector<std::unique_ptr<PhoneClient>> quiet;
    for (int i = 0; i < 2; ++i) {
        quiet.push_back(std::make_unique<PhoneClient>());
        quiet.back()->answerSyncs = false;
        ASSERT_TRUE(quiet.back()->Open(testing::WebSocketUrl(server, server.JoinCode())));
        ASSERT_TRUE(quiet.back()->Join(i, u"quiet-phone-%1"_qs.arg(i)));
    }
    QObject::connect(&server, &BuzzerServer::PhonesChanged, &server, [&server] {
        const auto phones = server.Phones();
        if (std::any_of(phones.begin(), phones.end(),
                        [](const PhoneLink& p) { return !p.connected; })) {
            server.Stop();
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return !server.IsListening(); }, limits::IdleMs + 3000));
    EXPECT_TRUE(WaitUntil([&] { return quiet[0]->closed && quiet[1]->closed; }));
}

TEST(ManyPhones, PressesStormingInFromAHundredPhonesAreEachHeardOnce) {
    BuzzerServer server(TestClock);
    ASSERT_TRUE(server.Start(0));
    QSignalSpy pressed(&server, &BuzzerServer::Pressed);
    std::vector<std::unique_ptr<PhoneClient>> phones;
    for (int i = 0; i < 100; ++i) {
        phones.push_back(std::make_unique<PhoneClient>());
        phones.back()->socket.open(QUrl(testing::WebSocketUrl(server, server.JoinCode())));
    }
    ASSERT_TRUE(WaitUntil([&] {
        return std::all_of(phones.begin(), phones.end(), [](const auto& p) {
            return p->socket.state() == QAbstractSocket::ConnectedState;
        });
    }));
    // They join while the first ones already press.
    constexpr int Rounds = 5;
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < 100; ++i) {
            if (round == 0) {
                phones[static_cast<size_t>(i)]->Send(
                    uR"({"t":"join","team":%1,"phone":"storm-phone-%2"})"_qs.arg(i % TeamCount)
                        .arg(i));
            } else {
                phones[static_cast<size_t>(i)]->Press();
            }
        }
        QTest::qWait(20);
    }
    ASSERT_TRUE(WaitUntil([&] { return pressed.count() >= (Rounds - 1) * 100; }, 10'000));
    QTest::qWait(100);
    EXPECT_EQ(pressed.count(), (Rounds - 1) * 100);

    const std::vector<PhoneLink> links = server.Phones();
    ASSERT_EQ(links.size(), 100u);
    std::map<quint64, int16_t> teamOf;
    for (const PhoneLink& link : links) {
        teamOf[link.id] = link.team;
    }
    std::map<quint64, int> pressesOf;
    for (const QList<QVariant>& press : pressed) {
        const quint64 phone = press.at(2).toULongLong();
        ++pressesOf[phone];
        EXPECT_EQ(press.at(0).value<int16_t>(), teamOf.at(phone));
    }
    ASSERT_EQ(pressesOf.size(), 100u);
    for (const auto& [phone, count] : pressesOf) {
        EXPECT_EQ(count, Rounds - 1) << phone;
    }
    EXPECT_TRUE(
        std::none_of(phones.begin(), phones.end(), [](const auto& p) { return p->closed; }));
}

}  // namespace
}  // namespace zentorra::phones
