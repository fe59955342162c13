// The Qt line socket through a SOCKS 4/4A proxy, and the ident listener,
// over real loopback sockets: a small proxy written here relays to a real
// ngircd, and a plain TCP client asks the ident responder.
#include "app/platform/qt_irc_platform.h"
#include "app/platform/qt_line_socket.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/irc_event_log.h"
#include "support/ngircd_server.h"
#include "support/wait_until.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vantalo {
namespace {

using test::IrcEventLog;
using test::NgircdServer;
using test::WaitUntil;

// A SOCKS 4/4A proxy on 127.0.0.1. It records each request as it came,
// answers with its reply code, and when it grants one relays both ways to
// 127.0.0.1 at the requested port (whatever name a 4A request gives).
class Socks4Proxy {
public:
    // The fields of one request as read from the wire. The -1 defaults cannot come from a byte, so
    // they mark a field that was never filled.
    struct Request {
        int version = -1;
        int command = -1;
        quint16 port = 0;
        quint32 address = 0;
        QByteArray userId;
        QByteArray host; // 4A only
    };

    // hangUp: a refusing proxy closes at once (else it stays open to show
    // what the client sends next).
    explicit Socks4Proxy(char reply, bool hangUp = false) : reply_(reply), hangUp_(hangUp) {
        // One newConnection signal may stand for several waiting clients, so the loop takes them
        // until none is left.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) Accept(client);
        });
    }

    // Port 0 lets the system choose, so Port() is meaningful only after this has succeeded.
    bool Listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 Port() const { return server_.serverPort(); }

    std::vector<Request> requests;
    QByteArray sentAfterRefusal; // what clients sent after a refused request

private:
    // The request, once its bytes are all there.
    static bool Parse(const QByteArray& bytes, Request& r, qsizetype& used) {
        // Eight fixed bytes plus at least the zero that ends the user id.
        if (bytes.size() < 9) return false;
        r.version = static_cast<unsigned char>(bytes[0]);
        r.command = static_cast<unsigned char>(bytes[1]);
        // Port and address are big-endian at offsets 2 and 4, after one byte each for version and
        // command.
        r.port = qFromBigEndian<quint16>(bytes.constData() + 2);
        r.address = qFromBigEndian<quint32>(bytes.constData() + 4);
        // The search starts at 8 because the port and address before it may contain zero bytes.
        const qsizetype userEnd = bytes.indexOf('\0', 8);
        if (userEnd < 0) return false;
        r.userId = bytes.mid(8, userEnd - 8);
        used = userEnd + 1;
        if (r.address == 0 || r.address > 255) return true;
        const qsizetype hostEnd = bytes.indexOf('\0', used);
        if (hostEnd < 0) return false;
        r.host = bytes.mid(used, hostEnd - used);
        // Tells the caller where relayed data begins. With "player1" a plain request takes 8 + 7 +
        // 1 = 16 bytes; "localhost" and its zero bring a 4A request to 26.
        used = hostEnd + 1;
        return true;
    }

    void Accept(QTcpSocket* client) {
        // The sockets belong to the server member, so they go with the proxy that their handlers
        // refer to.
        client->setParent(&server_);
        // The handlers run long after Accept has returned, so the state they share for this
        // connection lives on the heap.
        auto pending = std::make_shared<QByteArray>();
        auto upstream = std::make_shared<QPointer<QTcpSocket>>();
        auto answered = std::make_shared<bool>(false);
        QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
            *pending += client->readAll();
            // After the answer, incoming bytes are either recorded as sent after a refusal,
            // relayed upstream, or kept in pending until the upstream connection stands.
            if (*answered) {
                if (reply_ != 0x5A) sentAfterRefusal += *pending;
                else if (*upstream && (*upstream)->state() == QAbstractSocket::ConnectedState)
                    (*upstream)->write(*pending);
                else return; // held until the upstream connection is there
                pending->clear();
                return;
            }
            Request r;
            qsizetype used = 0;
            // An incomplete request stays in pending, and the next readyRead parses it again from
            // the start.
            if (!Parse(*pending, r, used)) return;
            // Whatever the client sent behind the request stays in pending and belongs to the
            // server, not to the proxy.
            pending->remove(0, used);
            requests.push_back(r);
            *answered = true;
            // A SOCKS 4 reply is eight bytes with the code in the second; the rest stay zero.
            QByteArray answer(8, '\0');
            answer[1] = reply_;
            if (reply_ != 0x5A) {
                client->write(answer);
                // disconnectFromHost sends what is still buffered first, so the refusal reaches
                // the client before the close.
                if (hangUp_) client->disconnectFromHost();
                return;
            }
            // A child of the client socket, so it goes with it; the QPointer then turns null and
            // the relay branch no longer writes to it.
            auto* up = new QTcpSocket(client);
            *upstream = up;
            // The grant is sent only once the upstream connection stands, so a client is not told
            // yes for a server that cannot be reached. Bytes held until then follow at once.
            QObject::connect(up, &QTcpSocket::connected, client, [=] {
                client->write(answer);
                if (!pending->isEmpty()) up->write(*pending);
                pending->clear();
            });
            QObject::connect(up, &QTcpSocket::readyRead, client,
                             [=] { client->write(up->readAll()); });
            // A close on either side is passed to the other; without this the engine would not
            // notice the server hanging up after QUIT.
            QObject::connect(up, &QTcpSocket::disconnected, client,
                             [=] { client->disconnectFromHost(); });
            QObject::connect(client, &QTcpSocket::disconnected, up,
                             [=] { up->disconnectFromHost(); });
            up->connectToHost(QHostAddress(QHostAddress::LocalHost), r.port);
        });
    }

    QTcpServer server_;
    char reply_;
    bool hangUp_;
};

