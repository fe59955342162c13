/*
 * Cuts received lines and their prefixes into fields and reads numbers from them. Most results are
 * views into the caller's text, or into a scratch string when characters had to be left out, so
 * they last only as long as that storage stays unchanged. SplitIrcLine makes the first cut; the
 * prefix functions and the word functions then work on a field or on the whole line. Blanks are
 * counted one by one, so two in a row enclose an empty word.
 */
#include "core/irc/irc_line.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantalo {

namespace {

// Everything after pos, leaving out every further occurrence of mark.
std::string_view AfterLeavingOut(std::string_view s, size_t pos, char mark, std::string& scratch) {
    std::string_view rest = s.substr(pos + 1);
    // The usual case copies nothing. Otherwise the result lies in scratch and the next use of
    // scratch overwrites it: "n!a!b" cut at the first "!" gives "ab".
    if (rest.find(mark) == std::string_view::npos) return rest;
    scratch.clear();
    for (char c : rest)
        if (c != mark) scratch += c;
    return scratch;
}

// Cuts a blank-ended field off the front of s as the splitter does.
std::string_view CutField(std::string_view& s) {
    // Without a blank nothing is cut and s keeps its text, which is how the last word of a line
    // ends up in Trailing.
    size_t a = s.find(' ');
    if (a == std::string_view::npos) return {};
    std::string_view field = s.substr(0, a);
    s.remove_prefix(a + 1);
    return field;
}

} // namespace

// For ":bob!b@h PRIVMSG #c :hi there" the fields are "bob!b@h", "PRIVMSG", "#c", an empty Param2
// and "hi there". For "JOIN #c" no blank follows the channel, so "#c" arrives in Trailing and not
// in Param1.
IrcLine SplitIrcLine(std::string_view s) {
    IrcLine f;
    if (!s.empty() && s[0] == ':') {
        size_t a = s.find(' ');
        if (a != std::string_view::npos) {
            if (a > 1) f.Prefix = s.substr(1, a - 1);
            s.remove_prefix(a + 1);
        }
    }
    f.Command = CutField(s);
    // A leading ":" starts the trailing text, which may contain blanks, so no parameter may be cut
    // from it. The test is repeated for Param2 because cutting Param1 can expose the colon.
    if (s.empty() || s[0] != ':') f.Param1 = CutField(s);
    if (s.empty() || s[0] != ':') f.Param2 = CutField(s);
    if (s.size() >= 2) f.Trailing = s[0] == ':' ? s.substr(1) : s;
    return f;
}

std::string_view PrefixNick(std::string_view prefix) {
    prefix = TrimIrc(prefix);
    // Without a "!" find gives npos and the whole prefix is the nick, as with a server name.
    return prefix.substr(0, prefix.find('!'));
}

std::string_view PrefixIdent(std::string_view prefix) {
    std::string unused; // the ident never needs it
    // Ident is a view into prefix, not into the local string, so it outlives this call; Host could
    // not be returned this way.
    return SplitPrefix(prefix, unused).Ident;
}

std::string_view PrefixUserHost(std::string_view prefix, std::string& scratch) {
    prefix = TrimIrc(prefix);
    size_t bang = prefix.find('!');
    if (bang == std::string_view::npos) return {};
    return AfterLeavingOut(prefix, bang, '!', scratch);
}

std::string_view PrefixHost(std::string_view prefix, std::string& scratch) {
    return SplitPrefix(prefix, scratch).Host;
}

PrefixParts SplitPrefix(std::string_view prefix, std::string& hostScratch) {
    prefix = TrimIrc(prefix);
    PrefixParts parts;
    const size_t bang = prefix.find('!');
    const size_t at = prefix.find('@');
    // The nick ends at "!" only: "bob@h" gives the nick "bob@h" and the host "h".
    parts.Nick = prefix.substr(0, bang);
    // An "@" before the "!" leaves no ident.
    if (bang != std::string_view::npos && (at == std::string_view::npos || at > bang))
        parts.Ident = prefix.substr(bang + 1, at == std::string_view::npos ? at : at - bang - 1);
    if (at != std::string_view::npos) parts.Host = AfterLeavingOut(prefix, at, '@', hostScratch);
    return parts;
}

