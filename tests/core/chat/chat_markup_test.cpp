// The chat mark-up: tags, escapes, colour values, and colour carried over lines.
#include "core/chat/markup.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// A run written back as text for compact expectations: "[text|colour|style]".
std::string Dump(const MarkupLine& line) {
    // The colour is printed through MarkupColor, so 0xFF and clRed both show as "clRed". The style
    // letters come out in the fixed order B, I, U, S, whatever order the tags had, and a plain run
    // keeps its empty last field.
    std::string out;
    for (const MarkupRun& r : line.runs) {
        out += "[" + line.text.substr(r.start, r.length) + "|" + MarkupColor(r.color) + "|";
        if (r.style & fsBold) out += 'B';
        if (r.style & fsItalic) out += 'I';
        if (r.style & fsUnderline) out += 'U';
        if (r.style & fsStrikeOut) out += 'S';
        out += "]";
    }
    return out;
}

struct Case {
    const char* line;
    const char* runs;
};

class MarkupCases : public ::testing::TestWithParam<Case> {};

// Comparing the whole dump checks text, colour, style and the number of runs at once. A tag that
// leaves no text behind it must give no run.
TEST_P(MarkupCases, ParsesIntoRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(Dump(ParseMarkup(c.line)), c.runs) << "line: " << c.line;
}

// pcol takes numbers and names with "cl", while color takes names without it, so "clLime" and
// "255" fall back to the default there. In "x<<b>y" the first "<" opens no tag and stays text, and
// the "<b>" right after it still counts. Escapes work inside ordinary words: the path C:\new loses
// "\n" to clMedGray and shows "ew". In "\\r" the first backslash stays and "\r" sets red, but with
// no text after it there is no red run.
INSTANTIATE_TEST_SUITE_P(
    Lines, MarkupCases,
    ::testing::Values(
        Case{"", ""},
        Case{"plain", "[plain|clDefault|]"},
        Case{"a <b>bold</b> c", "[a |clDefault|][bold|clDefault|B][ c|clDefault|]"},
        Case{"a <B>bold</B> c", "[a |clDefault|][bold|clDefault|B][ c|clDefault|]"},
        Case{"<b><i><u><s>all</b></i></u></s>none",
             "[all|clDefault|BIUS][none|clDefault|]"},
        // tags out of table order take effect all the same
        Case{"<s><u><i><b>x</s>y", "[x|clDefault|BIUS][y|clDefault|BIU]"},
        // switches, not nesting
        Case{"<b><b>x</b>y", "[x|clDefault|B][y|clDefault|]"},
        Case{"if a < b then", "[if a < b then|clDefault|]"},
        Case{"a <bold> b", "[a <bold> b|clDefault|]"},
        Case{"x<<b>y", "[x<|clDefault|][y|clDefault|B]"},
        Case{"<", "[<|clDefault|]"},
        Case{"<pcol=clRed>red</pcol>back", "[red|clRed|][back|clDefault|]"},
        Case{"<PCOL=CLRED>red</PCOL>back", "[red|clRed|][back|clDefault|]"},
        Case{"<pcol=$00FCB6F4>p", "[p|$00FCB6F4|]"},
        Case{"<pcol=0xFF>p", "[p|clRed|]"},
        Case{"<pcol=255>p", "[p|clRed|]"},
        Case{"<pcol=-1>p", "[p|$FFFFFFFF|]"},
        Case{"<pcol=nonsense>p", "[p|clDefault|]"},
        Case{"<pcol=>p", "[p|clDefault|]"},
        Case{"<pcol=99999999999>p", "[p|clDefault|]"},
        Case{"<color=Lime>l</color>d", "[l|clLime|][d|clDefault|]"},
        Case{"<color=lime>l", "[l|clLime|]"},
        Case{"<color=clLime>l", "[l|clDefault|]"},
        Case{"<color=255>l", "[l|clDefault|]"},
        Case{"<color=WindowText>l", "[l|clWindowText|]"},
        // no ">": empty value, default colour, one character dropped
        Case{"<pcol=clRed text", "[lRed text|clDefault|]"},
        Case{"<pcol=", ""},
        // the value runs to the first ">" even past other tags
        Case{"<pcol=clRed <b>x", "[x|clDefault|]"},
        Case{"C:\\new", "[C:|clDefault|][ew|clMedGray|]"},
        Case{"\\Rred\\bA\\gL\\kG\\nM\\pP\\wW\\yY\\mG",
             "[red|clRed|][A|clAqua|][L|clLime|][G|clGray|][M|clMedGray|][P|$00FCB6F4|]"
             "[W|clWhite|][Y|clYellow|][G|clMoneyGreen|]"},
        Case{"a\\slash \\x \\", "[a\\slash \\x \\|clDefault|]"},
        Case{"\\\\r", "[\\|clDefault|]"},
        Case{"<pcol=clRed><b>[nick]</b> hi</pcol>",
             "[[nick]|clRed|B][ hi|clRed|]"}));

// The parser keeps no colour between calls: the caller hands endColor of one line to the next as
// its starting colour.
TEST(Markup, ColourCarriesToTheNextLineUntilItsFirstColourTag) {
    const MarkupLine first = ParseMarkup("<pcol=clRed>never closed");
    EXPECT_EQ(first.endColor, clRed);
    const MarkupLine second = ParseMarkup("still red<pcol=clLime>lime", first.endColor);
    EXPECT_EQ(Dump(second), "[still red|clRed|][lime|clLime|]");

    // A line starting with a timestamp prefix sets and closes its own colour.
    const MarkupLine stamped =
        ParseMarkup("<pcol=$00758C94>[09:05:03]</pcol> text", first.endColor);
    // "</pcol>" goes back to clDefault, not to the red handed in, so a stamped line also stops the
    // carried colour for the lines after it.
    EXPECT_EQ(Dump(stamped), "[[09:05:03]|$00758C94|][ text|clDefault|]");
    EXPECT_EQ(stamped.endColor, clDefault);

    // Styles never carry.
    EXPECT_EQ(Dump(ParseMarkup("x", ParseMarkup("<b>bold").endColor)), "[x|clDefault|]");
}

TEST(Markup, RunsCoverTheTextInOrder) {
    const MarkupLine line = ParseMarkup("a<b>b</b><pcol=clRed>c<i>d");
    EXPECT_EQ(line.text, "abcd");
    // Each run must start where the one before ended. Here the four runs start at 0, 1, 2 and 3
    // with length 1, so a gap or an overlap fails inside the loop.
    std::size_t at = 0;
    for (const MarkupRun& r : line.runs) {
        EXPECT_EQ(r.start, at);
        at += r.length;
    }
    // Text left over after the last run would pass the loop, so the end is checked too.
    EXPECT_EQ(at, line.text.size());
}

TEST(Markup, EscapesAreReplacedInTheirOrder) {
    // Each escape becomes an opening tag in place, in either case of its letter, and no closing
    // tag is added. An unknown letter keeps its backslash.
    EXPECT_EQ(ReplaceEscapes("\\N\\r"), "<pcol=clMedGray><pcol=clRed>");
    EXPECT_EQ(ReplaceEscapes("no escapes \\z"), "no escapes \\z");
}

} // namespace
} // namespace vantalo
