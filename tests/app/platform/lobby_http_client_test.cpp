// The three lobby HTTP clients over real HTTP against the local lobby.
#include "app/platform/lobby_http_client.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"
#include "support/devlobby_server.h"
#include "support/lobby_wait.h"
#include "support/qt_print.h"
#include "support/wait_until.h"

#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantalo;
using vantalo::test::DevLobbyServer;
using vantalo::test::GetNow;
using Profile = LobbyHttpClient::Profile;
using Purpose = LobbyHttpClient::Purpose;

namespace {

// Sends real HTTP requests from clients of the logon, main and host profiles to a lobby server on
// this machine, then checks two sides: the answer or HttpError the caller gets, and the requests
// the server recorded. Most checks use GetNow, which hands back the answer or throws; the queue
// and lifetime tests call get with a continuation and turn the event loop themselves. The server's
// record grows with each request, so a test that counts or indexes requests after earlier traffic
// calls lobby.clear() first.
class LobbyHttpClientTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a lobby that
    // did not start.
    void SetUp() override { ASSERT_TRUE(lobby.running()) << lobby.error().toStdString(); }

    std::string url(const QString& pathAndQuery) const {
        return lobby.url(pathAndQuery).toStdString();
    }
    std::string server() const { return lobby.address().toStdString(); }

    // The kind of failure of a request, or nothing when it succeeded.
    static std::optional<HttpError::Kind> failureOf(LobbyHttpClient& client, const std::string& u,
                                                    Purpose purpose = Purpose::Ordinary) {
        try {
            GetNow(client, u, purpose);
            // An empty optional never equals a Kind, so a request that unexpectedly succeeds fails
            // the caller's EXPECT_EQ.
            return std::nullopt;
        } catch (const HttpError& e) {
            return e.kind();
        }
    }

    // gtest builds a new fixture for each test, so cookies, records and games do not carry over.
    // The redirect form makes the lobby answer a create request with a 302, which
    // RedirectRulesPerProfile depends on.
    DevLobbyServer lobby{{"--create-form", "redirect"}};
};

} // namespace

TEST_F(LobbyHttpClientTest, EachProfileSendsItsTargetAndHeadersInOrder) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);
    GetNow(logon, LogonUrl(server()));
    // Of the two leading # signs one is dropped and the other is escaped: "##a b&c" goes out as
    // %23a%20b%26c. Unescaped, the & would start a new query parameter.
    GetNow(main, GameListUrl(server(), ChannelKey("##a b&c")));
    GetNow(host, CloseGameUrl(server(), "12", RegisteredGameName("my game")));

    const auto requests = lobby.requests();
    // Fatal, because the lines below index the list.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, "/wormageddonweb/Login.asp?UserName=&Password=&IPAddress=");
    EXPECT_EQ(requests[1].target, "/wormageddonweb/GameList.asp?Channel=%23a%20b%26c");
    // The space in "my game" went out as an underscore and the name gained a leading %DF byte.
    // HostID and GuestID are sent although they are empty.
    EXPECT_EQ(requests[2].target, "/wormageddonweb/Game.asp?Cmd=Close&GameID=12&Name=%DFmy_game"
                                  "&HostID=&GuestID=&GameType=0");
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.header("User-Agent"), "T17Client/1.2");
        EXPECT_EQ(r.header("Accept"), "text/html, */*");
        EXPECT_EQ(r.header("Host"), lobby.address());
    }
    // Indexes 0 and 1 are the logon and main requests; the extra headers belong to the host
    // profile alone.
    for (int i : {0, 1}) {
        EXPECT_FALSE(requests[i].headerNames().contains("Cookie"));
        EXPECT_FALSE(requests[i].headerNames().contains("UserLevel"));
        EXPECT_FALSE(requests[i].headerNames().contains("UserServerIdent"));
    }
    const QStringList names = requests[2].headerNames();
    const qsizetype cookie = names.indexOf("Cookie"), level = names.indexOf("UserLevel"),
                    ident = names.indexOf("UserServerIdent");
    // indexOf gives -1 for a missing header. With cookie at 0 or more, the two comparisons below
    // prove the other headers present as well as in order.
    ASSERT_GE(cookie, 0);
    EXPECT_LT(cookie, level);
    EXPECT_LT(level, ident);
    EXPECT_EQ(requests[2].header("Cookie"), "snooper=true");
    EXPECT_EQ(requests[2].header("UserLevel"), "0");
    EXPECT_EQ(requests[2].header("UserServerIdent"), "2");
}

TEST_F(LobbyHttpClientTest, CookiesStayWithTheClientThatGotThem) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);
    GetNow(main, url("/__cookie?m=1"));
    GetNow(host, url("/__cookie?h=2"));
    // Drops the two cookie-setting requests, so that indexes 0 to 2 below are the three plain
    // ones.
    lobby.clear();
    GetNow(logon, url("/__body"));
    GetNow(main, url("/__body"));
    GetNow(host, url("/__body"));

    const auto requests = lobby.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("Cookie"), "");
    EXPECT_EQ(requests[1].header("Cookie"), "m=1");
    // The host's fixed cookie comes first and the received one is joined to it in the same header.
    EXPECT_EQ(requests[2].header("Cookie"), "snooper=true; h=2");
}

