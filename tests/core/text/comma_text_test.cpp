/*
 * Checks the comma-separated list format in both directions against tables of literal texts, then
 * sends lists through the writer and back through the reader. The last test edits name=value
 * entries held in such a list and writes it out to see what remains. The tests share no state.
 */
#include "core/text/comma_text.h"
#include "core/text/name_value.h"

#include <gtest/gtest.h>

using namespace vantalo;

struct WriteCase {
    StringList items;
    std::string text;
};

TEST(CommaText, WritesQuotingOnlyWhereNeeded) {
    const WriteCase cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"x,y"}, "\"x,y\""},
        {{"\xDF" "caf\xE9"}, "\xDF" "caf\xE9"},
        {{"tab\there"}, "\"tab\there\""},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteCommaText(c.items), c.text);
}

struct ReadCase {
    std::string text;
    StringList items;
};

TEST(CommaText, ReadsQuotesBlanksAndTrailingComma) {
    const ReadCase cases[] = {
        {"", {}},
        {"  ", {}},
        {"\"\"", {""}},
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"a , b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"x \"\"y\"\"\",z", {"x \"y\"", "z"}},
        {"\"unclosed rest", {"unclosed rest"}},
        {"  lead", {"lead"}},
        {std::string("a\0b", 3), {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadCommaText(c.text), c.items) << c.text;
}

// An empty list and a list of one empty item must stay apart: the first is written as nothing, the
// second as a pair of quotes.
TEST(CommaText, RoundTripsAwkwardLists) {
    const StringList lists[] = {
        {"with,comma", "with blank", ""},
        {""},
        {"\"quoted\"", "plain"},
        {"a", "", "", "b"},
    };
    for (const auto& l : lists) EXPECT_EQ(ReadCommaText(WriteCommaText(l)), l);
}

TEST(NameValue, FirstEqualsSplitsAndCaseIsIgnored) {
    StringList list = ReadCommaText("Left=10,\"Inner=a=1,b=2\"");
    EXPECT_EQ(GetValue(list, "left"), "10");
    EXPECT_EQ(GetValue(list, "INNER"), "a=1,b=2");
    EXPECT_EQ(GetValue(list, "missing"), "");
    // Replaces the entry where it stands and takes over this spelling of the name, so the text
    // below begins with left=20.
    SetValue(list, "left", "20");
    SetValue(list, "Top", "5");
    // An empty value removes the entry.
    SetValue(list, "Inner", "");
    EXPECT_EQ(WriteCommaText(list), "left=20,Top=5");
}
