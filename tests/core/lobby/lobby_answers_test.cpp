/*
 * Feeds literal answer texts to the parsers for the lobby's replies and compares the fields they
 * return. Most tests run a table of inputs through one parser, and no state is shared between
 * them, so rows can be added freely. The parsers are lenient: short or foreign text gives empty
 * fields or an empty list. The logon answer is the exception, because without a server name there
 * is nothing to connect to, and it throws LobbyAnswerError.
 */
#include "core/lobby/lobby_answers.h"

#include <gtest/gtest.h>

using namespace vantalo;

// CR LF, LF and CR alone each end one line. A break at the very end opens no further line, but
// empty lines in between are kept.
TEST(LobbyAnswers, LinesSplitAtAnyBreakWithoutATrailingEmptyLine) {
    using L = std::vector<std::string>;
    // Empty text has no lines at all, whereas a lone "\r\n" is one empty line. The longer lists
    // below stand in parentheses because braces do not shield their commas from the macro.
    EXPECT_EQ(SplitAnswerLines(""), L{});
    EXPECT_EQ(SplitAnswerLines("a"), L{"a"});
    EXPECT_EQ(SplitAnswerLines("a\r\n"), L{"a"});
    EXPECT_EQ(SplitAnswerLines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitAnswerLines("a\n\nb\n"), (L{"a", "", "b"}));
    EXPECT_EQ(SplitAnswerLines("\r\n"), L{""});
}

// One logon answer and what must be read from it. Server is the address as written in the tag,
// Host and Port are its two parts.
struct LogonCase {
    const char* body;
    const char* server;
    const char* host;
    // 0 stands for no usable port.
    int port;
    // An empty optional means that the answer named none, which is different from an empty text.
    std::optional<std::string> password;
    std::optional<std::string> channel;
};

