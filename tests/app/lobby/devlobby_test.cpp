// The local lobby service answers in the lobby's forms, and the client's
// parsers read each of them.
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"
#include "support/devlobby_server.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vantalo;
using vantalo::test::DevLobbyServer;

namespace {

// Checks the local lobby service and the client's lobby code against each other: the client's own
// functions build the URLs, the service answers, and the client's parsers read the result. Get
// cuts the scheme and address off a built URL, so that URL must belong to the same service it is
// given. Each service is started with options that choose the form of its answers. The second test
// takes a game from creation to closing, and its order matters because the request record is
// checked at the end.
std::string Get(const DevLobbyServer& lobby, const std::string& url) {
    // Lobby URLs are "http://" + address + path; devlobby wants the path.
    const std::string prefix = "http://" + lobby.address().toStdString();
    return lobby.rawGet(QString::fromStdString(url.substr(prefix.size()))).toStdString();
}

} // namespace

TEST(DevLobby, LogonAnswerInEachForm) {
    struct Case {
        // An unset password or channel means that the parsed answer must have none, which differs
        // from an empty string.
        QStringList args;
        std::optional<std::string> password, channel;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"--join", "#Other", "--lf"}, {}, "#Other"},
        {{"--motd", "lines"}, {}, {}},
        {{"--motd", "inline", "--irc-pass", "secret"}, "secret", {}},
        {{"--motd", "lines", "--join", "#Pro"}, {}, "#Pro"},
    };
    for (const Case& c : cases) {
        // Host and port are the same for each case, and the case's own options follow them.
        DevLobbyServer lobby(QStringList{"--irc-host", "irc.local", "--irc-port", "6670"} + c.args);
        ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
        SCOPED_TRACE(c.args.join(' ').toStdString());
        LogonAnswer answer = ParseLogonAnswer(Get(lobby, LogonUrl(lobby.address().toStdString())));
        EXPECT_EQ(answer.Host, "irc.local");
        EXPECT_EQ(answer.Port, 6670);
        EXPECT_EQ(answer.Password, c.password);
        EXPECT_EQ(answer.Channel, c.channel);
    }
}

TEST(DevLobby, GamesLiveFromCreateToCloseInTheirChannel) {
    DevLobbyServer lobby({"--no-final-eol", "--scheme", "Pro=Pf,Be"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    const std::string s = lobby.address().toStdString();

    EXPECT_EQ(ParseSchemeAnswer(Get(lobby, ChannelSchemeUrl(s, ChannelKey("#Pro")))), "Pf,Be");
    // A channel without a configured scheme gives an empty string, not a failure.
    EXPECT_EQ(ParseSchemeAnswer(Get(lobby, ChannelSchemeUrl(s, ChannelKey("#Nowhere")))), "");

    const std::string name = RegisteredGameName("my game & more");
    std::string created = Get(lobby, CreateGameUrl(s, name, "10.0.0.5:17011", "Bob", "Pro", 55));
    EXPECT_EQ(created, "<NOTHING>");
    // A game in another channel shows that the list is filtered by channel, and later that closing
    // one game leaves the other.
    Get(lobby, CreateGameUrl(s, RegisteredGameName("elsewhere"), "1.1.1.1", "Ann", "Other", 1));

    // The answer to a creation holds no identifier, so the list is the only place to learn the one
    // that closing needs.
    std::vector<GameRecord> games = ParseGameList(Get(lobby, GameListUrl(s, "Pro")));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Name, "\xDFmy_game_&_more"); // 0xDF arrives as one byte
    EXPECT_EQ(games[0].Nick, "Bob");
    EXPECT_EQ(games[0].Address, "10.0.0.5:17011");
    EXPECT_EQ(games[0].Flag, "55");
    EXPECT_FALSE(games[0].Passworded);
    ASSERT_FALSE(games[0].Id.empty());

    Get(lobby, CloseGameUrl(s, games[0].Id, name));
    EXPECT_TRUE(ParseGameList(Get(lobby, GameListUrl(s, "Pro"))).empty());
    EXPECT_EQ(ParseGameList(Get(lobby, GameListUrl(s, "Other"))).size(), 1u);

    // Every request is on record in order, with its target as sent.
    QList<DevLobbyServer::Request> requests = lobby.requests();
    // Two scheme queries, two creations, one list, one close and two more lists make eight, so
    // index 2 is the first creation.
    ASSERT_EQ(requests.size(), 8);
    // The registered name is the byte 0xDF followed by the text with underscores for spaces. In
    // the URL that byte becomes %DF and the ampersand %26, which would otherwise start a new
    // parameter.
    EXPECT_EQ(requests[2].target,
              "/wormageddonweb/Game.asp?Cmd=Create&Name=%DFmy_game_%26_more&HostIP=10.0.0.5:17011"
              "&Nick=Bob&Chan=Pro&Loc=55&Type=0&Pass=0");
    lobby.clear();
    EXPECT_TRUE(lobby.requests().isEmpty());
}
