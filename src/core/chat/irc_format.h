#pragma once
// The colour and formatting codes that other IRC programs put in what their
// users send: 0x02 bold, 0x1D italic, 0x1F underline, 0x1E strike-out,
// 0x16 reverse, 0x11 monospace, 0x03 colour with "fg[,bg]" numbers, 0x04
// colour with "RRGGBB[,RRGGBB]", 0x0F reset. They are a layer of their own
// over the chat mark-up: they never switch off what the mark-up switched
// on, and a reset ends only what codes began.
#include "core/chat/colors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

// What the codes read so far in a line have switched on.
struct IrcFormat {
    std::uint8_t style = 0;      // FontStyle bits (reverse included)
    std::optional<TColor> color; // text colour, when a code set one
    std::optional<TColor> background;

    bool operator==(const IrcFormat&) const = default;
};

// Whether the byte begins a code.
constexpr bool IsFormatCode(char c) {
    switch (c) {
    case '\x02':
    case '\x03':
    case '\x04':
    case '\x0F':
    case '\x11':
    case '\x16':
    case '\x1D':
    case '\x1E':
    case '\x1F':
        return true;
    default:
        return false;
    }
}

// Reads the code at the start of `text` (which starts with a byte for which
// IsFormatCode holds), applies it to `format`, and returns how many bytes
// it takes, the colour numbers included.
std::size_t ReadFormatCode(std::string_view text, IrcFormat& format);

// Colour number 0 to 98 of the colour code: the sixteen standard colours,
// then the extended ones. 99 and anything else: none (the default colour).
std::optional<TColor> IrcColor(int number);

// The text without its codes (and their colour numbers).
std::string StripFormatCodes(std::string_view text);

// Outside text placed before more of the program's own text: a reset after
// it when it holds codes, so what they began ends with it.
std::string EndFormatCodes(std::string_view text);

} // namespace vantalo