std::optional<std::int32_t> ParseIrcInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    // The sign comes before the base mark, so "-$1F" is -31.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects a text with no digits left, such as "", "-", "$" or "0x".
    if (i == s.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * base + d;
        // Checked after each digit, so value stays within 32 bits and the next multiplication
        // cannot overflow 64.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 10) {
        if (!negative && value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
        if (negative && value > 0x80000000ull) return std::nullopt;
        return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                                  : static_cast<std::int64_t>(value));
    }
    // Hexadecimal takes all 32 bits, as the run-time's conversion does.
    auto bits = static_cast<std::uint32_t>(value);
    // Negates in unsigned arithmetic, where wrapping is defined. "$FFFFFFFF" gives -1 and
    // "-$FFFFFFFF" gives 1.
    if (negative) bits = ~bits + 1u;
    return static_cast<std::int32_t>(bits);
}

// 324 is listed twice, as it always was; the duplicate changes nothing.
const int KnownNumerics[34] = {250, 251, 252, 253, 254, 255, 265, 266, 301, 303, 311, 312,
                               313, 315, 317, 318, 319, 321, 322, 323, 324, 324, 329, 332,
                               333, 352, 353, 366, 372, 373, 375, 376, 401, 433};

bool IsKnownNumeric(std::string_view c) {
    if (c.size() != 3 || c[0] < '1' || c[0] > '9' || c[1] < '0' || c[1] > '9' || c[2] < '0' ||
        c[2] > '9')
        return false;
    int n = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
    // A linear search, so the table needs no order; its size is also stated in the header and must
    // change with it.
    return std::find(std::begin(KnownNumerics), std::end(KnownNumerics), n) !=
           std::end(KnownNumerics);
}

std::string_view LessWords(std::string_view s, int k) {
    for (int i = 0; i < k; ++i) {
        size_t a = s.find(' ');
        // With too few blanks the last word remains: "a b" less 3 words is "b".
        if (a == std::string_view::npos) break;
        s.remove_prefix(a + 1);
    }
    return s;
}

std::string_view FirstWord(std::string_view s) { return s.substr(0, s.find(' ')); }

std::string_view ThirdWord(std::string_view s) {
    s = LessWords(s, 2);
    size_t a = s.find(' ');
    // The third word counts only when a blank follows it: "a b c d" gives "c", "a b c" gives
    // nothing.
    if (a == std::string_view::npos) return {};
    return TrimIrc(s.substr(0, a + 1));
}

std::string_view AfterSecondColon(std::string_view s) {
    for (int i = 0; i < 2; ++i) {
        size_t a = s.find(':');
        // With a single colon the text after it is returned, with none the whole text.
        if (a == std::string_view::npos) break;
        s.remove_prefix(a + 1);
    }
    return s;
}

std::string_view TakeWord(std::string_view& rest) {
    size_t a = rest.find(' ');
    if (a == std::string_view::npos) return {};
    // A blank at the front yields an empty word yet still shortens rest, so an empty result alone
    // does not mean the end.
    std::string_view word = TrimIrc(rest.substr(0, a + 1));
    rest.remove_prefix(a + 1);
    return word;
}

std::string DropColonMarks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Skips just one colon after a blank: "a :b ::c" becomes "a b :c".
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ':') ++i;
    }
    return out;
}

std::size_t FirstLineBreak(std::string_view text) {
    // An empty view may have a null data pointer, which memchr must not be given.
    if (text.empty()) return std::string_view::npos;
    const char* cr = static_cast<const char*>(std::memchr(text.data(), '\r', text.size()));
    const std::size_t limit = cr ? static_cast<std::size_t>(cr - text.data()) : text.size();
    // The search stops at the CR, so an LF found here comes before it: "ab\r\n" gives 2, the place
    // of the CR.
    const char* lf = static_cast<const char*>(std::memchr(text.data(), '\n', limit));
    if (lf) return static_cast<std::size_t>(lf - text.data());
    return cr ? limit : std::string_view::npos;
}

} // namespace vantalo
