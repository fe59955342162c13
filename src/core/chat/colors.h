#pragma once
// Colours as the chat mark-up and the stored settings write them: 0x00BBGGRR,
// or a desktop system colour (high byte FF, index in the low byte).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clOlive = 0x00008080;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clPurple = 0x00800080;
constexpr TColor clTeal = 0x00808000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clMoneyGreen = 0x00C0DCC0;
constexpr TColor clSkyBlue = 0x00F0CAA6;
constexpr TColor clCream = 0x00F0FBFF;
constexpr TColor clMedGray = 0x00A4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr bool IsSystemColor(TColor c) { return (c >> 24) == 0xFF; }

// Colour text as the mark-up reads it: a name of the colour table (any
// letter case), else a whole number (decimal with sign, "$" or "0x" hex).
std::optional<TColor> ColorFromText(std::string_view text);

// The table name of the colour, else "$" and eight upper-case hex digits.
std::string MarkupColor(TColor color);

// What to paint: 0x00RRGGBB. System colours use the desktop's classic
// defaults; clNone and clDefault (and anything else that names no colour)
// give `fallback`, itself resolved.
std::uint32_t ColorToRgb(TColor color, TColor fallback);

// The contrast ratio of two 0x00RRGGBB colours, from 1 (alike) to 21
// (black and white), by their relative luminance.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// Text that a sender coloured so that it stands out too little from the
// log's background (ratio below kMinTextContrast) is drawn readable: the
// colour mixed toward `readable` (the log's default text colour) just far
// enough, or black or white when even that colour is too faint.
inline constexpr double kMinTextContrast = 2.0;
std::uint32_t ReadableRgb(std::uint32_t rgb, std::uint32_t background, std::uint32_t readable);

} // namespace vantalo