TEST_F(LobbyHttpClientTest, RedirectRulesPerProfile) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);

    // The same single redirect has a different result in each profile: logon fails, main returns
    // the 302 with its body as the answer, and host goes after it.
    EXPECT_EQ(failureOf(logon, url("/__redirect?count=1")), HttpError::Kind::Redirect);

    HttpAnswer answer = GetNow(main, url("/__redirect?count=1"));
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.body, "redirect 1");

    // The host client follows fourteen redirects...
    lobby.clear();
    answer = GetNow(host, url("/__redirect?count=14"));
    EXPECT_EQ(answer.body, "arrived");
    // Fourteen redirect replies plus the final page make 15 requests.
    EXPECT_EQ(lobby.requests().size(), 15);
    // The host profile's own headers must be on the followed requests too, not just on the first.
    for (const auto& r : lobby.requests()) EXPECT_EQ(r.header("UserLevel"), "0");
    // ... and a fifteenth redirect reply ends the request without failure.
    lobby.clear();
    answer = GetNow(host, url("/__redirect?count=15"));
    EXPECT_EQ(answer.status, 302);
    // The body tells how many redirects were left: the first request meets "redirect 15", and
    // after fourteen steps the fifteenth meets "redirect 1", which is returned as it is.
    EXPECT_EQ(answer.body, "redirect 1");
    EXPECT_EQ(lobby.requests().size(), 15);

    // A redirect never leads to a local file.
    EXPECT_EQ(failureOf(host, url("/__redirect?count=1&to=file:///etc/passwd")),
              HttpError::Kind::Redirect);
    // Given directly, the same address fails as BadUrl; reached through a redirect, it counts as a
    // Redirect failure.
    EXPECT_EQ(failureOf(main, "file:///etc/passwd"), HttpError::Kind::BadUrl);

    // The create request takes a 302 as success and ends following for good.
    EXPECT_TRUE(host.followsRedirects());
    answer = GetNow(host, CreateGameUrl(server(), RegisteredGameName("g"), "1.2.3.4", "Bob", "AnythingGoes", 48),
                      Purpose::CreateGame);
    EXPECT_EQ(answer.status, 302);
    EXPECT_FALSE(GameIdFromSetGameId(answer.header("setgameid").toStdString()).empty());
    // The switch is state of the client and outlasts the create request. From here host fails on a
    // redirect as logon does, so checks that need following must come before this point.
    EXPECT_FALSE(host.followsRedirects());
    EXPECT_EQ(failureOf(host, url("/__redirect?count=1")), HttpError::Kind::Redirect);
    // False for main as well, though main accepts a redirect reply as an answer: the flag speaks
    // of following only.
    EXPECT_FALSE(main.followsRedirects());
    EXPECT_FALSE(logon.followsRedirects());
}

TEST_F(LobbyHttpClientTest, FailuresRefusedErrorStatusAndTimeOut) {
    LobbyHttpClient main(Profile::Main);
    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        // The system picked this port for the probe. Leaving the block closes the probe, so the
        // port was valid a moment ago and now has no listener.
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(failureOf(main, GameListUrl("127.0.0.1:" + std::to_string(closedPort), "x")),
              HttpError::Kind::Connection);

    try {
        GetNow(main, url("/__status/500"));
        // Reached only when GetNow returns, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Status);
        EXPECT_EQ(e.status(), 500);
    }
    EXPECT_EQ(failureOf(main, url("/__status/404")), HttpError::Kind::Status);

    // Keeps the hanging request from holding the test for the default 30 seconds.
    main.setTimeoutSeconds(1);
    try {
        GetNow(main, url("/__hang"));
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Timeout);
        EXPECT_STREQ(e.what(), "The lobby server did not answer within 1 s.");
    }
    EXPECT_FALSE(main.isBusy());
    main.setTimeoutSeconds(0); // back to the default
    EXPECT_EQ(main.timeoutSeconds(), 30);
    // The same client must still work after a refused connection, two error statuses and a
    // time-out.
    EXPECT_EQ(GetNow(main, url("/__body?text=fine")).body, "fine");
}

// An answer over the cap is refused whether or not it announces its size;
// one at the cap is read whole.
TEST_F(LobbyHttpClientTest, OversizedAnswersAreRefusedUnread) {
    const qint64 cap = LobbyHttpClient::kMaxAnswerBytes;
    // The sizes cap and cap + 1 pin the limit to the byte. Each size is sent with and without an
    // announced length, since without one the client can notice the excess only while bytes
    // arrive.
    struct {
        qint64 bytes;
        bool announced;
        bool refused;
    } cases[] = {
        {cap, true, false},         {cap, false, false},
        {cap + 1, true, true},      {cap + 1, false, true},
        {3 * cap, true, true},      {3 * cap, false, true},
    };
    LobbyHttpClient main(Profile::Main);
    for (const auto& c : cases) {
        const std::string u = url(QStringLiteral("/__big?bytes=%1&length=%2")
                                      .arg(c.bytes)
                                      .arg(c.announced ? "yes" : "no"));
        SCOPED_TRACE(u);
        try {
            const HttpAnswer answer = GetNow(main, u);
            // Both branches check the flag, so a case fails whether it is wrongly accepted or
            // wrongly refused.
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(answer.body.size(), c.bytes);
        } catch (const HttpError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.kind(), HttpError::Kind::TooLarge);
            EXPECT_STREQ(e.what(), "The lobby's answer is larger than 4 MB; it was not read.");
        }
        EXPECT_FALSE(main.isBusy());
    }
    // The client goes on working after a refusal.
    EXPECT_EQ(GetNow(main, url("/__body?text=fine")).body, "fine");
}

