/*
 * Builds the lobby's request URLs from a shared base and encoded query values. Callers prepare the
 * channel key and the registered name first, as the URL functions only encode what they are given.
 */
#include "core/lobby/lobby_urls.h"

#include "core/text/percent_encode.h"

namespace vantalo {

namespace {

constexpr const char* kBase = "/wormageddonweb/";

std::string Base(std::string_view server) {
    return "http://" + std::string(server) + kBase;
}

} // namespace

std::string ChannelKey(std::string_view channel) {
    std::string key(channel);
    size_t hash = key.find('#');
    // Takes out the first "#" wherever it stands, so "a#b" becomes "ab".
    if (hash != std::string::npos) key.erase(hash, 1);
    return key;
}

std::string RegisteredGameName(std::string_view typedName) {
    std::string name = "\xDF";
    // "My game" becomes byte 0xDF followed by "My_game"; other special characters stay until
    // EncodeQueryValue.
    for (char c : typedName) name += (c == ' ') ? '_' : c;
    return name;
}

std::string EncodeQueryValue(std::string_view value) {
    // Keeping ":" leaves a "host:port" value as it is, while the leading 0xDF of a game name
    // becomes "%DF".
    return PercentEncode(value, ":");
}

std::string LogonUrl(std::string_view server) {
    return Base(server) + "Login.asp?UserName=&Password=&IPAddress=";
}

std::string GameListUrl(std::string_view server, std::string_view channelKey) {
    return Base(server) + "GameList.asp?Channel=" + EncodeQueryValue(channelKey);
}

std::string ChannelSchemeUrl(std::string_view server, std::string_view channelKey) {
    return Base(server) + "RequestChannelScheme.asp?Channel=" + EncodeQueryValue(channelKey);
}

std::string CreateGameUrl(std::string_view server, std::string_view name,
                          std::string_view hostAddress, std::string_view nick,
                          std::string_view channelKey, int flag) {
    // The flag needs no encoding, since to_string yields only digits and perhaps a minus sign.
    return Base(server) + "Game.asp?Cmd=Create&Name=" + EncodeQueryValue(name) +
           "&HostIP=" + EncodeQueryValue(hostAddress) + "&Nick=" + EncodeQueryValue(nick) +
           "&Chan=" + EncodeQueryValue(channelKey) + "&Loc=" + std::to_string(flag) +
           "&Type=0&Pass=0";
}

std::string CloseGameUrl(std::string_view server, std::string_view gameId,
                         std::string_view name) {
    return Base(server) + "Game.asp?Cmd=Close&GameID=" + EncodeQueryValue(gameId) +
           "&Name=" + EncodeQueryValue(name) + "&HostID=&GuestID=&GameType=0";
}

} // namespace vantalo
