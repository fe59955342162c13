// Decoding received lines: the splitter, prefix parts, numbers, line cutting.
#include "core/irc/irc_line.h"
#include "core/irc/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantalo {
namespace {

// Tables of raw text and expected pieces pin down the functions that take a received line apart,
// and LineReader, which cuts incoming chunks into such lines. The splitting, prefix, number and
// word checks keep no state, so their rows can stand in any order. The LineReader tests pass one
// reader through several Cut calls, so an unfinished line left by one call shows up in the next
// and the order of those calls matters.
struct SplitCase {
    const char* line;
    const char *prefix, *command, *param1, *param2, *trailing;
};

TEST(SplitIrcLine, FillsTheFiveFields) {
    // The last piece lands in trailing even without a colon, so "JOIN #c" leaves param1 empty. At
    // most two parameters are split off: in the 322 row "5 :topic text" stays whole, its inner
    // colon included.
    const SplitCase cases[] = {
        {":bob!~b@1.2.3.4 PRIVMSG #c :hi all", "bob!~b@1.2.3.4", "PRIVMSG", "#c", "", "hi all"},
        {"PING :srv", "", "PING", "", "", "srv"},
        {":bob!~b@1.2.3.4 JOIN #c", "bob!~b@1.2.3.4", "JOIN", "", "", "#c"},
        {":op!~o@1.2.3.4 KICK #c bob :flood", "op!~o@1.2.3.4", "KICK", "#c", "bob", "flood"},
        {":srv 322 me #c 5 :topic text", "srv", "322", "me", "#c", "5 :topic text"},
        {":srv 353 me = #c :@op +v bob", "srv", "353", "me", "=", "#c :@op +v bob"},
        // A one-character rest is dropped; a kick without reason shifts.
        {"PING x", "", "PING", "", "", ""},
        {":op!~o@1.2.3.4 KICK #c bob", "op!~o@1.2.3.4", "KICK", "#c", "", "bob"},
        // No blank at all: no command, the whole text trails.
        {"PING", "", "", "", "", "PING"},
        {":", "", "", "", "", ""},
        {": x", "", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        // All rows fail at the same source lines, so the trace is what tells which input broke.
        SCOPED_TRACE(c.line);
        IrcLine f = SplitIrcLine(c.line);
        EXPECT_EQ(f.Prefix, c.prefix);
        EXPECT_EQ(f.Command, c.command);
        EXPECT_EQ(f.Param1, c.param1);
        EXPECT_EQ(f.Param2, c.param2);
        EXPECT_EQ(f.Trailing, c.trailing);
    }
}

TEST(Prefix, NickIdentUserHostAndHost) {
    struct Case {
        const char *prefix, *nick, *ident, *userHost, *host;
    } cases[] = {
        {"bob!~b@1.2.3.4", "bob", "~b", "~b@1.2.3.4", "1.2.3.4"},
        {"irc.server.net", "irc.server.net", "", "", ""},
        {"a@b!c", "a@b", "", "c", "b!c"}, // "@" before "!": no ident
        {"n!u!x@h@k", "n", "u!x", "ux@h@k", "hk"},
        {"  bob!u@h \t", "bob", "u", "u@h", "h"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Expected results such as "ux@h@k" and "hk" are not contiguous pieces of "n!u!x@h@k", so
        // they cannot be plain views of the prefix. Each result is compared before the buffer is
        // handed to the next call.
        std::string scratch;
        EXPECT_EQ(PrefixNick(c.prefix), c.nick);
        EXPECT_EQ(PrefixIdent(c.prefix), c.ident);
        EXPECT_EQ(PrefixUserHost(c.prefix, scratch), c.userHost);
        EXPECT_EQ(PrefixHost(c.prefix, scratch), c.host);
        const PrefixParts parts = SplitPrefix(c.prefix, scratch);
        EXPECT_EQ(parts.Nick, c.nick);
        EXPECT_EQ(parts.Ident, c.ident);
        EXPECT_EQ(parts.Host, c.host);
    }
}

TEST(IsNumeric, AcceptsWhatTheRunTimeConversionAccepts) {
    struct Case {
        const char* text;
        // An empty optional means the text was refused, which keeps a refusal apart from a parsed
        // 0. Hex digits fill 32 bits, so 0XFFFFFFFF is -1, while decimal 2147483648 is out of
        // range and refused.
        std::optional<int> value;
    } cases[] = {
        {"001", 1},        {"376", 376},   {"  42", 42},         {"-7", -7},
        {"+7", 7},         {"$1F", 31},    {"0x1f", 31},         {"0XFFFFFFFF", -1},
        {"2147483647", 2147483647},        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"", {}},      {" ", {}},            {"12 ", {}},
        {"1a", {}},        {"$", {}},      {"0x", {}},           {"$123456789", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIrcInt(c.text), c.value);
    }
    EXPECT_TRUE(IsKnownNumeric("376"));
    // "001" parses as 1 in the table above, yet it is not a known numeric: the two checks answer
    // different questions.
    EXPECT_FALSE(IsKnownNumeric("001"));
    EXPECT_FALSE(IsKnownNumeric("376 "));
}

TEST(WordRules, OnWholeLines) {
    EXPECT_EQ(LessWords("a b c d", 2), "c d");
    // Asking to drop more words than there are leaves the last word, not an empty text.
    EXPECT_EQ(LessWords("a b", 5), "b");
    EXPECT_EQ(ThirdWord(":srv 001 Bob :Welcome"), "Bob");
    // The third word counts only when a blank follows it.
    EXPECT_EQ(ThirdWord(":srv 001 Bob"), "");
    EXPECT_EQ(AfterSecondColon(":srv 002 Bob :Your host: here"), "Your host: here");
    EXPECT_EQ(AfterSecondColon("PING :a:b"), "b");
    // With a single colon in the line, the text after that one is returned.
    EXPECT_EQ(AfterSecondColon(":srv 002 Bob"), "srv 002 Bob");
    // One colon goes from each mark that follows a blank, so "::" keeps its second.
    EXPECT_EQ(DropColonMarks("3 :ops :: x"), "3 ops : x");
    EXPECT_EQ(TrimIrc(std::string("\x01\t x \r\n\x01", 8)), "x");
}

// Each chunk is drained before the next is appended, and the lines are copied out of their views,
// so the result does not depend on the reader's buffer. The caller owns the reader, so a partial
// line survives the call.
std::vector<std::string> Cut(const std::vector<std::string>& chunks, LineReader& reader) {
    std::vector<std::string> lines;
    for (const std::string& chunk : chunks) {
        reader.Append(chunk);
        for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
    }
    return lines;
}

TEST(LineReader, CrLfLoneCrAndLoneLfEachEndALine) {
    LineReader reader;
    // "d" has no line end yet and stays in the reader. The next call's "\r" completes it, and the
    // "\n" opening the following chunk belongs to that same line end, so no empty line appears
    // between "d" and "e".
    EXPECT_EQ(Cut({"a\r\nb\rc\nd"}, reader), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Cut({"\r", "\ne\r\r\nf\n\n"}, reader),
              (std::vector<std::string>{"d", "e", "", "f", ""}));
    // A CR at the end of one chunk and its LF at the start of the next.
    EXPECT_EQ(Cut({"g\r", "\n", "h\r\n"}, reader), (std::vector<std::string>{"g", "h"}));
}

TEST(LineReader, ThrowsAwayAnOverlongLineAndGoesOn) {
    LineReader reader;
    // Exactly at the cap, so one more character makes the line overlong.
    const std::string longPart(LineReader::kMaxPartialLine, 'x');
    // Arriving in pieces: the tail after the cap does not become a line.
    EXPECT_EQ(Cut({"ok\r\n" + longPart, "yy", "PRIVMSG #c :tail\r\nnext\r\n"}, reader),
              (std::vector<std::string>{"ok", "next"}));
    // Arriving at once, just over the cap; exactly the cap is kept.
    EXPECT_EQ(Cut({longPart + "z\r\n" + longPart + "\r\nlast\n"}, reader),
              (std::vector<std::string>{longPart, "last"}));
    // Discarded text must not linger as pending input once its line has ended.
    EXPECT_EQ(reader.Pending(), 0u);
}

} // namespace
} // namespace vantalo
