// The colour and formatting codes of other IRC programs in received text:
// what a line with them shows, shown or stripped, and that they stay a layer
// of their own over the program's mark-up.
#include "core/chat/event_lines.h"
#include "core/chat/irc_format.h"
#include "core/chat/markup.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// "[text|colour|styles]", with "/background" when the run has one.
std::string Dump(const MarkupLine& line) {
    std::string out;
    for (const MarkupRun& r : line.runs) {
        out += "[" + line.text.substr(r.start, r.length) + "|" + MarkupColor(r.color);
        if (r.background != clDefault)
            out += "/" + MarkupColor(r.background);
        out += "|";
        if (r.style & fsBold)
            out += 'B';
        if (r.style & fsItalic)
            out += 'I';
        if (r.style & fsUnderline)
            out += 'U';
        if (r.style & fsStrikeOut)
            out += 'S';
        if (r.style & fsReverse)
            out += 'R';
        out += "]";
    }
    return out;
}

struct Received {
    const char* content; // a channel message from "ann", text colour clLime
    const char* shown;   // the runs of the whole line
    const char* stripped = nullptr;
};

class ReceivedCodes : public ::testing::TestWithParam<Received> {};

TEST_P(ReceivedCodes, ShowAsColoursAndStylesOrGoWhenStripped) {
    const Received& c = GetParam();
    const std::string line = ChannelMessageLine("", clLime, "ann", c.content);
    const MarkupLine shown = ParseMarkup(line);
    EXPECT_EQ(Dump(shown), c.shown) << "content: " << c.content;
    const MarkupLine stripped = ParseMarkup(line, clDefault, FormatCodes::Strip);
    EXPECT_EQ(stripped.text, shown.text);
    if (c.stripped) {
        EXPECT_EQ(Dump(stripped), c.stripped) << "content: " << c.content;
    }
    // No code is ever part of the text.
    for (char ch : shown.text)
        EXPECT_FALSE(IsFormatCode(ch)) << "content: " << c.content;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, ReceivedCodes,
    ::testing::Values(
        Received{"\x02" "bold\x02 plain",
                 "[[ann] |clLime|][bold|clLime|B][ plain|clLime|]", "[[ann] bold plain|clLime|]"},
        Received{"\x1D" "it\x1F" "under\x1E" "gone\x0F plain",
                 "[[ann] |clLime|][it|clLime|I][under|clLime|IU][gone|clLime|IUS][ plain|clLime|]"},
        Received{"\x16" "rev\x16 not", "[[ann] |clLime|][rev|clLime|R][ not|clLime|]"},
        // colour numbers: text colour, then background
        Received{"\x03" "04red\x03 back",
                 "[[ann] |clLime|][red|clRed|][ back|clLime|]", "[[ann] red back|clLime|]"},
        Received{"\x03" "4,1red on black", "[[ann] |clLime|][red on black|clRed/clBlack|]"},
        Received{"\x03" "0,12x\x03" "4y",
                 "[[ann] |clLime|][x|clWhite/$00FC0000|][y|clRed/$00FC0000|]"},
        Received{"\x03" "1234", "[[ann] |clLime|][34|$00FC0000|]"},
        Received{"\x03" "5,x", "[[ann] |clLime|][,x|$0000007F|]"},
        Received{"\x03" ",5x", "[[ann] ,5x|clLime|]"},
        Received{"\x03" "99,99x", "[[ann] x|clLime|]"},
        Received{"\x03" "52x\x03" "88y\x03" "98z",
                 "[[ann] |clLime|][x|clRed|][y|clBlack|][z|clWhite|]"},
        Received{"\x04" "FF8800orange\x04 x", "[[ann] |clLime|][orange|$000088FF|][ x|clLime|]"},
        Received{"\x04" "12345Zx", "[[ann] 12345Zx|clLime|]"},
        Received{"\x11" "mono\x11", "[[ann] mono|clLime|]"},
        // a reset ends what codes began, never the program's own colour
        Received{"\x02\x03" "04,01all\x0F" "after",
                 "[[ann] |clLime|][all|clRed/clBlack|B][after|clLime|]"},
        // codes make no tags, and received tags still work beside codes
        Received{"<\x02" "b>x", "[[ann] <|clLime|][b>x|clLime|B]"},
        Received{"<b>x</b>\x02" "y", "[[ann] |clLime|][xy|clLime|B]"},
        Received{"\x03" "04<b>x</b>y", "[[ann] |clLime|][x|clRed|B][y|clRed|]"},
        Received{"ends open \x03" "04", "[[ann] ends open |clLime|]"}));
// clang-format on

TEST(ReceivedCodeLines, EndWithTheTextTheySitInAndNeverCarryOn) {
    // The reason's colour stops at its end: the closing mark is the quit line's.
    const MarkupLine quit = ParseMarkup(QuitLine("", clAqua, "ann",
                                                 "\x03"
                                                 "04bye"));
    EXPECT_EQ(Dump(quit), "[Quit: |clAqua|B][ann (|clAqua|][bye|clRed|][)|clAqua|]");
    // Bold the program switched on stays on through a received toggle.
    const MarkupLine kick = ParseMarkup(KickLine("", clAqua, "ann", "op",
                                                 "\x02"
                                                 "calm\x02 down"));
    EXPECT_EQ(Dump(kick), "[ Kick: ann was kicked by op (calm down)|clAqua|B]");
    // Nothing carries into the next line; the mark-up's colour does.
    const MarkupLine open = ParseMarkup("<pcol=clLime>\x03"
                                        "04\x02red");
    EXPECT_EQ(open.endColor, clLime);
    EXPECT_EQ(Dump(ParseMarkup("next", open.endColor)), "[next|clLime|]");
}

TEST(ReceivedCodeLines, StripAndEnd) {
    EXPECT_EQ(StripFormatCodes("\x02"
                               "a\x03"
                               "04,12b\x03"
                               "c\x04"
                               "00FF00d\x0F"
                               "e,\x03,f"),
              "abcde,,f");
    EXPECT_EQ(EndFormatCodes("plain"), "plain");
    EXPECT_EQ(EndFormatCodes("\x1Fu"), "\x1Fu\x0F");
    EXPECT_EQ(IrcColor(4), clRed);
    EXPECT_EQ(IrcColor(99), std::nullopt);
    EXPECT_EQ(IrcColor(-1), std::nullopt);
}

} // namespace
} // namespace vantalo
