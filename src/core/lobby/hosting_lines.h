#pragma once
// The texts hosting and joining put into the channel and the chat log.
#include "core/chat/colors.h"

#include <string>
#include <string_view>

namespace vantalo {

inline constexpr std::string_view kNoSchemeLine = "Could not get channel scheme.";
inline constexpr std::string_view kNoAddressLine = "Could not get your IP-address.";
inline constexpr std::string_view kNotAddedLine = "Could not add game.";
inline constexpr std::string_view kNotRemovedLine = "Couldn't remove game.";
// Why the game left the lobby without the user asking.
inline constexpr std::string_view kGameEndedLine =
    "The game has ended; your game was removed from the lobby.";
inline constexpr std::string_view kGameNotStartedLine =
    "The game did not start; your game was removed from the lobby.";
inline constexpr std::string_view kHostingTimeOutLine =
    "Two minutes have passed since hosting; your game was removed from the lobby.";

// Where the host address can be set, after kNoAddressLine.
std::string NoAddressHint(std::string_view winIniPath);

// The CTCP body for CtcpRequest: "ACTION is hosting a game: " + name + 0x01.
std::string HostAnnounceCtcp(std::string_view registeredName);

// timestampPrefix + "<pcol=A><i>* <b>" + nick + " is hosting a game: " +
// name + "</i></b></pcol>", A the "Actions" colour.
std::string HostAnnounceLine(std::string_view timestampPrefix, TColor actions,
                             std::string_view nick, std::string_view registeredName);

// "Joining <pcol=C>" + hoster + " (" + address + ")</pcol>.", C "Text 1".
std::string JoiningLine(TColor text1, std::string_view hoster, std::string_view address);

// The host address from the game's own settings: LocalAddress ":" HostingPort.
std::string HostAddressFromNetSettings(std::string_view localAddress, std::string_view hostingPort);

} // namespace vantalo
