/*
 * Parses the plain-text answers of the lobby server and of the address and server lists into
 * values. Most parsers first cut the body with SplitAnswerLines and then pick tags or words out of
 * certain lines. Only ParseLogonAnswer throws, since there is no going on without an IRC server;
 * the others return an empty result when they find nothing.
 */
#include "core/lobby/lobby_answers.h"

#include "core/chat/words.h"
#include "core/text/name_value.h"

namespace vantalo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same text, so the text must outlive the result.
std::string_view Trim(std::string_view s, bool (*drop)(char)) {
    while (!s.empty() && drop(s.front())) s.remove_prefix(1);
    while (!s.empty() && drop(s.back())) s.remove_suffix(1);
    return s;
}

size_t FindNoCase(std::string_view text, std::string_view what) {
    if (what.size() > text.size()) return std::string_view::npos;
    for (size_t i = 0; i + what.size() <= text.size(); ++i)
        if (SameTextAscii(text.substr(i, what.size()), what)) return i;
    return std::string_view::npos;
}

// "host:port", "[v6]:port" -> host and port; anything else is all host.
void SplitHostPort(const std::string& server, std::string& host, int& port) {
    // These defaults are set first, so each early return below leaves the whole text as host and 0
    // as port.
    host = server;
    port = 0;
    // The last colon is the one before a port, since an IPv6 address holds colons of its own.
    size_t colon = server.rfind(':');
    if (colon == std::string::npos) return;
    std::string_view name(server.data(), colon);
    std::string_view digits = std::string_view(server).substr(colon + 1);
    bool bracketed = name.size() >= 2 && name.front() == '[' && name.back() == ']';
    if (!bracketed && name.find(':') != std::string_view::npos) return; // bare IPv6
    // Five digits at most keep value under 100000, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 5) return;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return;
        value = value * 10 + (c - '0');
    }
    // "host:6667" is split, but "host:70000" stays whole as the host, with port 0.
    if (value < 1 || value > 65535) return;
    if (bracketed) name = name.substr(1, name.size() - 2);
    if (name.empty()) return;
    host = std::string(name);
    port = value;
}

} // namespace

// CR, LF and CR LF each end one line. Empty lines in between are kept, because callers go by line
// position, but a final line break adds none: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitAnswerLines(std::string_view body) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n') continue;
        lines.emplace_back(body.substr(start, i - start));
        // Steps over the LF of a pair, which would otherwise count as a further, empty line.
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < body.size()) lines.emplace_back(body.substr(start));
    return lines;
}

LogonAnswer ParseLogonAnswer(std::string_view body) {
    static constexpr std::string_view kConnect = "<CONNECT ";
    std::vector<std::string> lines = SplitAnswerLines(body);
    // A view into lines, which must stay unchanged while first and tag are in use.
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    size_t at = first.find(kConnect);
    if (at == std::string_view::npos)
        throw LobbyAnswerError("The lobby server's answer names no IRC server.");

    std::string_view tag = first.substr(at + kConnect.size());
    // With no ">" find gives npos, and the rest of the line is taken as the tag.
    tag = tag.substr(0, tag.find('>'));
    const std::vector<std::string> words = TWords(tag).Words();
    if (words.empty()) throw LobbyAnswerError("The lobby server's answer names no IRC server.");

    LogonAnswer answer;
    answer.Server = words[0];
    SplitHostPort(answer.Server, answer.Host, answer.Port);
    // The server was word 0, so options start at 1. The split is at the first "=", so a password
    // may contain more of them, and a repeated IRCPASS replaces the earlier one.
    for (size_t i = 1; i < words.size(); ++i) {
        std::string_view word = words[i];
        size_t eq = word.find('=');
        if (eq != std::string_view::npos && SameTextAscii(word.substr(0, eq), "IRCPASS"))
            answer.Password = std::string(word.substr(eq + 1));
    }

    // Only a JOIN tag moves the user; other second lines (a message of the
    // day, say) leave the channel alone.
    if (lines.size() >= 2) {
        std::string_view second = Trim(lines[1], IsBlank);
        static constexpr std::string_view kJoin = "<JOIN ";
        // Letter case matters here and the tag must open the line, unlike the scheme tag, which is
        // found anywhere in its line and in any case.
        if (second.substr(0, kJoin.size()) == kJoin) {
            std::string_view inner = second.substr(kJoin.size());
            size_t close = inner.find('>');
            if (close != std::string_view::npos) {
                std::string_view channel = Trim(inner.substr(0, close), IsBlank);
                // A name that is empty or has a blank inside is ignored, and answer.Channel keeps
                // its initial value.
                if (!channel.empty() && channel.find_first_of(" \t") == std::string_view::npos)
                    answer.Channel = std::string(channel);
            }
        }
    }
    return answer;
}

std::string ParseSchemeAnswer(std::string_view body) {
    static constexpr std::string_view kScheme = "<SCHEME=";
    std::vector<std::string> lines = SplitAnswerLines(body);
    if (lines.empty()) return {};
    std::string_view first = lines[0];
    // "<SCHEME=Pf,Be>" gives "Pf,Be"; a missing tag and an empty value both come back as an empty
    // text.
    size_t at = FindNoCase(first, kScheme);
    if (at == std::string_view::npos) return {};
    std::string_view value = first.substr(at + kScheme.size());
    return std::string(value.substr(0, value.find('>')));
}

std::vector<GameRecord> ParseGameList(std::string_view body) {
    std::vector<GameRecord> games;
    std::vector<std::string> lines = SplitAnswerLines(body);
    // The first and last lines are taken as the frame of the list and skipped, so fewer than three
    // lines give no games. Writing i + 1 < size() avoids size() - 1, which would wrap on an empty
    // answer.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.find("<GAMELIST") != std::string::npos) continue;
        TWords words(line);
        GameRecord game;
        game.Name = words.Word(1);
        game.Nick = words.Word(2);
        game.Address = words.Word(3);
        game.Flag = words.Word(4);
        // Only the exact word "1" marks a game as passworded. Word 5 is not read.
        game.Passworded = words.Word(6) == "1";
        game.Id = words.Word(7);
        games.push_back(std::move(game));
    }
    return games;
}

std::string GameIdFromSetGameId(std::string_view headerValue) {
    std::string_view value = Trim(headerValue, IsBlank);
    // One leading colon is dropped along with the blanks around it: " : 42" gives "42".
    if (!value.empty() && value.front() == ':') value = Trim(value.substr(1), IsBlank);
    return std::string(value);
}

std::string ParsePublicAddress(std::string_view body) {
    auto isSpaceOrControl = [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Wider than IsBlank, so line breaks around the address go as well. The unsigned cast
        // keeps bytes above 127 from counting as negative and being stripped.
        return u <= 32 || u == 127;
    };
    while (!body.empty() && isSpaceOrControl(body.front())) body.remove_prefix(1);
    while (!body.empty() && isSpaceOrControl(body.back())) body.remove_suffix(1);
    return std::string(body);
}

std::vector<std::string> ParseServerList(std::string_view body) {
    std::vector<std::string> servers;
    for (const std::string& line : SplitAnswerLines(body)) {
        std::string_view server = Trim(line, IsBlank);
        // Blank lines are skipped, so each entry returned holds some text; order and duplicates
        // stay as sent.
        if (!server.empty()) servers.emplace_back(server);
    }
    return servers;
}

} // namespace vantalo
