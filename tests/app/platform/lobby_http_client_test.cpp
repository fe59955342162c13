// The three lobby HTTP clients over real HTTP against the local lobby.
#include "app/platform/lobby_http_client.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"
#include "support/devlobby_server.h"
#include "support/qt_print.h"

#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantalo;
using vantalo::test::DevLobbyServer;
using Profile = LobbyHttpClient::Profile;
using Purpose = LobbyHttpClient::Purpose;

namespace {

class LobbyHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lobby.running()) << lobby.error().toStdString(); }

    std::string url(const QString& pathAndQuery) const {
        return lobby.url(pathAndQuery).toStdString();
    }
    std::string server() const { return lobby.address().toStdString(); }

    // The kind of failure of a request, or nothing when it succeeded.
    static std::optional<HttpError::Kind> failureOf(LobbyHttpClient& client, const std::string& u,
                                                    Purpose purpose = Purpose::Ordinary) {
        try {
            client.get(u, purpose);
            return std::nullopt;
        } catch (const HttpError& e) {
            return e.kind();
        }
    }

    DevLobbyServer lobby{{"--create-form", "redirect"}};
};

} // namespace

TEST_F(LobbyHttpClientTest, EachProfileSendsItsTargetAndHeadersInOrder) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);
    logon.get(LogonUrl(server()));
    main.get(GameListUrl(server(), ChannelKey("##a b&c")));
    host.get(CloseGameUrl(server(), "12", RegisteredGameName("my game")));

    const auto requests = lobby.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, "/wormageddonweb/Login.asp?UserName=&Password=&IPAddress=");
    EXPECT_EQ(requests[1].target, "/wormageddonweb/GameList.asp?Channel=%23a%20b%26c");
    EXPECT_EQ(requests[2].target, "/wormageddonweb/Game.asp?Cmd=Close&GameID=12&Name=%DFmy_game"
                                  "&HostID=&GuestID=&GameType=0");
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.header("User-Agent"), "T17Client/1.2");
        EXPECT_EQ(r.header("Accept"), "text/html, */*");
        EXPECT_EQ(r.header("Host"), lobby.address());
    }
    for (int i : {0, 1}) {
        EXPECT_FALSE(requests[i].headerNames().contains("Cookie"));
        EXPECT_FALSE(requests[i].headerNames().contains("UserLevel"));
        EXPECT_FALSE(requests[i].headerNames().contains("UserServerIdent"));
    }
    const QStringList names = requests[2].headerNames();
    const qsizetype cookie = names.indexOf("Cookie"), level = names.indexOf("UserLevel"),
                    ident = names.indexOf("UserServerIdent");
    ASSERT_GE(cookie, 0);
    EXPECT_LT(cookie, level);
    EXPECT_LT(level, ident);
    EXPECT_EQ(requests[2].header("Cookie"), "snooper=true");
    EXPECT_EQ(requests[2].header("UserLevel"), "0");
    EXPECT_EQ(requests[2].header("UserServerIdent"), "2");
}

TEST_F(LobbyHttpClientTest, CookiesStayWithTheClientThatGotThem) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);
    main.get(url("/__cookie?m=1"));
    host.get(url("/__cookie?h=2"));
    lobby.clear();
    logon.get(url("/__body"));
    main.get(url("/__body"));
    host.get(url("/__body"));

    const auto requests = lobby.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("Cookie"), "");
    EXPECT_EQ(requests[1].header("Cookie"), "m=1");
    EXPECT_EQ(requests[2].header("Cookie"), "snooper=true; h=2");
}