TEST_F(LobbyHttpClientTest, RequestsQueueOneAtATimeAndPollsAreSkippedWhileBusy) {
    LobbyHttpClient main(Profile::Main), other(Profile::Host);
    // Long enough for the other client to finish first, short enough for the hanging request to
    // give way to the queue.
    main.setTimeoutSeconds(2);
    std::vector<std::string> ended;
    // Builds a continuation that logs "name:body" or "name:error". The name is captured by value
    // because record's parameter is gone by the time the event loop calls it.
    auto record = [&](const std::string& name) {
        return [&ended, name](const HttpOutcome& outcome) {
            try {
                ended.push_back(name + ":" + outcome.get().body.toStdString());
            } catch (const HttpError& e) {
                ended.push_back(name + ":" + e.what());
            }
        };
    };
    // Nothing runs inside the call: the continuation comes from the event loop.
    main.get(url("/__hang"), nullptr, record("hang"));
    EXPECT_TRUE(main.isBusy());
    EXPECT_TRUE(ended.empty());
    // A user's action waits behind it; a timer's poll is refused.
    main.get(url("/__body?text=action"), nullptr, record("action"));
    // A refused poll is dropped, not queued: "poll" must not turn up in the list of three results
    // below.
    EXPECT_FALSE(main.getUnlessBusy(url("/__body?text=poll"), nullptr, record("poll")));
    // Another client is free meanwhile, and its answer is not held up.
    other.get(url("/__body?text=other"), nullptr, record("other"));
    ASSERT_TRUE(test::WaitUntil([&] { return !ended.empty(); }));
    // main is stuck for two seconds, so the other client's answer can come first only if clients
    // do not share a queue.
    EXPECT_EQ(ended.front(), "other:other");
    ASSERT_TRUE(test::WaitUntil([&] { return ended.size() == 3; }));
    EXPECT_EQ(ended, (std::vector<std::string>{"other:other",
                                               "hang:The lobby server did not answer within 2 s.",
                                               "action:action"}));
    EXPECT_FALSE(main.isBusy());
    // The waiting request went only once the one before it had ended.
    QStringList targets;
    for (const auto& r : lobby.requests()) targets << r.target;
    EXPECT_EQ(targets.size(), 3);
    EXPECT_LT(targets.indexOf("/__hang"), targets.indexOf("/__body?text=action"));
    EXPECT_EQ(targets.last(), "/__body?text=action");

    // A per-request time-out, and a bad address refused from the event loop too.
    main.get(url("/__hang"), nullptr, record("short"), Purpose::Ordinary, 1);
    main.get("file:///etc/passwd", nullptr, record("file"));
    ASSERT_TRUE(test::WaitUntil([&] { return ended.size() == 5; }));
    // The request's own limit of 1 s wins over the client's 2 s.
    EXPECT_EQ(ended[3], "short:The lobby server did not answer within 1 s.");
    // A bad address needs no network, yet it keeps its place in the queue and ends after "short".
    EXPECT_EQ(ended[4], "file:Not a web address: file:///etc/passwd");
}

// A continuation whose window has gone is skipped; a client that goes with
// requests under way and waiting calls none of them.
TEST_F(LobbyHttpClientTest, GoneContextsAndAGoneClientEndQuietly) {
    LobbyHttpClient main(Profile::Main);
    // The two continuations add different amounts, so 10 shows that the second ran once and the
    // first did not; 1 or 11 would mean the gone context was called.
    int called = 0;
    auto context = std::make_unique<QObject>();
    main.get(url("/__body?text=a"), context.get(), [&](const HttpOutcome&) { ++called; });
    main.get(url("/__body?text=b"), nullptr, [&](const HttpOutcome&) { called += 10; });
    // The context goes before the event loop has turned, so the first continuation cannot have run
    // yet.
    context.reset();
    ASSERT_TRUE(test::WaitUntil([&] { return !main.isBusy(); }));
    EXPECT_EQ(called, 10);

    called = 0;
    {
        LobbyHttpClient going(Profile::Main);
        going.get(url("/__hang"), nullptr, [&](const HttpOutcome&) { ++called; });
        going.get(url("/__body"), nullptr, [&](const HttpOutcome&) { ++called; });
        // Gives the hanging request time to get under way while the second still waits behind it;
        // the later Spin gives a stray continuation time to show itself.
        test::Spin(100);
    }
    test::Spin(100);
    EXPECT_EQ(called, 0);
}
