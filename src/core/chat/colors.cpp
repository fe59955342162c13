/*
 * Converts colours between text, the TColor number and the RGB value to paint, and keeps
 * sender-chosen colours legible. One name table serves both reading and writing, with plain
 * numbers as the way out when no name fits. ColorToRgb turns a TColor into 0x00RRGGBB, the byte
 * order that the contrast functions below it expect, so a colour must pass through it before
 * ReadableRgb. Contrast is measured on linear light, while mixing works on the raw channel bytes.
 */
#include "core/chat/colors.h"

#include "core/text/name_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantalo {

namespace {

struct NamedColor {
    std::string_view name;
    TColor value;
};

constexpr TColor Sys(std::uint32_t index) { return 0xFF000000u | index; }

// Searched front to back in both directions, by name and by value. System index 25 has no entry,
// so MarkupColor writes it as "$FF000019".
constexpr std::array<NamedColor, 52> kColors{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clScrollBar", Sys(0)},
    {"clBackground", Sys(1)},
    {"clActiveCaption", Sys(2)},
    {"clInactiveCaption", Sys(3)},
    {"clMenu", Sys(4)},
    {"clWindow", Sys(5)},
    {"clWindowFrame", Sys(6)},
    {"clMenuText", Sys(7)},
    {"clWindowText", Sys(8)},
    {"clCaptionText", Sys(9)},
    {"clActiveBorder", Sys(10)},
    {"clInactiveBorder", Sys(11)},
    {"clAppWorkSpace", Sys(12)},
    {"clHighlight", Sys(13)},
    {"clHighlightText", Sys(14)},
    {"clBtnFace", Sys(15)},
    {"clBtnShadow", Sys(16)},
    {"clGrayText", Sys(17)},
    {"clBtnText", Sys(18)},
    {"clInactiveCaptionText", Sys(19)},
    {"clBtnHighlight", Sys(20)},
    {"cl3DDkShadow", Sys(21)},
    {"cl3DLight", Sys(22)},
    {"clInfoText", Sys(23)},
    {"clInfoBk", Sys(24)},
    {"clHotLight", Sys(26)},
    {"clGradientActiveCaption", Sys(27)},
    {"clGradientInactiveCaption", Sys(28)},
    {"clMenuHighlight", Sys(29)},
    {"clMenuBar", Sys(30)},
    {"clNone", clNone},
    {"clDefault", clDefault},
}};

// The classic desktop scheme, 0x00RRGGBB, by system colour index.
constexpr std::array<std::uint32_t, 31> kSystemRgb{{
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
}};

// At most one prefix is taken: "$", "0x" or a sign. A lone "0" is too short for the "0x" test and
// is read as decimal, while "$" or "-" alone leaves nothing and is refused. A sign after a prefix
// fails as well, since from_chars takes no sign for an unsigned type.
std::optional<TColor> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int base = 10;
    bool negative = false;
    if (s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    } else if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // The whole text must be digits of the base: "12px" stops early and is refused, as is a number
    // too large for 64 bits.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (base == 16) {
        // Hex reads the 32 bits as written ($FFFFFFFF is -1).
        if (value > 0xFFFFFFFFull) return std::nullopt;
        return static_cast<TColor>(value);
    }
    // Decimal stays within a signed 32-bit integer.
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull) return std::nullopt;
    // Negating as unsigned wraps without overflow: "-16777211" becomes 0xFF000005, which is
    // clWindow.
    return static_cast<TColor>(negative ? 0u - static_cast<std::uint32_t>(value)
                                        : static_cast<std::uint32_t>(value));
}

} // namespace

std::optional<TColor> ColorFromText(std::string_view text) {
    for (const auto& c : kColors)
        if (SameTextAscii(c.name, text)) return c.value;
    return ParseNumber(text);
}

std::string MarkupColor(TColor color) {
    for (const auto& c : kColors)
        if (c.value == color) return std::string(c.name);
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// The first round tries the colour, the second the fallback. If neither resolves, as with clNone
// for both, the result is black, so the loop cannot run on.
std::uint32_t ColorToRgb(TColor color, TColor fallback) {
    for (int round = 0; round < 2; ++round) {
        if (IsSystemColor(color)) {
            const std::uint32_t index = color & 0xFF;
            if (index < kSystemRgb.size()) return kSystemRgb[index];
        } else if ((color >> 24) == 0) {
            // Swaps the outer bytes, since TColor has red lowest: clMaroon 0x00000080 becomes
            // 0x800000.
            return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
        }
        color = fallback;
    }
    return 0x000000;
}

namespace {

// Undoes the sRGB gamma of a 0 to 255 channel, giving 0.0 to 1.0.
double Linear(std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
    return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
           0.0722 * Linear(rgb & 0xFF);
}

// Each channel moves by itself and stays between its two ends, so no bits spill into a neighbour.
// From 0x00 to 0xC0, two eighths give 192 * 2 / 8 = 48, or 0x30.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int eighths) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * eighths / 8) << shift;
    }
    return out;
}

} // namespace

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black;
// white on black gives 1.05 / 0.05 = 21.
double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The smallest sufficient step wins, to keep the sender's hue. Navy 0x000080 on black has a ratio
// of about 1.3; toward white, one eighth gives 0x1F1F8F at about 1.65, still too faint, and two
// eighths give 0x3F3F9F at about 2.4, which is returned.
std::uint32_t ReadableRgb(std::uint32_t rgb, std::uint32_t background, std::uint32_t readable) {
    if (ContrastRatio(rgb, background) >= kMinTextContrast) return rgb;
    if (ContrastRatio(readable, background) >= kMinTextContrast) {
        for (int eighths = 1; eighths < 8; ++eighths) {
            const std::uint32_t mixed = Mix(rgb, readable, eighths);
            if (ContrastRatio(mixed, background) >= kMinTextContrast) return mixed;
        }
        return readable;
    }
    // The ratios to black and to white multiply to 21, so the better one is at least about 4.5 on
    // whatever background and needs no further test.
    return ContrastRatio(0x000000, background) >= ContrastRatio(0xFFFFFF, background) ? 0x000000
                                                                                      : 0xFFFFFF;
}

} // namespace vantalo
