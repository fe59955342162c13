// The lobby's requests end to end through the profile clients against the
// local lobby, in the real answer forms.
#include "app/platform/lobby_requests.h"
#include "core/lobby/lobby_urls.h"
#include "support/devlobby_server.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vantalo;
using vantalo::test::DevLobbyServer;
using Profile = LobbyHttpClient::Profile;

TEST(LobbyRequests, LogonHostAndCloseInTheRealForms) {
    DevLobbyServer lobby({"--irc-port", "6669", "--irc-pass", "pw", "--motd", "lines", "--lf",
                          "--no-final-eol", "--create-form", "html", "--unknown-scheme-error"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    const std::string s = lobby.address().toStdString();
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);

    LogonAnswer a = RequestLogon(logon, s);
    EXPECT_EQ(a.Host, "127.0.0.1");
    EXPECT_EQ(a.Port, 6669);
    EXPECT_EQ(a.Password, "pw");
    EXPECT_FALSE(a.Channel.has_value());
    EXPECT_EQ(RequestServerList(logon, lobby.url("/serverlist.txt").toStdString()),
              std::vector<std::string>{s});

    EXPECT_EQ(RequestChannelScheme(main, s, "#AnythingGoes"), "Pf,Be");
    EXPECT_THROW(RequestChannelScheme(main, s, "#Unknown"), HttpError);
    EXPECT_EQ(LookupPublicAddress(host, lobby.url("/ip.php").toStdString()), "127.0.0.1");
    EXPECT_THROW(LookupPublicAddress(host, lobby.url("/__body").toStdString()),
                 LobbyAnswerError);

    const std::string name = RegisteredGameName("a game");
    const std::string id = CreateGame(host, s, name, "127.0.0.1:17011", "Bob", "#AnythingGoes", 55);
    EXPECT_FALSE(id.empty());
    std::vector<GameRecord> games = RequestGameList(main, s, "#AnythingGoes");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Id, id);
    EXPECT_EQ(games[0].Name, name);

    CloseGame(host, s, id, name);
    std::optional<std::vector<GameRecord>> polled = PollGameList(main, s, "#AnythingGoes");
    ASSERT_TRUE(polled.has_value());
    EXPECT_TRUE(polled->empty());
}

TEST(LobbyRequests, MovedToAnotherChannelAndUnknownSchemeAsNothing) {
    DevLobbyServer lobby({"--join", "#Pro", "--motd", "inline"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    const std::string s = lobby.address().toStdString();
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main);
    EXPECT_EQ(RequestLogon(logon, s).Channel, "#Pro");
    EXPECT_EQ(RequestChannelScheme(main, s, "#Unknown"), "");
}
