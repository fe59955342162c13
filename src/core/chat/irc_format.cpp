#include "core/chat/irc_format.h"

#include "core/chat/markup.h"
#include "core/text/hex_digit.h"

#include <array>

namespace vantalo {

namespace {

// 0xRRGGBB as the other programs list them; turned into 0x00BBGGRR below.
constexpr std::array<std::uint32_t, 99> kIrcColors{{
    // the sixteen standard colours
    0xFFFFFF,
    0x000000,
    0x00007F,
    0x009300,
    0xFF0000,
    0x7F0000,
    0x9C009C,
    0xFC7F00,
    0xFFFF00,
    0x00FC00,
    0x009393,
    0x00FFFF,
    0x0000FC,
    0xFF00FF,
    0x7F7F7F,
    0xD2D2D2,
    // 16 to 87: twelve hues in six shades
    0x470000,
    0x472100,
    0x474700,
    0x324700,
    0x004700,
    0x00472C,
    0x004747,
    0x002747,
    0x000047,
    0x2E0047,
    0x470047,
    0x47002A,
    0x740000,
    0x743A00,
    0x747400,
    0x517400,
    0x007400,
    0x007449,
    0x007474,
    0x004074,
    0x000074,
    0x4B0074,
    0x740074,
    0x740045,
    0xB50000,
    0xB56300,
    0xB5B500,
    0x7DB500,
    0x00B500,
    0x00B571,
    0x00B5B5,
    0x0063B5,
    0x0000B5,
    0x7500B5,
    0xB500B5,
    0xB5006B,
    0xFF0000,
    0xFF8C00,
    0xFFFF00,
    0xB2FF00,
    0x00FF00,
    0x00FFA0,
    0x00FFFF,
    0x008CFF,
    0x0000FF,
    0xA500FF,
    0xFF00FF,
    0xFF0098,
    0xFF5959,
    0xFFB459,
    0xFFFF71,
    0xCFFF60,
    0x6FFF6F,
    0x65FFC9,
    0x6DFFFF,
    0x59B4FF,
    0x5959FF,
    0xC459FF,
    0xFF66FF,
    0xFF59BC,
    0xFF9C9C,
    0xFFD39C,
    0xFFFF9C,
    0xE2FF9C,
    0x9CFF9C,
    0x9CFFDB,
    0x9CFFFF,
    0x9CD3FF,
    0x9C9CFF,
    0xDC9CFF,
    0xFF9CFF,
    0xFF94D3,
    // 88 to 98: greys
    0x000000,
    0x131313,
    0x282828,
    0x363636,
    0x4D4D4D,
    0x656565,
    0x818181,
    0x9F9F9F,
    0xBCBCBC,
    0xE2E2E2,
    0xFFFFFF,
}};

constexpr TColor FromRgb(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One or two digits at `at`: their number, and `at` moved past them.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at) {
    if (at >= text.size() || !IsDigit(text[at]))
        return std::nullopt;
    int n = text[at++] - '0';
    if (at < text.size() && IsDigit(text[at]))
        n = n * 10 + (text[at++] - '0');
    return n;
}

// Six hexadecimal digits at `at`.
std::optional<TColor> ReadHex(std::string_view text, std::size_t& at) {
    if (text.size() - at < 6)
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const int v = HexDigit(text[at + i]);
        if (v < 0)
            return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(v);
    }
    at += 6;
    return FromRgb(rgb);
}

// The colour codes: a first value for the text, then "," and a second one
// for the background (the comma is text when no value follows it). No
// value at all ends both colours.
template <typename Read>
std::size_t ReadColors(std::string_view text, IrcFormat& format, Read read) {
    std::size_t at = 1;
    const std::size_t begin = at;
    const auto fg = read(text, at);
    if (at == begin) {
        format.color.reset();
        format.background.reset();
        return at;
    }
    format.color = fg;
    if (at < text.size() && text[at] == ',') {
        std::size_t after = at + 1;
        const auto bg = read(text, after);
        if (after > at + 1) {
            format.background = bg;
            at = after;
        }
    }
    return at;
}

std::optional<TColor> ReadNumberedColor(std::string_view text, std::size_t& at) {
    const std::size_t begin = at;
    const auto n = ReadNumber(text, at);
    if (!n) {
        at = begin;
        return std::nullopt;
    }
    return IrcColor(*n);
}

} // namespace

std::optional<TColor> IrcColor(int number) {
    if (number < 0 || number >= static_cast<int>(kIrcColors.size()))
        return std::nullopt;
    return FromRgb(kIrcColors[static_cast<std::size_t>(number)]);
}

std::size_t ReadFormatCode(std::string_view text, IrcFormat& format) {
    if (text.empty())
        return 0;
    const auto toggle = [&format](std::uint8_t bit) {
        format.style ^= bit;
        return std::size_t{1};
    };
    switch (text[0]) {
    case '\x02':
        return toggle(fsBold);
    case '\x1D':
        return toggle(fsItalic);
    case '\x1F':
        return toggle(fsUnderline);
    case '\x1E':
        return toggle(fsStrikeOut);
    case '\x16':
        return toggle(fsReverse);
    case '\x11':
        return 1; // monospace: the log has one face
    case '\x0F':
        format = IrcFormat{};
        return 1;
    case '\x03':
        return ReadColors(text, format, ReadNumberedColor);
    case '\x04':
        return ReadColors(text, format, ReadHex);
    default:
        return 0;
    }
}

std::string StripFormatCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    IrcFormat ignored;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsFormatCode(text[at])) {
            at += ReadFormatCode(text.substr(at), ignored);
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string EndFormatCodes(std::string_view text) {
    std::string out(text);
    for (char c : text) {
        if (IsFormatCode(c)) {
            out += '\x0F';
            break;
        }
    }
    return out;
}

} // namespace vantalo
