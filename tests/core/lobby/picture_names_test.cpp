#include "core/chat/user_list.h"
#include "core/lobby/picture_names.h"
#include "core/lobby/user_descriptor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vantalo {
namespace {

// Every picture has a name of its own: a screen reader user could not tell
// two flags or ranks apart that share one.
TEST(PictureNames, EveryFlagAndRankHasItsOwnName) {
    std::set<std::string_view> flags, ranks;
    for (int i = 0; i < kFlagCount; ++i) flags.insert(FlagName(i));
    for (int i = 0; i < kRankCount; ++i) ranks.insert(RankName(i));
    EXPECT_EQ(flags.size(), size_t(kFlagCount));
    EXPECT_EQ(ranks.size(), size_t(kRankCount));
    EXPECT_EQ(flags.count(""), 0u);
    EXPECT_EQ(ranks.count(""), 0u);
}

TEST(PictureNames, NumbersOutsideTheSetsAreTheUnknownPictures) {
    const struct {
        int n;
        const char* flag;
        const char* rank;
    } cases[] = {
        {0, "United Kingdom", "Red chevron"},
        {3, "Austria", "Star"},
        {11, "Denmark", "Three stars"},
        {12, "Finland", "Unknown rank"},
        {13, "France", "Unknown rank"},
        {49, "Unknown", "Unknown rank"},
        {50, "Red", "Unknown rank"},
        {61, "China", "Unknown rank"},
        {62, "Unknown", "Unknown rank"},
        {-1, "Unknown", "Unknown rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(FlagName(c.n), c.flag);
        EXPECT_EQ(RankName(c.n), c.rank);
    }
}

// The rank column shows a rank, the buddy or ignored word, or (for a rank
// read as a small negative number) a flag; its text says what is shown.
TEST(PictureNames, UserRowsSayWhatTheirPicturesShow) {
    const struct {
        UserRow row;
        const char* text;
    } cases[] = {
        {{"Bob", 0, kUserRankBase + 7}, "Bob, United Kingdom, Two stars"},
        {{"Ann", 55, kUserRankBase + 0}, "Ann, Moldova, Red chevron"},
        {{"Cid", 48, kUserRankBase + 11}, "Cid, United States, Three stars"},
        {{"Dee", kUserNoFlag, kUserNoRank}, "Dee, Unknown, Unknown rank"},
        {{"Eve", 13, kUserBuddy}, "Eve, France, Buddy"},
        {{"Fay", 41, kUserIgnored}, "Fay, Russia, Ignored"},
        {{"Gus", 2, 5}, "Gus, Australia, Brazil"},
        {{"Hal", 99, 200}, "Hal, Unknown, Unknown rank"},
        {{"", 0, -3}, ", United Kingdom, Unknown rank"},
    };
    for (const auto& c : cases) EXPECT_EQ(UserRowText(c.row), c.text);
}

TEST(PictureNames, GameRowsSayNameHostCountryAndLock) {
    EXPECT_EQ(GameRowText("Ropers only", "Bob", 24, true),
              "Ropers only, hosted by Bob, Ireland, locked");
    EXPECT_EQ(GameRowText("Fun", "Ann", 49, false), "Fun, hosted by Ann, Unknown, open");
    EXPECT_EQ(GameRowText("", "", 70, false), ", hosted by , Unknown, open");
}

} // namespace
} // namespace vantalo