TEST(LobbyAnswers, LogonAnswerInEveryForm) {
    // A port is split off only when it can be one: 99999 is above 65535, so "host:99999" stays
    // whole as the host. The colons of a bare "::1" are not taken for a port either, and brackets
    // are removed from Host but kept in Server. JOIN counts only at the start of the line, with a
    // name that is neither empty nor broken by a blank. A CONNECT tag without its closing bracket
    // is still read.
    const LogonCase cases[] = {
        {"<CONNECT 1.2.3.4>", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT 1.2.3.4>\r\n", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT irc.example.net>\r\n<JOIN #Pro>\r\n", "irc.example.net", "irc.example.net", 0,
         {}, "#Pro"},
        {"<CONNECT irc.example.net>\n<JOIN #Pro>\nmore\n", "irc.example.net", "irc.example.net",
         0, {}, "#Pro"},
        // A message of the day on the next lines must not rename the channel.
        {"<CONNECT 1.2.3.4>\r\n<MOTD>\r\n<center>Hi</center>\r\n</MOTD>\r\n", "1.2.3.4",
         "1.2.3.4", 0, {}, {}},
        // ... nor on the same line become part of the host.
        {"<CONNECT 1.2.3.4><MOTD><center>Hi</center></MOTD>", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT host.net:6668 IRCPASS=word>\n", "host.net:6668", "host.net", 6668, "word",
         {}},
        {"<CONNECT host.net:6667 ircpass=w2 X=1><MOTD>", "host.net:6667", "host.net", 6667, "w2",
         {}},
        {"<CONNECT [::1]:6667>", "[::1]:6667", "::1", 6667, {}, {}},
        {"<CONNECT ::1>", "::1", "::1", 0, {}, {}},
        {"<CONNECT host:99999>", "host:99999", "host:99999", 0, {}, {}},
        {"<CONNECT 1.2.3.4>\r\n<JOIN >\r\n", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT 1.2.3.4>\r\n<JOIN #a b>\r\n", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT 1.2.3.4>\r\nx<JOIN #a>\r\n", "1.2.3.4", "1.2.3.4", 0, {}, {}},
        {"<CONNECT 1.2.3.4", "1.2.3.4", "1.2.3.4", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        LogonAnswer a = ParseLogonAnswer(c.body);
        EXPECT_EQ(a.Server, c.server);
        EXPECT_EQ(a.Host, c.host);
        EXPECT_EQ(a.Port, c.port);
        EXPECT_EQ(a.Password, c.password);
        EXPECT_EQ(a.Channel, c.channel);
    }
}

// The tag must open the first line, in capitals, and name a host. The last body has a good tag,
// but on its second line, and is refused as well.
TEST(LobbyAnswers, LogonAnswerWithoutConnectTagIsAnError) {
    const char* bodies[] = {"", "\r\n", "<html><body>Not here</body></html>",
                            "<connect 1.2.3.4>", "<CONNECT >", "<MOTD>\r\n<CONNECT 1.2.3.4>"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        try {
            ParseLogonAnswer(body);
            // Reached only when nothing was thrown. The explicit try block is there to check the
            // message too, which EXPECT_THROW would not do.
            ADD_FAILURE() << "no error";
        } catch (const LobbyAnswerError& e) {
            EXPECT_STREQ(e.what(), "The lobby server's answer names no IRC server.");
        }
    }
}

// Unlike CONNECT, this tag is recognised in any case. Its text runs to the first ">" or to the
// end, and only the first line is looked at, so "Late" on the second line gives an empty scheme.
TEST(LobbyAnswers, SchemeIsTheTextOfTheTag) {
    const std::pair<const char*, const char*> cases[] = {
        {"<SCHEME=Pf,Be>\r\n", "Pf,Be"},
        {"<scheme=Abc>", "Abc"},
        {"<Scheme=Abc", "Abc"},
        {"<SCHEME=>", ""},
        {"<NOTHING>", ""},
        {"", ""},
        {"<html><body>oops</body></html>", ""},
        {"\r\n<SCHEME=Late>", ""},
        {"<SCHEME=Pf,Be><BR>", "Pf,Be"},
    };
    for (const auto& [body, scheme] : cases) EXPECT_EQ(ParseSchemeAnswer(body), scheme) << body;
}

TEST(LobbyAnswers, GameListInTheLobbysFraming) {
    // After GAME come eight words. In the first line "48" is the fourth and becomes the flag, "0"
    // is the sixth and means no password, and "1234" is the seventh and becomes the id. The blank
    // line yields no game.
    std::string body = "<GAMELISTSTART>\r\n"
                       "<GAME \xDFmy_game Bob 10.0.0.5:17011 48 1 0 1234 0><BR>\r\n"
                       "\r\n"
                       "<GAME Locked Ann 1.2.3.4 55 1 1 77 0><BR>\r\n"
                       "<GAMELISTEND>"; // no line end after the last line
    std::vector<GameRecord> games = ParseGameList(body);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Name, "\xDFmy_game");
    EXPECT_EQ(games[0].Nick, "Bob");
    EXPECT_EQ(games[0].Address, "10.0.0.5:17011");
    EXPECT_EQ(games[0].Flag, "48");
    EXPECT_FALSE(games[0].Passworded);
    EXPECT_EQ(games[0].Id, "1234");
    EXPECT_EQ(games[1].Name, "Locked");
    EXPECT_TRUE(games[1].Passworded);
    EXPECT_EQ(games[1].Id, "77");
}

TEST(LobbyAnswers, GameListLineEdgeCases) {
    // Only lines between the first and the last count.
    EXPECT_TRUE(ParseGameList("<GAME a b c 1 1 0 9 0>\r\n<GAME d e f 1 1 0 9 0>").empty());
    // The first and last lines are dropped by position, whatever they say. Of these three lines
    // only the middle one is left, and the final break does not add a fourth.
    EXPECT_EQ(ParseGameList("x\r\n<GAME a b c 1 1 0 9>\r\n<GAME d e f 1 1 0 8>\r\n").size(), 1u);
    EXPECT_TRUE(ParseGameList("<GAMELISTSTART>\r\n<GAMELISTEND>\r\n").empty());
    EXPECT_TRUE(ParseGameList("").empty());

    // Only the exact text "1" marks a game as passworded; "01" and "yes" do not.
    const std::pair<const char*, bool> words6[] = {
        {"1", true}, {"01", false}, {"yes", false}, {"0", false}, {"", false}};
    for (const auto& [word, locked] : words6) {
        std::string line = std::string("<GAME n k a 3 1 ") + word + " 5 0>";
        // An empty word would vanish between the blanks and let the id move up into its place, so
        // this row ends the line before the sixth word.
        if (!*word) line = "<GAME n k a 3 1";
        auto games = ParseGameList("s\n" + line + "\ne");
        ASSERT_EQ(games.size(), 1u) << word;
        EXPECT_EQ(games[0].Passworded, locked) << word;
    }

    // Fewer than eight words: the missing fields read empty.
    auto games = ParseGameList("s\n<GAME  name\tnick  \n<GAMELISTEND>");
    // Runs of blanks and tabs separate words just as a single blank does.
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Name, "name");
    EXPECT_EQ(games[0].Nick, "nick");
    EXPECT_EQ(games[0].Address, "");
    EXPECT_EQ(games[0].Flag, "");
    EXPECT_EQ(games[0].Id, "");
}

// The colon may be there or not, and blanks around it and after the id are cut off.
TEST(LobbyAnswers, GameIdFromSetGameIdHeader) {
    const std::pair<const char*, const char*> cases[] = {
        {": 1234", "1234"}, {":1234", "1234"}, {"  :  1234  ", "1234"},
        {"1234", "1234"},   {"", ""},          {":", ""},
    };
    for (const auto& [value, id] : cases) EXPECT_EQ(GameIdFromSetGameId(value), id) << value;
}

TEST(LobbyAnswers, PublicAddressAndServerList) {
    EXPECT_EQ(ParsePublicAddress(" \r\n\t81.2.3.4\r\n\x7F"), "81.2.3.4");
    EXPECT_EQ(ParsePublicAddress("\r\n"), "");
    // Every entry is trimmed and blank lines are skipped, whereas SplitAnswerLines keeps the empty
    // lines in between.
    EXPECT_EQ(ParseServerList("a.net\r\n  b.net:81 \r\n\r\nc\n"),
              (std::vector<std::string>{"a.net", "b.net:81", "c"}));
    EXPECT_TRUE(ParseServerList("").empty());
}
