/*
 * Checks the text decisions behind chat events: whether a line mentions the user, whether a
 * nickname is on a list, which server error replies get a line of their own, and how away log
 * lines read. The functions are called directly with literal bytes, so there is no fixture, shared
 * state or required order. Names and messages may be code page bytes or UTF-8, and the encoding
 * argument tells which code page to try.
 */
#include "core/chat/event_lines.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

TEST(Highlight, NameAnywhereAsciiCaseIgnored) {
    EXPECT_TRUE(IsHighlight("Bob", "hi BOBBY"));
    EXPECT_TRUE(IsHighlight("Bob", "kabob!"));
    EXPECT_TRUE(IsHighlight("bob", "Bob"));
    EXPECT_FALSE(IsHighlight("Bob", "B o b"));
    // An empty name is found in any text by a plain search, so it needs its own rule, or every
    // line would be a highlight.
    EXPECT_FALSE(IsHighlight("", "anything"));
    EXPECT_FALSE(IsHighlight("", ""));
}

TEST(NickList, WholeEntryCaseIgnored) {
    const std::vector<std::string> list{"Alice", "bob"};
    EXPECT_TRUE(NickListHas(list, "ALICE"));
    EXPECT_TRUE(NickListHas(list, "Bob"));
    // Unlike a highlight, part of an entry is not enough: "Ali" does not match "Alice".
    EXPECT_FALSE(NickListHas(list, "Ali"));
    EXPECT_FALSE(NickListHas(list, ""));
}

// The user's name and the lists hold text as typed (sent form: the code
// page, or UTF-8); what arrives may be either.
TEST(Highlight, AnyScriptAnyReadingCaseIgnored) {
    const std::string vasya1251 = "\xC2\xE0\xF1\xFF"; // Вася in Windows-1251
    // The capitals have other bytes, C0 D1 DF against E0 F1 FF, so case can be ignored only after
    // decoding.
    EXPECT_TRUE(IsHighlight(vasya1251, "\xEF\xF0\xE8\xE2\xE5\xF2 \xC2\xC0\xD1\xDF!",
                            TextEncoding::Windows1251)); // привет ВАСЯ!
    EXPECT_TRUE(IsHighlight(vasya1251, "hi ВАСЯ", TextEncoding::Windows1251));
    EXPECT_FALSE(IsHighlight(vasya1251, "hi Ваня", TextEncoding::Windows1251));
    EXPECT_TRUE(IsHighlight("Łukasz", "cześć ŁUKASZ", TextEncoding::Windows1250));
    // One list may mix both forms, here a code page entry and a UTF-8 one.
    const std::vector<std::string> list{"\xA3ukasz", "Вася"}; // Łukasz in Windows-1250
    EXPECT_TRUE(NickListHas(list, "łUKASZ", TextEncoding::Windows1250));
    EXPECT_TRUE(NickListHas(list, "\xE2\xE0\xF1\xFF", TextEncoding::Windows1251)); // вася
    EXPECT_FALSE(NickListHas(list, "Luka", TextEncoding::Windows1250));
}

TEST(EventLines, UnhandledErrorReplies) {
    // Replies from 400 to 599 give a text unless they are among the exceptions below, such as 433
    // or a 461 about JOIN. The number and the user's own name are dropped and the rest is joined,
    // so 471 gives "#full Cannot join channel (+l)"; with nothing left, the number itself is the
    // text. nullopt means no line.
    struct Case {
        const char* line;
        std::optional<std::string> text;
    } cases[] = {
        {":irc.x 464 * :Password incorrect", "Password incorrect"},
        {":irc.x 465 bob :You are banned", "You are banned"},
        {":irc.x 471 bob #full :Cannot join channel (+l)", "#full Cannot join channel (+l)"},
        {":irc.x 475 bob #key :Cannot join channel (+k)", "#key Cannot join channel (+k)"},
        {":irc.x 461 bob PRIVMSG :Syntax error", "PRIVMSG Syntax error"},
        {":irc.x 599 bob", "599"},
        {":irc.x 461 bob JOIN :Syntax error", std::nullopt},
        {":irc.x 461 bob Join :Syntax error", std::nullopt}, // echoed as the engine sent it
        {":irc.x 401 bob x :No such nick", std::nullopt},
        {":irc.x 403 bob #x :No such channel", std::nullopt},
        {":irc.x 432 * b@d :Erroneous nickname", std::nullopt},
        {":irc.x 433 * bob :Nickname already in use", std::nullopt},
        {":irc.x 437 * bob :Unavailable", std::nullopt},
        {":irc.x 399 bob :x", std::nullopt},
        {":irc.x 600 bob :x", std::nullopt},
        {":irc.x 322 bob #a 3 :topic", std::nullopt},
        {":bob!u@h PRIVMSG #a :464", std::nullopt},
        {":irc.x 4x4 bob :x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(UnhandledErrorReply(c.line), c.text) << c.line;
}

// The away log shows plain text: what colour codes coloured reads as text.
TEST(EventLines, AwayLogLinesLeaveColourCodesOut) {
    // The literals are split because a hex escape takes in every hex digit after it: "\x02"
    // followed directly by "bold" would swallow the b. The colour numbers 04,01 go with their
    // code.
    EXPECT_EQ(AwayMessageLogLine("[T] ", "Ann", "\x03" "04,01red\x03 and \x02" "bold\x0F."),
              "[T] Ann messaged you: red and bold.");
    EXPECT_EQ(AwayHighlightLogLine("[T] ", "Ann", "bob: \x1Fhere\x1F"),
              "[T] Ann highlighted you: bob: here");
    EXPECT_EQ(AwayActionLogLine("[T] ", "Ann", "waves at \x16" "bob"),
              "[T] Ann highlighted you: * waves at bob");
}

} // namespace
} // namespace vantalo
