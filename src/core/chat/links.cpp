/*
 * Finds addresses in one pass from left to right and completes them for opening. FindLinks tries
 * the known prefixes at word starts and looks around each '@' for a mail address; both ways record
 * the end of a hit in covered, so ranges do not overlap. LinkTarget later takes the text of one
 * address and tests the prefixes again to choose what goes in front.
 */
#include "core/chat/links.h"

#include "core/text/name_value.h"

#include <array>

namespace vantalo {

namespace {

// No entry is the beginning of another, so at most one can match at a position and their order
// does not matter.
constexpr std::array<std::string_view, 6> kPrefixes{"http://", "https://", "ftp://",
                                                    "mailto:", "www.",     "ftp."};

bool IsAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EndsLink(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '`' ||
           c == 0xA0;
}

bool IsMailLocal(unsigned char c) {
    return IsAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool IsHostChar(unsigned char c) { return IsAlnum(c) || c == '.' || c == '-'; }

// Needs at <= s.size(), since the unsigned subtraction would wrap beyond that.
bool StartsNoCase(std::string_view s, std::size_t at, std::string_view p) {
    return s.size() - at >= p.size() && SameTextAscii(s.substr(at, p.size()), p);
}

int BracketKind(char c, bool closing) {
    static constexpr std::string_view kOpen = "([{", kClose = ")]}";
    const std::size_t k = (closing ? kClose : kOpen).find(c);
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

// Drops trailing punctuation, and closing brackets that close nothing inside.
// One count of each bracket kind up front, kept up to date while the end moves
// back, so a long run of brackets costs one pass, not one scan per bracket.
std::size_t TrimEnd(std::string_view text, std::size_t start, std::size_t end) {
    std::array<long, 3> balance{}; // openers less closers, per kind
    for (std::size_t i = start; i < end; ++i) {
        if (const int k = BracketKind(text[i], false); k >= 0) ++balance[k];
        if (const int k = BracketKind(text[i], true); k >= 0) --balance[k];
    }
    while (end > start) {
        const char c = text[end - 1];
        if (c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\'') {
            --end;
            continue;
        }
        const int k = BracketKind(c, true);
        if (k >= 0 && balance[k] < 0) {
            ++balance[k]; // the closer left out no longer counts
            --end;
            continue;
        }
        break;
    }
    return end;
}

} // namespace

std::vector<TextRange> FindLinks(std::string_view text) {
    std::vector<TextRange> out;
    std::size_t i = 0;
    std::size_t covered = 0; // nothing before this may start a new address
    while (i < text.size()) {
        const bool boundary = i == 0 || !IsAlnum(static_cast<unsigned char>(text[i - 1]));
        if (boundary && i >= covered) {
            for (std::string_view p : kPrefixes) {
                if (!StartsNoCase(text, i, p)) continue;
                std::size_t end = i + p.size();
                while (end < text.size() && !EndsLink(static_cast<unsigned char>(text[end])))
                    ++end;
                end = TrimEnd(text, i, end);
                if (end > i + p.size()) {
                    out.push_back({i, end - i});
                    covered = end;
                }
                break;
            }
        }
        if (text[i] == '@' && i >= covered) {
            std::size_t start = i;
            while (start > covered && IsMailLocal(static_cast<unsigned char>(text[start - 1])))
                --start;
            while (start < i && text[start] == '.') ++start;
            std::size_t end = i + 1;
            while (end < text.size() && IsHostChar(static_cast<unsigned char>(text[end]))) ++end;
            while (end > i + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
            const std::string_view host = text.substr(i + 1, end - i - 1);
            const std::size_t dot = host.find('.');
            // Refuses "@b.c", "a@b", "a@.b" and "a@b..c"; the scan then goes on with the next
            // byte.
            if (start < i && dot != std::string_view::npos && dot > 0 &&
                host.find("..") == std::string_view::npos) {
                out.push_back({start, end - start});
                covered = end;
                i = end;
                continue;
            }
        }
        ++i;
    }
    return out;
}

std::string LinkTarget(std::string_view link) {
    // These two come first because kPrefixes holds them too, and the loop below would return them
    // without a scheme.
    if (StartsNoCase(link, 0, "www.")) return "http://" + std::string(link);
    if (StartsNoCase(link, 0, "ftp.")) return "ftp://" + std::string(link);
    for (std::string_view p : kPrefixes)
        if (StartsNoCase(link, 0, p)) return std::string(link);
    if (link.find('@') != std::string_view::npos) return "mailto:" + std::string(link);
    return std::string(link);
}

} // namespace vantalo
