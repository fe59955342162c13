// Searching the log text: direction, bounds, match case and whole word.
#include "core/chat/find_text.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Hits are at 0, 4, 9 (inside xabc) and 13; the accented words start at 17 and 21.
constexpr std::u16string_view kText = u"abc ABC xabc abc\nÉté éTÉ";

TEST(FindText, Downward) {
    EXPECT_EQ(FindText(kText, u"abc", 0, -1, 0, true), 0);
    EXPECT_EQ(FindText(kText, u"abc", 1, -1, 0, true), 4);
    // Matching case skips ABC at 4 and takes the abc inside xabc at 9. Whole word, in the next
    // check, rejects that one and goes on to 13.
    EXPECT_EQ(FindText(kText, u"abc", 1, -1, foMatchCase, true), 9);
    EXPECT_EQ(FindText(kText, u"abc", 5, -1, foWholeWord, true), 13);
    EXPECT_EQ(FindText(kText, u"abc", 1, 5, 0, true), -1);  // the hit must fit the range
    EXPECT_EQ(FindText(kText, u"abc", 1, 6, 0, true), 4);
    EXPECT_EQ(FindText(kText, u"abc", 17, -1, 0, true), -1);
    EXPECT_EQ(FindText(kText, u"abc", 99, -1, 0, true), -1);
    // Accented letters fold and make words.
    EXPECT_EQ(FindText(kText, u"été", 0, -1, 0, true), 17);
    EXPECT_EQ(FindText(kText, u"éTÉ", 0, -1, foMatchCase, true), 21);
    // The t in the accented words has a letter on both sides; if é did not count as a word
    // character, this would match.
    EXPECT_EQ(FindText(kText, u"t", 0, -1, foWholeWord, true), -1);
    EXPECT_EQ(FindText(kText, u"", 0, -1, 0, true), -1);
}

TEST(FindText, UpwardFindsTheLastHitEndingBeforeTheStart) {
    // The hit must end at or before the start: 13 to 15 fits from 16, but from 15 the search falls
    // back to 9.
    EXPECT_EQ(FindText(kText, u"abc", 16, 0, 0, false), 13);
    EXPECT_EQ(FindText(kText, u"abc", 15, 0, 0, false), 9);
    EXPECT_EQ(FindText(kText, u"abc", 12, 0, foWholeWord, false), 4);
    EXPECT_EQ(FindText(kText, u"abc", 12, 0, foMatchCase | foWholeWord, false), 0);
    EXPECT_EQ(FindText(kText, u"abc", 2, 0, 0, false), -1);
    EXPECT_EQ(FindText(kText, u"abc", 0, 0, 0, false), -1);
    // Overlapping hits count, so the last one starts at 2.
    EXPECT_EQ(FindText(u"aaaa", u"aa", 4, 0, 0, false), 2);
}

TEST(FindText, AnyScriptFoldsAndMakesWords) {
    // Positions are UTF-16 units: the emoji at 33 takes two, which puts "ok" at 36 and not 35.
    constexpr std::u16string_view text = u"[Вася] ПРИВЕТ всем, Zażółć ΣΟΦΙΑ 😀 ok";
    EXPECT_EQ(FindText(text, u"привет", 0, -1, 0, true), 7);
    EXPECT_EQ(FindText(text, u"привет", 0, -1, foMatchCase, true), -1);
    EXPECT_EQ(FindText(text, u"ВСЕМ", 0, -1, foWholeWord, true), 14);
    EXPECT_EQ(FindText(text, u"вс", 0, -1, foWholeWord, true), -1);
    EXPECT_EQ(FindText(text, u"ZAŻÓŁĆ", 0, -1, foWholeWord, true), 20);
    EXPECT_EQ(FindText(text, u"σοφια", 0, -1, 0, true), 27);
    EXPECT_EQ(FindText(text, u"😀", 0, -1, 0, true), 33);
    EXPECT_EQ(FindText(text, u"ok", 0, -1, foWholeWord, true), 36);
}

} // namespace
} // namespace vantalo
