#pragma once
// Parsing of the lobby service's answers. Answers come from outside: every
// function accepts any bytes and never reads past them.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// An answer that cannot serve its purpose; what() is the user's message.
class LobbyAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits at CR, LF or CR LF; a break at the very end makes no empty last line.
std::vector<std::string> SplitAnswerLines(std::string_view body);

struct LogonAnswer {
    std::string Server;                  // as the CONNECT tag names it, e.g. "1.2.3.4:6667"
    std::string Host;                    // Server less its port
    int Port = 0;                        // 0 when the tag names no port
    std::optional<std::string> Password; // from an IRCPASS= attribute
    std::optional<std::string> Channel;  // from a "<JOIN #channel>" second line
};

// Reads "<CONNECT host[:port] [IRCPASS=word]...>" from line 1 (anything may
// follow the tag, such as a message of the day) and an optional second line
// "<JOIN #channel>". Throws LobbyAnswerError when line 1 holds no CONNECT tag.
LogonAnswer ParseLogonAnswer(std::string_view body);

// The text of the "<SCHEME=...>" tag of line 1 (tag matched without regard
// to case); empty when there is none ("<NOTHING>", an empty answer).
std::string ParseSchemeAnswer(std::string_view body);

struct GameRecord {
    std::string Name;
    std::string Nick;
    std::string Address; // as the hoster registered it, maybe with ":port"
    std::string Flag;    // decimal text as sent; the reader checks it
    bool Passworded = false;
    std::string Id;
};

// The lines between the first and the last, skipping empty lines and those
// holding "<GAMELIST"; words 1, 2, 3, 4, 6 and 7 of each (missing words empty).
std::vector<GameRecord> ParseGameList(std::string_view body);

// The game identifier from the value of the SetGameId header: the lobby
// sends "SetGameId: : 1234", so a leading ":" and blanks are dropped.
std::string GameIdFromSetGameId(std::string_view headerValue);

// The whole body less leading and trailing blanks and control characters.
std::string ParsePublicAddress(std::string_view body);

// One lobby server address per non-empty line, blanks around it removed.
std::vector<std::string> ParseServerList(std::string_view body);

} // namespace vantalo
