// Searching the log text: direction, bounds, match case and whole word.
#include "core/chat/find_text.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

constexpr std::string_view kText = "abc ABC xabc abc\n\xC9t\xE9 \xE9T\xC9";

TEST(FindText, Downward) {
    EXPECT_EQ(FindText(kText, "abc", 0, -1, 0, true), 0);
    EXPECT_EQ(FindText(kText, "abc", 1, -1, 0, true), 4);
    EXPECT_EQ(FindText(kText, "abc", 1, -1, foMatchCase, true), 9);
    EXPECT_EQ(FindText(kText, "abc", 5, -1, foWholeWord, true), 13);
    EXPECT_EQ(FindText(kText, "abc", 1, 5, 0, true), -1);  // the hit must fit the range
    EXPECT_EQ(FindText(kText, "abc", 1, 6, 0, true), 4);
    EXPECT_EQ(FindText(kText, "abc", 17, -1, 0, true), -1);
    EXPECT_EQ(FindText(kText, "abc", 99, -1, 0, true), -1);
    // Windows-1252 letters fold and make words.
    EXPECT_EQ(FindText(kText, "\xE9t\xE9", 0, -1, 0, true), 17);
    EXPECT_EQ(FindText(kText, "\xE9T\xC9", 0, -1, foMatchCase, true), 21);
    EXPECT_EQ(FindText(kText, "t", 0, -1, foWholeWord, true), -1);
    EXPECT_EQ(FindText(kText, "", 0, -1, 0, true), -1);
}

TEST(FindText, UpwardFindsTheLastHitEndingBeforeTheStart) {
    EXPECT_EQ(FindText(kText, "abc", 16, 0, 0, false), 13);
    EXPECT_EQ(FindText(kText, "abc", 15, 0, 0, false), 9);
    EXPECT_EQ(FindText(kText, "abc", 12, 0, foWholeWord, false), 4);
    EXPECT_EQ(FindText(kText, "abc", 12, 0, foMatchCase | foWholeWord, false), 0);
    EXPECT_EQ(FindText(kText, "abc", 2, 0, 0, false), -1);
    EXPECT_EQ(FindText(kText, "abc", 0, 0, 0, false), -1);
    EXPECT_EQ(FindText("aaaa", "aa", 4, 0, 0, false), 2);
}

} // namespace
} // namespace vantalo
