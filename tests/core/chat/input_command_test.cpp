/*
 * Pins down how one typed line is parsed into a command kind plus its word fields, and how pasted
 * text is first cut into such lines. The help and unknown-command texts are checked against the
 * same parser, so a command that is renamed or added to one side only tends to fail here.
 */
#include "core/chat/input_command.h"

#include "core/chat/markup.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using Kind = InputCommand::Kind;

// The whole first word decides, so "/mee" is unknown and "a/me" is an ordinary message. For "/msg
// Ann  hi\tthere", rest1 is "Ann hi there", w1 "Ann" and rest2 "hi there": runs of blanks and tabs
// become one blank.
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
        {"/HELP me", Kind::Help, "me", "me", ""},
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
        // For a message, rest1 lacks the first word, so only text still holds the line with its
        // own spacing.
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(InputCommand, UnknownCommandsNameThemselvesAsTyped) {
    for (const char* typed : {"/Join #x", "  /", "/mee x"}) {
        const InputCommand cmd = ParseInputCommand(typed);
        ASSERT_EQ(cmd.kind, Kind::Unknown) << typed;
        // For "  /" the slash is at index 2, giving "/"; with no blank after it, the substr below
        // keeps everything.
        const std::string name = std::string(typed).substr(std::string(typed).find('/'));
        EXPECT_EQ(UnknownCommandLine("[T] ", cmd.w0),
                  "[T] Unknown command: " + name.substr(0, name.find(' ')));
    }
}

TEST(InputCommand, HelpNamesEveryShownCommandOnceAsPlainText) {
    const std::vector<std::string> lines = HelpLines("[T] ");
    for (const char* command : {"/me ", "/msg ", "/buddymsg ", "/away ", "/quote ", "/reconnect ", "/help "}) {
        int uses = 0;
        for (const std::string& line : lines) {
            if (line.rfind(std::string("[T] ") + command, 0) != 0) continue;
            ++uses;
            // Dropping the four characters of "[T] " leaves a help line that must itself parse as
            // the command it describes.
            EXPECT_EQ(ParseInputCommand(line.substr(4)).kind, ParseInputCommand(command).kind);
        }
        EXPECT_EQ(uses, 1) << command;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("/sex"), std::string::npos) << line;
        // The chat log shows each as written: nothing in them reads as mark-up.
        EXPECT_EQ(ParseMarkup(line).text, line);
    }
}

TEST(InputCommand, PastedLineBreaksGiveOneLinePerNonEmptyLine) {
    using L = std::vector<std::string>;
    EXPECT_EQ(SplitInputLines("  as typed  "), L{"  as typed  "});
    // Text without a break comes back untouched, so empty input gives one empty line, while a lone
    // break below gives none.
    EXPECT_EQ(SplitInputLines(""), L{""});
    EXPECT_EQ(SplitInputLines("one\r\ntwo\n\n  \nthree\r"), (L{"one", "two", "three"}));
    EXPECT_EQ(SplitInputLines("\r\n"), L{});
    EXPECT_EQ(SplitInputLines("/me a\nb"), (L{"/me a", "b"}));
}

} // namespace
} // namespace vantalo
