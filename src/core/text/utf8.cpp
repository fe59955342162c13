/*
 * Reads and writes single Unicode characters. NextCodePoint is the strict reader, and IsValidUtf8
 * runs it over a whole text. The two append functions check nothing: they encode whatever value
 * they are given.
 */
#include "core/text/utf8.h"

namespace vantalo {

// The caller must ensure at < s.size(). Success moves at past the character; failure moves it by
// exactly one byte and leaves cp alone, so a loop always advances and can retry from the next
// byte.
bool NextCodePoint(std::string_view s, std::size_t& at, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[at]);
    if (b < 0x80) {
        cp = b;
        ++at;
        return true;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards only values beyond 0x10FFFF, so
    // they fail as lead bytes, as do continuation bytes.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1, value = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2, value = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3, value = b & 0x07, least = 0x10000;
    } else {
        ++at;
        return false;
    }
    // The last byte needed sits at at + extra, so this test keeps the loop below inside the text.
    if (at + static_cast<std::size_t>(extra) >= s.size()) { // cut short
        ++at;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        value = (value << 6) | (c & 0x3F);
    }
    // E0 80 80 gives 0, below the least value 0x800 for three bytes, and ED A0 80 gives 0xD800, a
    // surrogate; both are refused.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return false;
    }
    cp = value;
    at += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    char32_t cp = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (!NextCodePoint(bytes, at, cp)) return false;
    }
    return true;
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For 0xE9 the upper bits give C3 and the low six give A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // 0x1F600 leaves 0xF600, whose upper bits give D83D and whose low ten give DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

} // namespace vantalo
