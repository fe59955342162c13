/*
 * Sorts a typed line into a command kind with its arguments, and cuts pasted text into separate
 * lines beforehand.
 */
#include "core/chat/input_command.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using Kind = InputCommand::Kind;

// rest1 is all words after the first, w1 the first of those and rest2 what follows it, joined by
// single blanks. "/msg Ann  hi<tab>there" gives "Ann hi there", "Ann" and "hi there". The same
// split applies to plain messages, where these fields mean little.
TEST(InputCommand, PicksCommandsByFirstWordIgnoringCase) {
    struct Case {
        const char* text;
        Kind kind;
        const char* rest1;
        const char* w1;
        const char* rest2;
    } cases[] = {
        {"/ME waves  hard", Kind::Me, "waves hard", "waves", "hard"},
        {"  /Quote PRIVMSG #a :x", Kind::Quote, "PRIVMSG #a :x", "PRIVMSG", "#a :x"},
        {"/msg Ann  hi\tthere", Kind::Msg, "Ann hi there", "Ann", "hi there"},
        {"/msg", Kind::Msg, "", "", ""},
        {"/away", Kind::Away, "", "", ""},
        {"/AWAY brb soon", Kind::Away, "brb soon", "brb", "soon"},
        {"/sex", Kind::PageFetch, "", "", ""},
        {"/BuddyMsg hello all", Kind::BuddyMsg, "hello all", "hello", "all"},
        {"/Reconnect", Kind::Reconnect, "", "", ""},
        {"/", Kind::Unknown, "", "", ""},
        {"/join #x", Kind::Unknown, "#x", "#x", ""},
        {"/mee x", Kind::Unknown, "x", "x", ""},
        {"  hello  world ", Kind::Message, "world", "world", ""},
        {"", Kind::Message, "", "", ""},
        {"a/me", Kind::Message, "", "", ""},
    };
    for (const auto& c : cases) {
        const InputCommand cmd = ParseInputCommand(c.text);
        EXPECT_EQ(cmd.kind, c.kind) << c.text;
        EXPECT_EQ(cmd.rest1, c.rest1) << c.text;
        EXPECT_EQ(cmd.w1, c.w1) << c.text;
        EXPECT_EQ(cmd.rest2, c.rest2) << c.text;
        // The typed text stays untouched, with its blanks, since rest1 has lost the original
        // spacing.
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(InputCommand, PastedLineBreaksGiveOneLinePerNonEmptyLine) {
    using L = std::vector<std::string>;
    EXPECT_EQ(SplitInputLines("  as typed  "), L{"  as typed  "});
    // Empty input still gives one empty line, while a lone line break gives none.
    EXPECT_EQ(SplitInputLines(""), L{""});
    // Lines of blanks alone are dropped, and a closing break adds no line.
    EXPECT_EQ(SplitInputLines("one\r\ntwo\n\n  \nthree\r"), (L{"one", "two", "three"}));
    EXPECT_EQ(SplitInputLines("\r\n"), L{});
    EXPECT_EQ(SplitInputLines("/me a\nb"), (L{"/me a", "b"}));
}

} // namespace
} // namespace vantalo
