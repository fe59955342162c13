#include "core/chat/links.h"

#include "core/text/name_value.h"

#include <array>

namespace vantalo {

namespace {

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

bool StartsNoCase(std::string_view s, std::size_t at, std::string_view p) {
    return s.size() - at >= p.size() && SameTextAscii(s.substr(at, p.size()), p);
}

// Drops trailing punctuation, and closing brackets that close nothing inside.
std::size_t TrimEnd(std::string_view text, std::size_t start, std::size_t end) {
    while (end > start) {
        const char c = text[end - 1];
        if (c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\'') {
            --end;
            continue;
        }
        const char open = c == ')' ? '(' : c == ']' ? '[' : c == '}' ? '{' : 0;
        if (open) {
            int balance = 0;
            for (std::size_t i = start; i < end; ++i) {
                if (text[i] == open) ++balance;
                if (text[i] == c) --balance;
            }
            if (balance < 0) {
                --end;
                continue;
            }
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
    if (StartsNoCase(link, 0, "www.")) return "http://" + std::string(link);
    if (StartsNoCase(link, 0, "ftp.")) return "ftp://" + std::string(link);
    for (std::string_view p : kPrefixes)
        if (StartsNoCase(link, 0, p)) return std::string(link);
    if (link.find('@') != std::string_view::npos) return "mailto:" + std::string(link);
    return std::string(link);
}

} // namespace vantalo