quint32 Ipv4(const char* dotted) { return QHostAddress(QString(dotted)).toIPv4Address(); }

// An engine set to use the given proxy, together with the log of its events.
struct Client {
    TRizizu irc{QtIrcPlatform(), 7};
    IrcEventLog log;

    Client(const NgircdServer& server, const Socks4Proxy& proxy, const char* level,
           const char* host) {
        // The program's settings go in first, so that the test's own values below are the ones
        // that stand.
        ApplyProgramEngineSettings(irc);
        irc.IrcOptions.ServerHost = host;
        irc.IrcOptions.ServerPort = std::to_string(server.port());
        irc.IrcOptions.MyNick = "Proxied";
        irc.SocksOptions.SocksLevel = level;
        irc.SocksOptions.SocksServer = "127.0.0.1";
        irc.SocksOptions.SocksPort = std::to_string(proxy.Port());
        irc.SocksOptions.SocksUserCode = "player1";
        // Attached before a test calls Connect, so that the very first event is in the log.
        log.Attach(irc);
    }
    // Turns the event loop until the line is in the log; a line logged before the call counts too.
    bool Saw(const std::string& line, int timeoutMs = 5000) {
        return WaitUntil([&] { return log.Contains(line); }, timeoutMs);
    }
};

class Socks4 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }
    NgircdServer server;
};

TEST_F(Socks4, TheEngineRegistersAndChatsThroughTheProxy) {
    struct Case {
        const char* level;
        const char* host;
        const char* address; // what the request names
        const char* hostName;
    } cases[] = {
        {"4", "127.0.0.1", "127.0.0.1", ""},
        {"4", "localhost", "127.0.0.1", ""}, // resolved here: SOCKS 4 carries an address
        {"4a", "localhost", "0.0.0.1", "localhost"}, // the proxy resolves the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.host);
        Socks4Proxy proxy(0x5A);
        ASSERT_TRUE(proxy.Listen());
        Client client(server, proxy, c.level, c.host);
        client.irc.Connect();
        ASSERT_TRUE(client.Saw("OnMOTD|End of MOTD command|1"))
            << ::testing::PrintToString(client.log.lines) << server.log().toStdString();
        // OnConnect must come after the proxy's grant and before anything the server says.
        EXPECT_EQ(client.log.lines.front(), "OnConnect");
        EXPECT_EQ(client.irc.GetCurrentServer(), "irc.vantalo.test");

        // The proxy is new for each case, so the single request recorded is this case's.
        ASSERT_EQ(proxy.requests.size(), 1u);
        const Socks4Proxy::Request& r = proxy.requests[0];
        EXPECT_EQ(r.version, 4);
        // Command 1 is CONNECT in SOCKS 4.
        EXPECT_EQ(r.command, 1);
        EXPECT_EQ(r.port, server.port());
        EXPECT_EQ(r.address, Ipv4(c.address));
        EXPECT_EQ(r.userId, "player1");
        EXPECT_EQ(r.host, c.hostName);

        // Registered: lines went both ways. A channel once more (the server
        // slows down every further command).
        if (&c == &cases[0]) {
            client.irc.Join("#proxied");
            EXPECT_TRUE(client.Saw("OnNames|End of /Names|#proxied|1"));
            // The @ is the operator mark, which the first user in a new channel gets from the
            // server.
            EXPECT_EQ(client.irc.ChannelNicks("#proxied"), "@Proxied");
        }
        client.irc.Quit("done");
        EXPECT_TRUE(client.Saw("OnDisconnect"));
    }
}

