/*
 * Walks a history of entered lines with Older and Newer, which return nothing at either end and
 * leave the position where it was.
 */
#include "core/chat/input_history.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

TEST(InputHistory, UpAndDownWalkTheTypedLinesAndKeepTheHalfTypedOne) {
    TInputHistory history;
    EXPECT_FALSE(history.Older("draft"));
    for (const char* line : {"one", "", "two", "two", "three"}) history.Add(line);
    EXPECT_EQ(history.Count(), 3u); // no empty line, no repeat
    // The first step back stores its argument as the draft; the arguments of the later steps are
    // not kept, so "half typ" returns after "three".
    EXPECT_EQ(history.Older("half typ"), "three");
    EXPECT_EQ(history.Older("three"), "two");
    EXPECT_EQ(history.Older("two"), "one");
    EXPECT_FALSE(history.Older("one")); // the oldest stays
    EXPECT_EQ(history.Newer(), "two");
    EXPECT_EQ(history.Newer(), "three");
    EXPECT_EQ(history.Newer(), "half typ");
    EXPECT_FALSE(history.Newer());
    // A line entered starts from the newest again, with nothing kept.
    EXPECT_EQ(history.Older(""), "three");
    history.Add("four");
    EXPECT_FALSE(history.Newer());
    EXPECT_EQ(history.Older(""), "four");
    // An empty draft is still a value, unlike the empty result past the end.
    EXPECT_EQ(history.Newer(), "");
}

TEST(InputHistory, KeepsTheNewestLines) {
    // With room for two, adding "c" pushes out "a".
    TInputHistory history(2);
    for (const char* line : {"a", "b", "c"}) history.Add(line);
    EXPECT_EQ(history.Older(""), "c");
    EXPECT_EQ(history.Older(""), "b");
    EXPECT_FALSE(history.Older(""));
}

} // namespace
} // namespace vantalo
