// What the buzzer server answers over plain HTTP: the page with the join code and its security
// headers, a Japanese refusal without it, and nothing at all to a request it will not read.
#include <QColor>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "PhoneClient.h"
#include "look/Colors.h"
#include "phones/BuzzerServer.h"
#include "phones/Limits.h"

namespace zentorra::phones {
namespace {

using testing::RawAnswer;
using testing::RawExchange;
using testing::TestClock;

// Writes HTTP requests by hand on a plain TCP connection and checks exactly what comes back.
// RawExchange gathers the bytes, Parse splits them into a Response, and Get joins the two for
// tests that expect an answer. Tests of malformed, unfinished or too many heads look at the raw
// bytes instead, because there the right result is silence and a closed connection.
struct Response {
    int status = 0;
    // A header sent twice keeps only its last value.
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

Response Parse(const QByteArray& bytes) {
    Response response;
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    // Without the blank line that ends the head, the status stays 0, so an empty or broken answer
    // fails any check for a real status.
    if (end < 0) {
        return response;
    }
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    // "HTTP/1.1 200 OK" gives 200. A line with no second word gives 0, as value() then returns an
    // empty string.
    response.status = lines.front().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon divides name from value, so a policy that contains "data:" stays
        // whole. Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // takes off.
        const qsizetype colon = lines[i].indexOf(':');
        response.headers[lines[i].left(colon).trimmed().toLower()] =
            lines[i].mid(colon + 1).trimmed();
    }
    // The 4 is the length of the two line ends that close the head.
    response.body = bytes.mid(end + 4);
    return response;
}

class PageTest : public ::testing::Test {
  protected:
    // Every test, and every case of a parameterised one, starts its own server and so has its own
    // join code.
    void SetUp() override { ASSERT_TRUE(server.Start(0)); }
    Response Get(const QString& path) {
        return Parse(RawExchange(server.Port(),
                                 "GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                         .bytes);
    }
    QString Code() const { return server.JoinCode(); }

    BuzzerServer server{TestClock};
};

// Shared by the page, its files and the refusals. The policy is compared as a whole, so one more
// permitted source, or even another order, fails here.
void ExpectSecurityHeaders(const Response& response) {
    EXPECT_EQ(response.headers.value("content-security-policy"),
              "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
              "img-src 'self' data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    EXPECT_EQ(response.headers.value("x-content-type-options"), "nosniff");
    EXPECT_EQ(response.headers.value("referrer-policy"), "no-referrer");
    EXPECT_EQ(response.headers.value("cache-control"), "no-store");
}

TEST_F(PageTest, ThePageAndItsFilesComeWithTheJoinCode) {
    const Response page = Get(u"/"_qs + Code());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.headers.value("content-type").startsWith("text/html"));
    ExpectSecurityHeaders(page);
    const QString html = QString::fromUtf8(page.body);
    // The page must name its files with the code in their paths, since the same files without it
    // are refused.
    EXPECT_TRUE(html.contains(u"src=\"/%1/page.js\""_qs.arg(Code())));
    EXPECT_TRUE(html.contains(u"href=\"/%1/page.css\""_qs.arg(Code())));
    EXPECT_TRUE(html.contains(u"チームを選んでください"_qs));
    // Nothing from anywhere else: no address with a host in the page.
    EXPECT_FALSE(html.contains(u"//"_qs)) << html.toStdString();

    // Types are compared by their beginning, which leaves room for a charset after them.
    for (const auto& [file, type] :
         {std::pair{"page.js", "text/javascript"}, std::pair{"page.css", "text/css"}}) {
        const Response asset = Get(u"/%1/%2"_qs.arg(Code(), QString::fromLatin1(file)));
        EXPECT_EQ(asset.status, 200) << file;
        EXPECT_TRUE(asset.headers.value("content-type").startsWith(type)) << file;
        // Enough to tell a real file from an empty or missing one.
        EXPECT_GT(asset.body.size(), 100) << file;
        ExpectSecurityHeaders(asset);
    }
}

TEST_F(PageTest, WithoutTheJoinCodeComesAPlainJapaneseRefusal) {
    // Besides paths with no code at all, these try the first ten letters of it, one letter too
    // many, the refusal page by name, a climb through "..", and the code in the wrong place.
    for (const QString& path :
         {u"/"_qs, u"/favicon.ico"_qs, u"/page.js"_qs, u"/"_qs + Code().left(10),
          u"/"_qs + Code() + u"x"_qs, u"/"_qs + Code() + u"/refused.html"_qs,
          u"/"_qs + Code() + u"/../"_qs + Code() + u"/page.js"_qs, u"/x/"_qs + Code()}) {
        const Response refused = Get(path);
        EXPECT_EQ(refused.status, 403) << path.toStdString();
        ExpectSecurityHeaders(refused);
        const QString text = QString::fromUtf8(refused.body);
        EXPECT_TRUE(text.contains(u"このページは開けません。"_qs)) << path.toStdString();
        // A refusal that quoted the code would hand it to someone who came without it.
        EXPECT_FALSE(text.contains(Code())) << path.toStdString();
    }
}

TEST_F(PageTest, TheButtonsAreTheBoardsTeamColours) {
    const QString css = QString::fromUtf8(Get(u"/%1/page.css"_qs.arg(Code())).body);
    for (int team = 0; team < TeamCount; ++team) {
        // Looks for lines such as "--team0: #12ab34" and takes the colour; a team missing from the
        // style sheet stops the test.
        const QRegularExpressionMatch match =
            QRegularExpression(u"--team%1:\\s*(#[0-9a-fA-F]{6})"_qs.arg(team)).match(css);
        ASSERT_TRUE(match.hasMatch()) << team;
        // Compared as colours and not as text, so upper or lower case in the hex digits makes no
        // difference.
        EXPECT_EQ(QColor(match.captured(1)), screens::TeamColor(team)) << team;
    }
}

struct RefusedRequest {
    const char* name;
    QByteArray bytes;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one PageTest already has.
class RequestNotRead : public PageTest, public ::testing::WithParamInterface<RefusedRequest> {};

// Each of these is closed without a word, at once, and the server goes on serving.
TEST_P(RequestNotRead, IsClosedUnanswered) {
    QElapsedTimer took;
    took.start();
    const RawAnswer answer = RawExchange(server.Port(), GetParam().bytes);
    EXPECT_TRUE(answer.closedByServer);
    EXPECT_TRUE(answer.bytes.isEmpty()) << answer.bytes.toStdString();
    // The refusal must come from reading the request, not from a long wait for more of it.
    EXPECT_LT(took.elapsed(), 1000);
    // Asked of the same server, to show that the bad request did not stop it.
    EXPECT_EQ(Get(u"/"_qs + Code()).status, 200);
}

// The padding alone is as long as the limit, so the request line and header name around it push
// the head over.
QByteArray LongHead() {
    return "GET / HTTP/1.1\r\nX-Padding: " + QByteArray(limits::HeadBytes, 'a') + "\r\n\r\n";
}

// The names become part of the test names, where only letters, digits and underscores are allowed.
// The case with a body announces far more than the four bytes it sends, so it must be judged by
// its head; the upgrade is well formed but asks for a path without the code.
INSTANTIATE_TEST_SUITE_P(
    Page, RequestNotRead,
    ::testing::Values(
        RefusedRequest{"garbage", "\x16\x03\x01\x02\x01 hello\r\n\r\n"},
        RefusedRequest{"no_version", "GET /\r\n\r\n"},
        RefusedRequest{"not_http", "GET / SPDY/3\r\n\r\n"},
        RefusedRequest{"no_path", "GET * HTTP/1.1\r\n\r\n"},
        RefusedRequest{"too_long_head", LongHead()},
        RefusedRequest{"with_a_body", "POST / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\nxxxx"},
        RefusedRequest{"chunked", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"},
        RefusedRequest{"upgrade_elsewhere",
                       "GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n\r\n"}),
    [](const ::testing::TestParamInfo<RefusedRequest>& param) { return param.param.name; });

TEST_F(PageTest, AHeadNeverFinishedIsClosedInTime) {
    QElapsedTimer took;
    took.start();
    // The path carries the right code and only the closing blank line is missing, so nothing but
    // the time limit can end this. The client waits three seconds longer than that limit.
    const RawAnswer answer =
        RawExchange(server.Port(), "GET /" + Code().toUtf8() + " HTTP/1.1\r\nHost: x\r\n",
                    limits::HeadMs + 3000);
    EXPECT_TRUE(answer.closedByServer);
    EXPECT_TRUE(answer.bytes.isEmpty());
    // Nine tenths of the limit, as a timer may fire a little early.
    EXPECT_GE(took.elapsed(), limits::HeadMs * 9 / 10);
}

TEST_F(PageTest, SlowHeadsTakeNoMoreThanTheirShare) {
    // Connections that never finish their heads hold their places until their time is up, but
    // no more of them than allowed: the page is still served beside them.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    // Ten more than may wait at once, so at least ten must be turned away.
    for (int i = 0; i < limits::UnfinishedHeads + 10; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // The partial head is written once the connection stands. With the socket as the context
        // object, the call cannot outlive it.
        QObject::connect(socket.get(), &QTcpSocket::connected, socket.get(),
                         [s = socket.get()] { s->write("GET / HTTP/1.1\r\n"); });
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        slow.push_back(std::move(socket));
        // A few at a time, as the server's backlog holds only so many not yet taken.
        testing::WaitUntil(
            [&] { return slow.back()->state() != QAbstractSocket::ConnectingState; });
    }
    // Counts the sockets the server has closed; those still waiting for the rest of their head
    // stay connected.
    ASSERT_TRUE(testing::WaitUntil([&] {
        return std::count_if(slow.begin(), slow.end(), [](const auto& s) {
                   return s->state() == QAbstractSocket::UnconnectedState;
               }) >= 10;
    }));
    // The heads in waiting leave the limit full: the next one is turned away at once...
    EXPECT_FALSE(RawExchange(server.Port(), "GET / HTTP/1.1\r\n\r\n").bytes.size() > 0);
    // Destroying the sockets closes their connections and frees the places they held. The server
    // learns of that only a little later, so the page is asked for repeatedly below.
    slow.clear();
    // ...and once they are gone, it is served again.
    ASSERT_TRUE(testing::WaitUntil([&] { return Get(u"/"_qs + Code()).status == 200; }));
}

}  // namespace
}  // namespace zentorra::phones
