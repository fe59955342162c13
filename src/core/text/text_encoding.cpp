/*
 * Converts between the bytes of a text and Unicode characters. DecodingOf judges a whole text, and
 * ForEachChar walks the bytes by such a judgement, handing each character to a caller that writes
 * UTF-8, UTF-16 or code-page bytes. A text decoded in pieces needs the Decoding of the whole
 * passed to each AppendDecoded call, since a piece on its own may be judged differently.
 */
#include "core/text/text_encoding.h"

#include "core/text/utf8.h"

namespace vantalo {

namespace {

// Utf8 has no page of its own and gets Windows-1252, the page for its stray bytes.
CodePage PageOf(TextEncoding e) {
    switch (e) {
    case TextEncoding::Windows1250: return CodePage::Windows1250;
    case TextEncoding::Windows1251: return CodePage::Windows1251;
    case TextEncoding::Windows1257: return CodePage::Windows1257;
    case TextEncoding::Windows1252:
    case TextEncoding::Utf8: break;
    }
    return CodePage::Windows1252;
}

bool SameNameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Calls f(code point) for every character of the text as the decoding reads it.
template <typename F> void ForEachChar(std::string_view bytes, Decoding d, F f) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (b < 0x80) {
            f(char32_t{b});
            ++at;
            continue;
        }
        if (d.utf8) {
            char32_t cp = 0;
            const std::size_t from = at;
            if (NextCodePoint(bytes, at, cp)) {
                f(cp);
                continue;
            }
            // Only the first byte of a failed sequence is read through the code page; the bytes
            // after it get a fresh try. E2 82 41 thus gives two code-page characters and then "A".
            at = from + 1;
        } else {
            ++at;
        }
        f(char32_t{CodePageChar(d.page, b)});
    }
}

} // namespace

const char* TextEncodingName(TextEncoding e) {
    switch (e) {
    case TextEncoding::Windows1250: return "windows-1250";
    case TextEncoding::Windows1251: return "windows-1251";
    case TextEncoding::Windows1257: return "windows-1257";
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Windows1252: break;
    }
    return "windows-1252";
}

// Names are compared with what TextEncodingName returns, so both directions share one spelling. An
// encoding left out of kTextEncodings would not be found.
std::optional<TextEncoding> TextEncodingFromName(std::string_view name) {
    for (TextEncoding e : kTextEncodings)
        if (SameNameAscii(name, TextEncodingName(e))) return e;
    return std::nullopt;
}

Decoding DecodingOf(std::string_view bytes, TextEncoding setting) {
    if (setting == TextEncoding::Utf8) return {true, CodePage::Windows1252};
    // The bytes C3 A9 count as UTF-8 under every setting, while a lone E9 is read in the setting's
    // page.
    return {!IsAscii(bytes) && IsValidUtf8(bytes), PageOf(setting)};
}

std::string DecodeText(std::string_view bytes, TextEncoding setting) {
    const Decoding d = DecodingOf(bytes, setting);
    // Text that is already valid UTF-8 is copied. Under Utf8 a text with stray bytes fails this
    // test and is rebuilt below.
    if (IsAscii(bytes) || (d.utf8 && IsValidUtf8(bytes))) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    ForEachChar(bytes, d, [&out](char32_t c) { AppendUtf8(out, c); });
    return out;
}

void AppendDecoded(std::u16string& out, std::string_view bytes, Decoding decoding) {
    ForEachChar(bytes, decoding, [&out](char32_t c) { AppendUtf16(out, c); });
}

std::string EncodeText(std::string_view utf8, TextEncoding setting) {
    if (IsAscii(utf8)) return std::string(utf8);
    // Stray bytes read as Windows-1252 characters, as a decoding would.
    const Decoding read{true, CodePage::Windows1252};
    // Typed "Ã©" would be C3 A9 in Windows-1252, which reads back as "é"; such a text falls
    // through to the UTF-8 path.
    if (setting != TextEncoding::Utf8) {
        const CodePage page = PageOf(setting);
        std::string out;
        out.reserve(utf8.size());
        bool carried = true;
        ForEachChar(utf8, read, [&](char32_t c) {
            // Once one character has no byte in the page, the rest are not looked up. The output
            // is then incomplete and must not be returned.
            const int b = carried ? CodePageByte(page, c) : -1;
            if (b < 0) carried = false;
            else out += static_cast<char>(b);
        });
        // Bytes that would read as UTF-8 are sent as UTF-8, so they read
        // back as typed.
        if (carried && !IsValidUtf8(out)) return out;
    }
    // Otherwise each stray byte is written as its Windows-1252 character, so a lone E9 goes out as
    // C3 A9.
    if (IsValidUtf8(utf8)) return std::string(utf8);
    std::string out;
    ForEachChar(utf8, read, [&out](char32_t c) { AppendUtf8(out, c); });
    return out;
}

} // namespace vantalo
