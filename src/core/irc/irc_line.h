#pragma once
// Decoding of received IRC lines: bytes in, fields out, no state. The
// dispatcher in rizizu.cpp decides what the fields mean.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

// Removes every character with a code from 0 to 32 at both ends.
constexpr std::string_view TrimIrc(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// The fields of a main-phase line; each empty when absent. Views into the
// line that was split. A line with more than two middle parameters keeps the
// rest, unsplit, in Trailing.
struct IrcLine {
    std::string_view Prefix;
    std::string_view Command;
    std::string_view Param1;
    std::string_view Param2;
    std::string_view Trailing;
};

IrcLine SplitIrcLine(std::string_view line);

// Parts of a "nick!ident@host" prefix (trimmed first).
std::string_view PrefixNick(std::string_view prefix);
std::string_view PrefixIdent(std::string_view prefix);
// These two leave out any further "!" (or "@"); when there is one the
// result is built in scratch.
std::string_view PrefixUserHost(std::string_view prefix, std::string& scratch);
std::string_view PrefixHost(std::string_view prefix, std::string& scratch);

// Nick, ident and host at once, as the functions above give them, with one
// look at the prefix.
struct PrefixParts {
    std::string_view Nick;
    std::string_view Ident;
    std::string_view Host;
};
PrefixParts SplitPrefix(std::string_view prefix, std::string& hostScratch);

// A whole text as a signed 32-bit integer: leading blanks, a sign, and the
// hexadecimal forms "$1F" and "0x1F" are accepted. Empty is not a number.
std::optional<std::int32_t> ParseIrcInt(std::string_view s);
inline bool IsNumeric(std::string_view s) { return ParseIrcInt(s).has_value(); }

// The numeric replies the main phase handles; others are ignored. Exact
// text comparison: "001" is no entry.
bool IsKnownNumeric(std::string_view command);
extern const int KnownNumerics[34];

// Word rules over a whole line.
std::string_view LessWords(std::string_view s, int k);  // without its first k words
std::string_view FirstWord(std::string_view s);         // before the first blank
std::string_view ThirdWord(std::string_view s);
std::string_view AfterSecondColon(std::string_view s);
// Takes the text up to and including the first blank off the front of rest
// and returns it trimmed; empty (and rest unchanged) when no blank is left.
std::string_view TakeWord(std::string_view& rest);
// Every " :" becomes " ".
std::string DropColonMarks(std::string_view s);
// Where the first line of a text ends: its first CR or LF; npos when it has none.
std::size_t FirstLineBreak(std::string_view text);

} // namespace vantalo
