#pragma once
// The "wa://" game links handed to the game. Fields from the lobby (the
// channel scheme, game identifiers) are percent-encoded past letters,
// digits, "-._~" and ",", so each stays one field of the query and nothing
// of them reaches the game's command line as a blank, a quote or a
// separator; the join link's host, from another player's registration, is
// checked instead. The direct dialog's fields go in as the user typed them.
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantalo {

// A link that cannot be built from what the lobby or the user gave;
// what() is the message for the user.
class GameLinkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The port field's placeholder in the direct dialog.
inline constexpr std::string_view kDefaultPortText = "<default>";
// The game's hosting port when win.ini names none.
inline constexpr std::string_view kDefaultHostingPort = "17011";

// A lobby field as it goes into a link's query.
std::string LinkField(std::string_view value);

// Hosting through the lobby: the game hosts, so the link names no host.
std::string HostingLink(std::string_view gameId, std::string_view scheme);

// Joining a listed game: scheme before gameid. Throws GameLinkError when the
// registered address holds anything but host-name, address and port
// characters, since "?", "&" or "#" in it would rewrite the link's query.
std::string JoiningLink(std::string_view address, std::string_view scheme, std::string_view gameId);

// Whether text is a plausible host[:port]: letters, digits, ".", "-", "_",
// ":", "[" and "]" only, and not empty.
bool IsLinkHostText(std::string_view address);

// Whether text handed in from outside is a game link: "wa://" (any letter
// case) and no control characters.
bool IsGameLinkText(std::string_view text);

// The direct dialog's fields.
struct DirectLinkFields {
    std::string host;
    std::string port;
    std::string gameId;
    std::string scheme;
};

// The link Go starts: the fields as typed (an empty host makes the game
// host); the query is always there.
std::string DirectGoLink(const DirectLinkFields& f);

// The link shown for copying: an empty host becomes localAddress,
// "<default>" becomes ":" + hostingPort, and the query appears only when the
// game ID or the scheme is set.
std::string DirectShownLink(const DirectLinkFields& f, std::string_view localAddress,
                            std::string_view hostingPort);

} // namespace vantalo
