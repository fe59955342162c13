// The channel registry's nick lists and their comma text.
#include "core/irc/RizizuChannels.h"
#include "core/irc/rizizu.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using Nicks = StringList;

TEST(TChannels, MergeNamesAppendsAndGetNamesDropsTheLeadingEmptyEntry) {
    TChannels c("#c");
    c.MergeNames("@op +v bob");
    EXPECT_EQ(c.Users.Nicks, (Nicks{"", "@op", "+v", "bob"}));
    EXPECT_EQ(c.GetNames(), "@op,+v,bob");
    EXPECT_EQ(c.Users.Nicks, (Nicks{"@op", "+v", "bob"}));
    // A second reply lists everybody again.
    c.MergeNames("@op +v bob");
    EXPECT_EQ(c.GetNames(), "@op,+v,bob,@op,+v,bob");
    // An empty reply adds one empty entry.
    c.MergeNames("");
    EXPECT_EQ(c.Users.Nicks.back(), "");
    // Entries that need quotes survive the round trip through comma text.
    TChannels q("#q");
    q.MergeNames("a\"b c,d");
    EXPECT_EQ(q.GetNames(), "\"a\"\"b\",c,d");
    TChannels e("#e");
    e.MergeNames("");
    EXPECT_EQ(e.Users.Nicks, (Nicks{"", ""}));
}

TEST(TChannels, AddAndRemoveNicks) {
    TChannels c("#c");
    c.MergeNames("@bob carol");
    c.AddNick("bob");
    c.AddNick("CAROL"); // already there, letter case ignored
    EXPECT_EQ(c.GetNames(), "@bob,carol,bob");
    c.RemoveNick("bob");
    EXPECT_EQ(c.GetNames(), "@bob,carol");
    c.RemoveNick("BOB");
    EXPECT_EQ(c.GetNames(), "carol");
    c.RemoveNick("dave");
    c.AddNick("+v");
    c.RemoveNick("v");
    EXPECT_EQ(c.GetNames(), "carol");
    c.AddNick("\xC9mile");
    c.AddNick("\xE9MILE"); // Windows-1252 letters fold too
    EXPECT_EQ(c.Users.Nicks.size(), 2u);
}

TEST(Registry, FindAddForgetAndChannelNicks) {
    TRizizu irc({}, 1);
    EXPECT_EQ(irc.ChannelNicks("#c"), "unknown channel");
    irc.AddChannel("#C");
    irc.AddChannel("#c");
    EXPECT_EQ(irc.FindChannel("#c"), 0);
    EXPECT_EQ(irc.FindChannel("#d"), -1);
    EXPECT_EQ(irc.ChannelNicks("#c"), "");
    irc.ForgetChannel(0);
    EXPECT_EQ(irc.Channels().size(), 1u);
    EXPECT_EQ(irc.Channels()[0]->Name, "#c");
    irc.ForgetChannel(5); // no such record: nothing
    EXPECT_EQ(irc.Channels().size(), 1u);
}

} // namespace
} // namespace vantalo
