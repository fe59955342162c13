/*
 * Picks CTCP and DCC message text apart into plain fields, without judging or converting them.
 * ParseDccOffer first looks at the verb: ACCEPT has no address and goes to ParseAccept, which
 * reads from left to right with NextToken. For other verbs the file name is cut out first, since
 * it may hold blanks, and the remaining words are then taken by position. Ports and sizes stay
 * text; ParseDccNumber is there to turn such words into numbers.
 */
#include "core/irc/dcc_offer.h"

#include "core/irc/irc_line.h"
#include "core/text/ansi_case.h"

#include <limits>

namespace vantalo {

namespace {

// The next blank-separated word of s, or a double-quoted one.
std::string_view NextToken(std::string_view& s, bool allowQuotes) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    s.remove_prefix(b);
    if (allowQuotes && !s.empty() && s[0] == '"') {
        size_t close = s.find('"', 1);
        // A missing closing quote makes the rest of the text the word, and s ends up empty.
        std::string_view word = s.substr(1, close == std::string_view::npos ? s.npos : close - 1);
        s.remove_prefix(close == std::string_view::npos ? s.size() : close + 1);
        return word;
    }
    size_t e = s.find(' ');
    std::string_view word = s.substr(0, e);
    s.remove_prefix(e == std::string_view::npos ? s.size() : e);
    return word;
}

// DCC ACCEPT answers a resume: "DCC ACCEPT file port position".
DccOfferFields ParseAccept(std::string_view body) {
    DccOfferFields f;
    f.Kind = DccKind::Accept;
    NextToken(body, false); // DCC
    NextToken(body, false); // ACCEPT
    f.File = std::string(NextToken(body, true));
    f.Port = std::string(NextToken(body, false));
    f.Size = std::string(TrimIrc(body));
    return f;
}

} // namespace

std::string_view CtcpBody(std::string_view content) {
    if (content.empty()) return {};
    // The first character is dropped unchecked, so the caller must have seen the 0x01. If no
    // second one follows, the body runs to the end.
    std::string_view body = content.substr(1);
    return body.substr(0, body.find('\x01'));
}

std::optional<std::int64_t> ParseDccNumber(std::string_view word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i == word.size()) return std::nullopt;
    std::uint64_t value = 0;
    // The negative range reaches one further, to 2^63.
    const std::uint64_t limit =
        negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                 : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        std::uint64_t d = static_cast<std::uint64_t>(word[i] - '0');
        // Tests before multiplying, so value never passes the limit. After 922337203685477580 a
        // final 7 still fits a positive number, but an 8 does not.
        if (value > (limit - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    // Negating while still unsigned also works for 2^63, which has no positive signed counterpart.
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

DccOfferFields ParseDccOffer(std::string_view body) {
    {
        // Works on a copy of the view, so ParseAccept still gets the body from its first word.
        std::string_view probe = body;
        NextToken(probe, false);
        if (SameTextAnsi(NextToken(probe, false), "accept")) return ParseAccept(body);
    }

    std::string work(body);
    std::string file;
    if (size_t q1 = work.find('"'); q1 != std::string::npos) {
        size_t q2 = work.find("\" ");
        if (q2 != std::string::npos && q2 > q1) file = work.substr(q1 + 1, q2 - q1 - 1);
        // The 3 covers both quotes and the blank after them: DCC SEND "my file.txt" 1 2 3 loses 14
        // characters and becomes "DCC SEND 1 2 3".
        work.erase(q1, file.size() + 3);
    } else {
        // Unquoted, the name lies between the second and third blank. "DCC SEND a.txt 1 2 3" loses
        // " a.txt" and also becomes "DCC SEND 1 2 3".
        size_t b1 = work.find(' ');
        size_t b2 = b1 == std::string::npos ? b1 : work.find(' ', b1 + 1);
        if (b2 != std::string::npos) {
            size_t end = work.find(' ', b2 + 1);
            file = work.substr(b2 + 1, end == std::string::npos ? end : end - b2 - 1);
        }
        // From the ninth character: right for four-letter verbs only.
        if (work.size() > 8) work.erase(8, file.size() + 1);
    }

    std::string_view rest = work;
    std::string_view w[6];
    // TakeWord needs a blank after the word, so the last word stays in rest: "DCC SEND 1 2 3"
    // fills four entries, leaves two empty and keeps "3" as the size.
    for (auto& word : w) word = TakeWord(rest);

    DccOfferFields f;
    const std::string verb = LowerAnsi(w[1]);
    if (verb == "chat") {
        TakeWord(rest);
        TakeWord(rest);
        f.Kind = DccKind::Chat;
        f.Address = std::string(w[2]);
        f.Port = std::string(rest);
    } else if (verb == "resume") {
        f.Kind = DccKind::Resume;
    } else if (verb == "send") {
        // Both separators are cut, one after the other: "a/b\c.txt" becomes "b\c.txt", then
        // "c.txt".
        if (size_t slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
        if (size_t back = file.rfind('\\'); back != std::string::npos) file.erase(0, back + 1);
        f.Kind = DccKind::Send;
        f.File = std::move(file);
        f.Address = std::string(w[2]);
        f.Port = std::string(w[3]);
        f.Size = std::string(rest);
    }
    return f;
}

} // namespace vantalo