TEST_F(Socks4, ARefusalIsAnErrorAndNothingIsSent) {
    struct Case {
        const char* level;
        bool hangUp;
    } cases[] = {{"4", false}, {"4A", false}, {"4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.hangUp ? " closed" : " left open"));
        Socks4Proxy proxy(0x5B, c.hangUp);
        ASSERT_TRUE(proxy.Listen());
        Client client(server, proxy, c.level, "127.0.0.1");
        client.irc.Connect();
        // Where the proxy leaves the connection open, this event can only come from the client
        // hanging up on the reply code.
        ASSERT_TRUE(client.Saw("OnDisconnect"));
        // Leaves time for a late event or stray bytes, which the exact comparisons below would
        // then catch.
        test::Spin(200);
        // The whole log is compared, so it also proves that no OnConnect was reported for the
        // refused connection.
        EXPECT_EQ(client.log.lines, (std::vector<std::string>{"OnError|10061", "OnDisconnect"}));
        EXPECT_FALSE(client.irc.IsConnected());
        EXPECT_EQ(proxy.requests.size(), 1u);
        EXPECT_EQ(proxy.sentAfterRefusal, "") << "no PASS, USER or NICK after a refusal";
    }
}

// An empty or unknown level: one error 0 for each Connect, and the
// connection goes straight to the server, past the proxy that is set.
TEST_F(Socks4, AnEmptyOrUnknownLevelIsReportedOncePerConnectAndGoesDirect) {
    for (const char* level : {"", "6"}) {
        SCOPED_TRACE(std::string("level \"") + level + "\"");
        Socks4Proxy proxy(0x5A);
        ASSERT_TRUE(proxy.Listen());
        Client client(server, proxy, level, "127.0.0.1");
        // The second round reuses the same engine, which shows that the error is reported on every
        // Connect and not just on the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            client.irc.Connect();
            ASSERT_TRUE(client.Saw("OnMOTD|End of MOTD command|1", 10000));
            client.irc.Quit("again");
            ASSERT_TRUE(client.Saw("OnDisconnect"));
            // Empties the log, so that the next round's waits and counts do not see this round's
            // events.
            const std::vector<std::string> seen = client.log.Take();
            // Counts errors of any code. Together with the search for "OnError|0" below, this
            // means that the single error is number 0.
            EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                                    [](const std::string& l) { return l.rfind("OnError|", 0) == 0; }),
                      1);
            EXPECT_NE(std::find(seen.begin(), seen.end(), "OnError|0"), seen.end());
            EXPECT_NE(std::find(seen.begin(), seen.end(), "OnConnect"), seen.end());
        }
        // Both connections reached the server without a request to the proxy that was set.
        EXPECT_TRUE(proxy.requests.empty());
    }
}

TEST(IdentListener, AnswersARealQueryAndHangsUp) {
    TRizizu irc(QtIrcPlatform(), 1);
    const quint16 port = test::FreeLoopbackPort();
    irc.IdentAddress = "127.0.0.1";
    irc.IdentPort = std::to_string(port);
    irc.AuthOptions.UseAuth = true;
    // Starts the responder from the settings above, so address, port and UseAuth must be in place
    // before it.
    irc.Loaded();
    ASSERT_TRUE(irc.AuthOptions.IdentListener);
    EXPECT_EQ(irc.AuthOptions.IdentListener->Port(), port);

    // The ports in the answer do not depend on the query: "54321, 6667", "40000, 6668" and no
    // query at all are each answered with "6667, 113".
    struct Case {
        bool enabled;
        const char* ident;
        QByteArray query;
        QByteArray answer;
    } cases[] = {
        {true, "Rizizu", "54321, 6667\r\n", "6667, 113 : USERID : UNIX : Rizizu\r\n"},
        {true, "player1", "", "6667, 113 : USERID : UNIX : player1\r\n"}, // nothing asked
        {false, "player1", "40000, 6668\r\n", "6667, 113 : ERROR : NO-USER\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // The listener is already running, so these values have to be read when a query is
        // answered, not when listening starts.
        irc.AuthOptions.Enabled = c.enabled;
        irc.AuthOptions.Ident = c.ident;
        QTcpSocket query;
        query.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        // The kernel completes the handshake; the responder runs in our loop below.
        ASSERT_TRUE(query.waitForConnected(3000));
        if (!c.query.isEmpty()) query.write(c.query);
        QByteArray received;
        // Reading until the socket is unconnected checks the hang-up as well as the text; a
        // responder that stayed open would time out here.
        ASSERT_TRUE(WaitUntil([&] {
            received += query.readAll();
            return query.state() == QAbstractSocket::UnconnectedState;
        })) << "the responder hangs up after its answer";
        received += query.readAll();
        EXPECT_EQ(received, c.answer);
    }

    // A port that is taken leaves a second responder without a listener, silently.
    TRizizu second(QtIrcPlatform(), 2);
    second.IdentAddress = "127.0.0.1";
    second.IdentPort = std::to_string(port);
    // The first engine still holds the port. The failed start neither throws nor leaves a
    // half-open listener, just a null one.
    second.StartIdent();
    EXPECT_FALSE(second.AuthOptions.IdentListener);
}

} // namespace
} // namespace vantalo
