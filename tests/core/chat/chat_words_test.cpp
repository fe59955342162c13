/*
 * Splits text into words at blanks, tabs and line breaks, then reads them back by index or as a
 * tail joined with single blanks.
 */
#include "core/chat/words.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

TEST(TWords, SplitsAtTabLineBreaksAndBlanks) {
    TWords w("  one\ttwo  \r\nthree   four  ");
    EXPECT_EQ(w.Count(), 4);
    EXPECT_EQ(w.Word(0), "one");
    EXPECT_EQ(w.Word(3), "four");
    EXPECT_EQ(w.WordsFrom(2), "three four");
    EXPECT_EQ(w.WordsFrom(0), "one two three four");
    // An index outside 0 to 3 gives empty text, so callers need no Count check first.
    EXPECT_EQ(w.Word(9), "");
    EXPECT_EQ(w.Word(-1), "");
    EXPECT_EQ(w.WordsFrom(4), "");
}

TEST(TWords, SetTextSplitsAgainOnlyOnChange) {
    TWords w;
    EXPECT_EQ(w.Count(), 0);
    w.SetText("a b");
    EXPECT_EQ(w.Count(), 2);
    // Setting equal text must leave two words, not append two more.
    w.SetText("a b");
    EXPECT_EQ(w.Count(), 2);
    w.SetText(" \t ");
    EXPECT_EQ(w.Count(), 0);
    EXPECT_EQ(w.WordsFrom(0), "");
    // Other control characters are part of words.
    w.SetText("a\x01" "b\x0b" "c");
    EXPECT_EQ(w.Count(), 1);
}

} // namespace
} // namespace vantalo
