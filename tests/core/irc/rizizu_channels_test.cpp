// The channel registry's nick lists and their comma text.
#include "core/irc/rizizu_channels.h"
#include "core/irc/rizizu.h"

#include "core/text/ansi_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vantalo {
namespace {

using Nicks = StringList;

TEST(TChannels, MergeNamesAppendsAndGetNamesDropsTheLeadingEmptyEntry) {
    TChannels c("#c");
    c.MergeNames("@op +v bob");
    EXPECT_EQ(c.Users.Nicks(), (Nicks{"", "@op", "+v", "bob"}));
    EXPECT_EQ(c.GetNames(), "@op,+v,bob");
    EXPECT_EQ(c.Users.Nicks(), (Nicks{"@op", "+v", "bob"}));
    // A second reply lists everybody again.
    c.MergeNames("@op +v bob");
    EXPECT_EQ(c.GetNames(), "@op,+v,bob,@op,+v,bob");
    // An empty reply adds one empty entry.
    c.MergeNames("");
    EXPECT_EQ(c.Users.Nicks().back(), "");
    // Entries that need quotes survive the round trip through comma text.
    TChannels q("#q");
    q.MergeNames("a\"b c,d");
    EXPECT_EQ(q.GetNames(), "\"a\"\"b\",c,d");
    TChannels e("#e");
    e.MergeNames("");
    EXPECT_EQ(e.Users.Nicks(), (Nicks{"", ""}));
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
    EXPECT_EQ(c.Users.Nicks().size(), 2u);

    // Renames, of the entry written last and of one before it.
    TChannels r("#r");
    r.MergeNames("carol @dave erin");
    EXPECT_EQ(r.GetNames(), "carol,@dave,erin");
    r.RenameNick("erin", "fay");
    EXPECT_EQ(r.GetNames(), "carol,@dave,fay");
    r.RenameNick("dave", "gus");
    EXPECT_EQ(r.GetNames(), "carol,@gus,fay");
}

// The list rules done the plain way: a vector searched from the front.
struct PlainNickList {
    Nicks list;
    auto Find(std::string_view text) {
        return std::find_if(list.begin(), list.end(),
                            [&](const std::string& e) { return SameTextAnsi(e, text); });
    }
    void AddNick(std::string_view nick) {
        if (Find(nick) == list.end()) list.emplace_back(nick);
    }
    void RemoveNick(const std::string& nick) {
        for (const std::string& text : {nick, "@" + nick, "+" + nick}) {
            if (auto it = Find(text); it != list.end()) {
                list.erase(it);
                return;
            }
        }
    }
    // Word for word: blanks become commas, the reply is read, the list is
    // written, a comma and the reply are added, and the whole is read back.
    void MergeNames(std::string text) {
        std::replace(text.begin(), text.end(), ' ', ',');
        const Nicks reply = ReadCommaText(text);
        list = ReadCommaText(WriteCommaText(list) + "," + WriteCommaText(reply));
    }
    std::string GetNames() {
        if (auto it = Find(""); it != list.end()) list.erase(it);
        return WriteCommaText(list);
    }
};

TEST(TChannels, LongRunsOfChangesMatchThePlainListRules) {
    std::mt19937 random(7);
    // Case twins, and enough different nicks that some share a hash tag.
    Nicks nicks = {"bob", "BOB", "carol", "dave", "\xC9mile", "\xE9mile", "x"};
    for (int i = 0; i < 60; ++i) nicks.push_back("p" + std::to_string(i));
    const char* marks[] = {"", "", "@", "+"};
    auto anyNick = [&] { return nicks[random() % (random() % 2 ? 7 : nicks.size())]; };
    for (int run = 0; run < 20; ++run) {
        TChannels c("#c");
        PlainNickList plain;
        for (int step = 0; step < 400; ++step) {
            const unsigned pick = random() % 10;
            if (pick < 4) {
                const std::string nick = anyNick();
                c.AddNick(nick);
                plain.AddNick(nick);
            } else if (pick < 8) {
                const std::string nick = anyNick();
                c.RemoveNick(nick);
                plain.RemoveNick(nick);
            } else if (pick < 9) {
                std::string names;
                for (unsigned n = random() % 4; n > 0; --n)
                    names += std::string(marks[random() % 4]) + anyNick() + (n > 1 ? " " : "");
                if (random() % 8 == 0) names += " \"a b\"";
                if (random() % 3 == 0) names += " "; // as servers end their replies
                c.MergeNames(names);
                plain.MergeNames(names);
            } else {
                // Reading now and then only, so removed entries pile up
                // between reads as they do in a busy channel.
                ASSERT_EQ(c.GetNames(), plain.GetNames()) << "run " << run << ", step " << step;
            }
        }
        EXPECT_EQ(c.Users.Nicks(), plain.list) << "run " << run;
    }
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
