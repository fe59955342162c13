#include "core/chat/find_text.h"

#include <algorithm>

namespace vantalo {

namespace {

unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Windows-1252 capitals with a small letter 0x10 or 0x20 above.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}

bool IsWordChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
        return true;
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E ||
           c == 0x9F || c == 0x83 || c == 0xAA || c == 0xB5 || c == 0xBA;
}

bool MatchAt(std::string_view text, std::string_view what, std::size_t at, unsigned options) {
    for (std::size_t i = 0; i < what.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[at + i]);
        const auto b = static_cast<unsigned char>(what[i]);
        if (options & foMatchCase ? a != b : Fold(a) != Fold(b)) return false;
    }
    if (options & foWholeWord) {
        if (at > 0 && IsWordChar(static_cast<unsigned char>(text[at - 1]))) return false;
        const std::size_t end = at + what.size();
        if (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]))) return false;
    }
    return true;
}

} // namespace

long FindText(std::string_view text, std::string_view what, long start, long length,
              unsigned options, bool downward) {
    const long size = static_cast<long>(text.size());
    const long n = static_cast<long>(what.size());
    if (n == 0) return -1;
    start = std::clamp(start, 0L, size);
    if (downward) {
        const long end = (length < 0 || length > size - start) ? size : start + length;
        for (long at = start; at + n <= end; ++at)
            if (MatchAt(text, what, static_cast<std::size_t>(at), options)) return at;
        return -1;
    }
    for (long at = start - n; at >= 0; --at)
        if (MatchAt(text, what, static_cast<std::size_t>(at), options)) return at;
    return -1;
}

} // namespace vantalo