TEST_F(LobbyHttpClientTest, RedirectRulesPerProfile) {
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);

    EXPECT_EQ(failureOf(logon, url("/__redirect?count=1")), HttpError::Kind::Redirect);

    HttpAnswer answer = main.get(url("/__redirect?count=1"));
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.body, "redirect 1");

    // The host client follows fourteen redirects...
    lobby.clear();
    answer = host.get(url("/__redirect?count=14"));
    EXPECT_EQ(answer.body, "arrived");
    EXPECT_EQ(lobby.requests().size(), 15);
    for (const auto& r : lobby.requests()) EXPECT_EQ(r.header("UserLevel"), "0");
    // ... and a fifteenth redirect reply ends the request without failure.
    lobby.clear();
    answer = host.get(url("/__redirect?count=15"));
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.body, "redirect 1");
    EXPECT_EQ(lobby.requests().size(), 15);

    // A redirect never leads to a local file.
    EXPECT_EQ(failureOf(host, url("/__redirect?count=1&to=file:///etc/passwd")),
              HttpError::Kind::Redirect);
    EXPECT_EQ(failureOf(main, "file:///etc/passwd"), HttpError::Kind::BadUrl);

    // The create request takes a 302 as success and ends following for good.
    EXPECT_TRUE(host.followsRedirects());
    answer = host.get(CreateGameUrl(server(), RegisteredGameName("g"), "1.2.3.4", "Bob", "AnythingGoes", 48),
                      Purpose::CreateGame);
    EXPECT_EQ(answer.status, 302);
    EXPECT_FALSE(GameIdFromSetGameId(answer.header("setgameid").toStdString()).empty());
    EXPECT_FALSE(host.followsRedirects());
    EXPECT_EQ(failureOf(host, url("/__redirect?count=1")), HttpError::Kind::Redirect);
    EXPECT_FALSE(main.followsRedirects());
    EXPECT_FALSE(logon.followsRedirects());
}

TEST_F(LobbyHttpClientTest, FailuresRefusedErrorStatusAndTimeOut) {
    LobbyHttpClient main(Profile::Main);
    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(failureOf(main, GameListUrl("127.0.0.1:" + std::to_string(closedPort), "x")),
              HttpError::Kind::Connection);

    try {
        main.get(url("/__status/500"));
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Status);
        EXPECT_EQ(e.status(), 500);
    }
    EXPECT_EQ(failureOf(main, url("/__status/404")), HttpError::Kind::Status);

    main.setTimeoutSeconds(1);
    try {
        main.get(url("/__hang"));
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Timeout);
        EXPECT_STREQ(e.what(), "The lobby server did not answer within 1 s.");
    }
    EXPECT_FALSE(main.isBusy());
    main.setTimeoutSeconds(0); // back to the default
    EXPECT_EQ(main.timeoutSeconds(), 30);
    EXPECT_EQ(main.get(url("/__body?text=fine")).body, "fine");
}

// An answer over the cap is refused whether or not it announces its size;
// one at the cap is read whole.
TEST_F(LobbyHttpClientTest, OversizedAnswersAreRefusedUnread) {
    const qint64 cap = LobbyHttpClient::kMaxAnswerBytes;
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
            const HttpAnswer answer = main.get(u);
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
    EXPECT_EQ(main.get(url("/__body?text=fine")).body, "fine");
}

TEST_F(LobbyHttpClientTest, BusyClientSkipsPollsAndMakesActionsWait) {
    LobbyHttpClient main(Profile::Main), other(Profile::Host);
    main.setTimeoutSeconds(3);
    std::optional<HttpAnswer> poll{HttpAnswer{}};
    QByteArray actionBody, otherBody;
    bool busyAtAction = false;

    // A timer poll comes while the client is busy; then a user's action.
    QTimer::singleShot(100, [&] { poll = main.getUnlessBusy(url("/__body?text=poll")); });
    QTimer::singleShot(200, [&] {
        // Another client is free meanwhile.
        otherBody = other.get(url("/__body?text=other")).body;
        busyAtAction = main.isBusy();
        actionBody = main.get(url("/__body?text=action")).body;
    });
    EXPECT_EQ(failureOf(main, url("/__hang")), HttpError::Kind::Timeout);

    EXPECT_FALSE(poll.has_value());
    EXPECT_EQ(otherBody, "other");
    EXPECT_TRUE(busyAtAction);
    EXPECT_EQ(actionBody, "action");
    QStringList targets;
    for (const auto& r : lobby.requests()) targets << r.target;
    EXPECT_EQ(targets, (QStringList{"/__hang", "/__body?text=other", "/__body?text=action"}));
    EXPECT_FALSE(main.isBusy());
}
