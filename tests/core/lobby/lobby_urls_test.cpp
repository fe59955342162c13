/*
 * Pins down the exact text of the lobby requests and of the user descriptor. A raw channel or game
 * name first goes through ChannelKey or RegisteredGameName, and the URL builders then
 * percent-encode the values and append them to the server's address. Parameter names, their order
 * and the empty parameters are part of what is compared.
 */
#include "core/lobby/lobby_urls.h"
#include "core/lobby/user_descriptor.h"

#include <gtest/gtest.h>

using namespace vantalo;

// The first hash is removed wherever it stands, so "a#b" becomes "ab". A second one stays and is
// encoded as %23 in the URL.
TEST(LobbyUrls, ChannelKeyDropsOnlyTheFirstHash) {
    const std::pair<std::string, std::string> cases[] = {
        {"#Team17", "Team17"}, {"Team17", "Team17"}, {"##x", "#x"},
        {"a#b", "ab"},         {"", ""},             {"#", ""},
    };
    for (const auto& [channel, key] : cases) EXPECT_EQ(ChannelKey(channel), key) << channel;
}

// Each blank becomes its own underscore and nothing is trimmed; an empty name still gets the
// leading byte.
TEST(LobbyUrls, RegisteredNameStartsWithSharpSAndHasNoBlanks) {
    EXPECT_EQ(RegisteredGameName("my game"), "\xDFmy_game");
    EXPECT_EQ(RegisteredGameName(""), "\xDF");
    EXPECT_EQ(RegisteredGameName("  a  "), "\xDF__a__");
}

TEST(LobbyUrls, QueryValuesCannotAddParameters) {
    EXPECT_EQ(EncodeQueryValue("Az09-._~:"), "Az09-._~:");
    EXPECT_EQ(EncodeQueryValue("a&Pass=1"), "a%26Pass%3D1");
    EXPECT_EQ(EncodeQueryValue("#x +%/?"), "%23x%20%2B%25%2F%3F");
    EXPECT_EQ(EncodeQueryValue("\xDFgame"), "%DFgame");
    // The explicit length of 5 keeps the zero byte and what follows it in the string.
    EXPECT_EQ(EncodeQueryValue(std::string("a\0b\r\n", 5)), "a%00b%0D%0A");
}

TEST(LobbyUrls, EveryRequestHasItsExactTarget) {
    const std::string s = "wormnet.example:8080";
    EXPECT_EQ(LogonUrl(s),
              "http://wormnet.example:8080/wormageddonweb/Login.asp?UserName=&Password=&IPAddress=");
    EXPECT_EQ(GameListUrl(s, ChannelKey("#AnythingGoes")),
              "http://wormnet.example:8080/wormageddonweb/GameList.asp?Channel=AnythingGoes");
    EXPECT_EQ(ChannelSchemeUrl(s, ChannelKey("##x")),
              "http://wormnet.example:8080/wormageddonweb/RequestChannelScheme.asp?Channel=%23x");
    // The ampersand in the nick must arrive as %26, or "Co" would start a new parameter.
    EXPECT_EQ(CreateGameUrl(s, RegisteredGameName("my game"), "10.0.0.5:17011", "Bob&Co",
                            "AnythingGoes", 48),
              "http://wormnet.example:8080/wormageddonweb/Game.asp?Cmd=Create&Name=%DFmy_game"
              "&HostIP=10.0.0.5:17011&Nick=Bob%26Co&Chan=AnythingGoes&Loc=48&Type=0&Pass=0");
    EXPECT_EQ(CloseGameUrl(s, "1234", RegisteredGameName("my game")),
              "http://wormnet.example:8080/wormageddonweb/Game.asp?Cmd=Close&GameID=1234"
              "&Name=%DFmy_game&HostID=&GuestID=&GameType=0");
    // Before the first hosting the close request goes out with empty values.
    EXPECT_EQ(CloseGameUrl(s, "", ""),
              "http://wormnet.example:8080/wormageddonweb/Game.asp?Cmd=Close&GameID="
              "&Name=&HostID=&GuestID=&GameType=0");
}

// Only 51 to 61 have codes of their own. Numbers below or above that range, negative ones
// included, fall back to "UK".
TEST(UserDescriptor, CountryCodesFollowTheFlagNumber) {
    const std::pair<int, const char*> cases[] = {
        {-1, "UK"}, {0, "UK"},  {48, "UK"}, {50, "UK"}, {51, "CL"}, {52, "CS"}, {53, "SI"},
        {54, "LB"}, {55, "MD"}, {56, "UA"}, {57, "LV"}, {58, "SK"}, {59, "CR"}, {60, "EE"},
        {61, "CN"}, {62, "UK"}, {1000, "UK"},
    };
    for (const auto& [flag, code] : cases) EXPECT_EQ(CountryCode(flag), code) << flag;
}

// The third word is derived from the first: flag 55 gives "MD". The numbers are written as passed,
// even -1.
TEST(UserDescriptor, FourWordsEndingInTheClientTag) {
    EXPECT_EQ(UserDescriptor(55, 3), "55 3 MD Vantalo2");
    EXPECT_EQ(UserDescriptor(0, 12), "0 12 UK Vantalo2");
    EXPECT_EQ(UserDescriptor(50, 0), "50 0 UK Vantalo2");
    EXPECT_EQ(UserDescriptor(-1, 0), "-1 0 UK Vantalo2");
}
