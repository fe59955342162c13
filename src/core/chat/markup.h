#pragma once
// The chat mark-up: a line of text with style and colour tags and backslash
// colour escapes, parsed once into plain text plus styled runs.
#include "core/chat/colors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// Style set of a run; the tags switch these on and off (no nesting).
// Reverse (text and background colours swapped) comes only from the
// formatting codes of other IRC programs (core/chat/irc_format.h).
enum FontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
    fsReverse = 16,
};

struct MarkupRun {
    std::size_t start = 0;  // into MarkupLine::text
    std::size_t length = 0;
    TColor color = clDefault;      // clDefault: the log's default text colour
    std::uint8_t style = 0;        // FontStyle bits
    TColor background = clDefault; // clDefault: the log's background

    bool operator==(const MarkupRun&) const = default;
};

// What becomes of the colour and formatting codes in a line: shown as
// colours and styles, or taken out with no effect. Either way the codes
// themselves are no part of the text.
enum class FormatCodes : std::uint8_t { Show, Strip };

struct MarkupLine {
    std::string text;            // plain text, bytes as received or sent
    std::vector<MarkupRun> runs; // in order, covering text; neighbours differ
    TColor endColor = clDefault; // the colour in force after the line
};

// Replaces the nine escapes (\r \b \g \k \n \p \w \y \m, letter in any case)
// by their colour tags, one escape after the other as the log does.
std::string ReplaceEscapes(std::string_view line);

// Parses one line. `currentColor` is the colour carried over from the end of
// the log (clDefault after it was emptied); an unreadable colour value and
// the closing colour tags give clDefault. Formatting codes last to the end
// of the line at most, and never carry into the next.
MarkupLine ParseMarkup(std::string_view line, TColor currentColor = clDefault,
                       FormatCodes codes = FormatCodes::Show);

} // namespace vantalo
