#pragma once
// The lobby's request URLs. S is the lobby server address (host, optionally
// ":port") inserted unchanged; every query value is percent-encoded so that
// a name holding "&", "#", "+" or a blank cannot add or change parameters.
#include <string>
#include <string_view>

namespace vantalo {

// The channel name less its first "#" ("#AnythingGoes" -> "AnythingGoes",
// "##x" -> "#x"); a name without "#" is used unchanged.
std::string ChannelKey(std::string_view channel);

// The name a game is registered and closed under: byte 0xDF, then the
// typed name with every blank replaced by "_".
std::string RegisteredGameName(std::string_view typedName);

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ and ":".
std::string EncodeQueryValue(std::string_view value);

std::string LogonUrl(std::string_view server);
std::string GameListUrl(std::string_view server, std::string_view channelKey);
std::string ChannelSchemeUrl(std::string_view server, std::string_view channelKey);

// name is the registered game name, flag the log-on dialog's flag number.
std::string CreateGameUrl(std::string_view server, std::string_view name,
                          std::string_view hostAddress, std::string_view nick,
                          std::string_view channelKey, int flag);
std::string CloseGameUrl(std::string_view server, std::string_view gameId,
                         std::string_view name);

} // namespace vantalo
