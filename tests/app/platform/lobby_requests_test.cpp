// The lobby's requests end to end through the profile clients against the
// local lobby, in the real answer forms.
#include "app/platform/lobby_requests.h"
#include "core/lobby/lobby_urls.h"
#include "support/devlobby_server.h"
#include "support/lobby_wait.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vantalo;
using vantalo::test::Await;
using vantalo::test::DevLobbyServer;
using Profile = LobbyHttpClient::Profile;

// Runs the lobby's request functions against a local server and checks the parsed results. Await
// passes a completion callback to the request, turns the event loop and returns the value or
// throws the error. The server's options choose the answer forms, so the same call can end
// differently in the two tests. The hosting steps depend on their order: the id from the create
// request identifies the game in the list and is needed to close it.
TEST(LobbyRequests, LogonHostAndCloseInTheRealForms) {
    DevLobbyServer lobby({"--irc-port", "6669", "--irc-pass", "pw", "--motd", "lines", "--lf",
                          "--no-final-eol", "--create-form", "html", "--unknown-scheme-error"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    const std::string s = lobby.address().toStdString();
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main), host(Profile::Host);

    LogonAnswer a = Await<LogonAnswer>([&](auto done) { RequestLogon(logon, s, nullptr, done); });
    EXPECT_EQ(a.Host, "127.0.0.1");
    EXPECT_EQ(a.Port, 6669);
    EXPECT_EQ(a.Password, "pw");
    // The server was started without a channel to join; the second test covers the answer that
    // names one.
    EXPECT_FALSE(a.Channel.has_value());
    EXPECT_EQ(Await<std::vector<std::string>>([&](auto done) {
                  RequestServerList(logon, lobby.url("/serverlist.txt").toStdString(), nullptr,
                                    done);
              }),
              std::vector<std::string>{s});

    auto scheme = [&](const std::string& channel) {
        return Await<std::string>(
            [&](auto done) { RequestChannelScheme(main, s, channel, nullptr, done); });
    };
    EXPECT_EQ(scheme("#AnythingGoes"), "Pf,Be");
    // The option --unknown-scheme-error turns an unknown channel into a failed request. Without it
    // the second test gets an empty string for the same channel.
    EXPECT_THROW(scheme("#Unknown"), HttpError);
    auto lookup = [&](const QString& page) {
        return Await<std::string>([&](auto done) {
            LookupPublicAddress(host, lobby.url(page).toStdString(), nullptr, done);
        });
    };
    EXPECT_EQ(lookup("/ip.php"), "127.0.0.1");
    // The page itself loads, but its text is no address, so the failure is a LobbyAnswerError and
    // not an HttpError.
    EXPECT_THROW(lookup("/__body"), LobbyAnswerError);

    // Kept in its registered form, because the list must return exactly this text and the close
    // request sends it again.
    const std::string name = RegisteredGameName("a game");
    const std::string id = Await<std::string>([&](auto done) {
        CreateGame(host, s, name, "127.0.0.1:17011", "Bob", "#AnythingGoes", 55, nullptr, done);
    });
    EXPECT_FALSE(id.empty());
    std::vector<GameRecord> games = Await<std::vector<GameRecord>>(
        [&](auto done) { RequestGameList(main, s, "#AnythingGoes", nullptr, done); });
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Id, id);
    EXPECT_EQ(games[0].Name, name);

    // Waiting for the close to finish ensures that the poll below sees the list without the game.
    Await<HttpAnswer>([&](auto done) { CloseGame(host, s, id, name, nullptr, done); });
    std::vector<GameRecord> polled = Await<std::vector<GameRecord>>([&](auto done) {
        // Returns whether the poll was taken on; main has nothing under way here, so it must be.
        EXPECT_TRUE(PollGameList(main, s, "#AnythingGoes", nullptr, done));
    });
    EXPECT_TRUE(polled.empty());
}

TEST(LobbyRequests, MovedToAnotherChannelAndUnknownSchemeAsNothing) {
    DevLobbyServer lobby({"--join", "#Pro", "--motd", "inline"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    const std::string s = lobby.address().toStdString();
    LobbyHttpClient logon(Profile::Logon), main(Profile::Main);
    // Channel is optional, so this fails for a missing channel as well as for a wrong one.
    EXPECT_EQ(Await<LogonAnswer>([&](auto done) { RequestLogon(logon, s, nullptr, done); }).Channel,
              "#Pro");
    EXPECT_EQ(Await<std::string>([&](auto done) {
                  RequestChannelScheme(main, s, "#Unknown", nullptr, done);
              }),
              "");
}
