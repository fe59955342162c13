/*
 * Checks the rows of a channel's user list and the pictures shown beside them. Refill turns the
 * engine's comma text into rows, and because that text mostly grows at its end, growing refills
 * are held against a list built afresh. Find goes through an index that Add, Remove, Rename and
 * Refill must all keep in step, which a plain scan verifies. Flag and rank numbers are read from
 * WHO and WHOIS replies without a range check; ClampFlagRank brings them into range as a separate
 * step.
 */
#include "core/chat/user_list.h"

#include <gtest/gtest.h>

#include <random>

namespace vantalo {
namespace {

std::vector<std::string> Nicks(const UserList& list) {
    std::vector<std::string> out;
    for (const UserRow& r : list.Rows()) out.push_back(r.Nick);
    return out;
}

using V = std::vector<std::string>;

TEST(UserListRefill, RowsFromTheEngineNickList) {
    struct Case {
        const char* text;
        V rows;
    } cases[] = {
        {"@op,+v,bob", {"op", "+v", "bob"}},
        {"a@b@c", {"ab@c"}},               // only the first "@" goes
        {"bob,", {"bob"}},                 // a NAMES reply ending in a blank
        {",bob,,carl,", {"bob", "carl"}},  // empty entries never become rows
        {"@", {}},
        {"unknown channel", {"unknown", "channel"}},
        {"", {}},
        {"bob,bob", {"bob", "bob"}},       // duplicates stay
    };
    for (const Case& c : cases) {
        UserList list;
        // A row from before the refill must be gone afterwards, even when the new text is empty.
        list.Add("old");
        list.Refill(c.text);
        EXPECT_EQ(Nicks(list), c.rows) << c.text;
        for (const UserRow& r : list.Rows()) {
            EXPECT_EQ(r.Flag, kUserNoFlag);
            EXPECT_EQ(r.Rank, kUserNoRank);
        }
    }
}

// A NAMES burst only appends to the nick list; the rows must come out exactly
// as a rebuild from scratch would make them, whatever the texts look like.
TEST(UserListRefill, GrowingRefillsEqualARebuild) {
    // Appended text can change what the last entry means: "a,b" growing to "a,bc" renames row 1,
    // and an open quote can swallow a later comma. Keeping the old rows and adding the new tail is
    // therefore right only where the old text ended cleanly. The "x" in the third sequence is no
    // extension at all.
    const char* sequences[][4] = {
        {"a,b", "a,b,c", "a,b,c,d,e", "a,b,c,d,e,"},
        {"bob,", "bob,carl,", "bob,carl,dave,", "bob,carl,dave,eve"},
        {"a,\"b", "a,\"b,c", "a,\"b,c\",d", "x"},
        {"a,b ", "a,b c", "a,b c,", "a,b c,,d"},
        {"a", "a,", "a,,", "a,,b"},
        {"a,b", "a,bc", "a,bc,@d", "a,bc,@d,@"},
        {"\"a b\"", "\"a b\",c", "\"a b\",c,d", "\"a b\",c,d,e"},
    };
    for (auto& seq : sequences) {
        UserList grown;
        for (const char* text : seq) {
            grown.Refill(text);
            UserList fresh;
            fresh.Refill(text);
            EXPECT_EQ(Nicks(grown), Nicks(fresh)) << text;
            for (const UserRow& r : fresh.Rows()) EXPECT_EQ(grown.Find(r.Nick), fresh.Find(r.Nick));
        }
    }

    // The fixed seed makes a failure repeat with the same texts.
    std::mt19937 rng(7);
    // The comma stands twice to make short and empty entries more common. The size less one leaves
    // out the closing zero byte.
    const char alphabet[] = "ab@,, \"x";
    for (int round = 0; round < 300; ++round) {
        UserList grown;
        std::string text;
        for (int step = 0; step < 6; ++step) {
            // Zero is possible, so a refill with unchanged text is covered as well.
            int add = int(rng() % 6);
            for (int i = 0; i < add; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
            grown.Refill(text);
            UserList fresh;
            fresh.Refill(text);
            ASSERT_EQ(Nicks(grown), Nicks(fresh)) << "[" << text << "]";
        }
    }
}

// "a,b" is a prefix of "a,b,c", yet rows a and b may not be kept here, since their flag and rank
// were changed in between. A row added by hand likewise forces a rebuild.
TEST(UserListRefill, AChangedRowIsRebuilt) {
    UserList list;
    list.Refill("a,b");
    list.SetFlag(0, 5);
    list.SetRank(1, 70);
    list.Refill("a,b,c");
    for (const UserRow& r : list.Rows()) {
        EXPECT_EQ(r.Flag, kUserNoFlag) << r.Nick;
        EXPECT_EQ(r.Rank, kUserNoRank) << r.Nick;
    }
    list.Add("d");
    list.Refill("a,b,c");
    EXPECT_EQ(Nicks(list), (V{"a", "b", "c"}));
}

TEST(UserListFind, FirstRowWithoutRegardToCase) {
    UserList list;
    list.Refill("Bob,carl,bob,\xC9ric"); // \xC9 is É in Windows-1252
    EXPECT_EQ(list.Find("BOB"), 0);
    EXPECT_EQ(list.Find("\xE9RIC"), 3);
    EXPECT_EQ(list.Find("dave"), -1);
    EXPECT_EQ(list.Find(""), -1);
    // Removing row 0 moves the others up, so the index must shift its positions as well as forget
    // the name.
    list.Remove(0);
    EXPECT_EQ(list.Find("bob"), 1) << "the second Bob is first now";
    list.Rename(0, "BOB");
    EXPECT_EQ(list.Find("bob"), 0);
    // An empty nick is never found, even when a row holds one, and the next "bob" takes over the
    // name.
    list.Rename(0, "");
    EXPECT_EQ(list.Find(""), -1);
    EXPECT_EQ(list.Find("bob"), 1);
    list.Rename(1, "zed");
    EXPECT_EQ(list.Find("bob"), -1);
    EXPECT_EQ(list.Find("ZED"), 1);
}

// The index against a plain scan, through a long run of random changes.
TEST(UserListFind, IndexAgreesWithAScan) {
    // Letter pairs differing in case alone, among them \xC0 and \xE0, make many rows compete for
    // one name, which is where an index goes wrong.
    const char* names[] = {"a", "A", "b", "B", "c", "", "\xC0", "\xE0"};
    std::mt19937 rng(11);
    UserList list;
    auto scan = [&](const std::string& nick) {
        if (nick.empty()) return -1;
        for (int i = 0; i < list.Count(); ++i) {
            std::string a = list.Row(i).Nick, b = nick;
            if (a.size() == b.size()) {
                bool same = true;
                for (size_t k = 0; k < a.size(); ++k) {
                    // Folds just the capitals that occur in the names above. The unsigned
                    // parameter matters: as a signed char, 0xC0 would be negative and miss the
                    // comparison.
                    auto fold = [](unsigned char c) {
                        return (c >= 'A' && c <= 'Z') || c == 0xC0 ? c + 0x20 : c;
                    };
                    same = same && fold(a[k]) == fold(b[k]);
                }
                if (same) return i;
            }
        }
        return -1;
    };
    for (int step = 0; step < 3000; ++step) {
        const char* name = names[rng() % 8];
        switch (rng() % 5) {
        case 0: list.Add(name); break;
        case 1: if (list.Count()) list.Remove(int(rng() % list.Count())); break;
        case 2: if (list.Count()) list.Rename(int(rng() % list.Count()), name); break;
        // Refills are kept rare, so that the index lives through many single changes before it is
        // rebuilt.
        case 3: if (rng() % 10 == 0) list.Refill("a,B,a,c"); break;
        default: break;
        }
        for (const char* probe : names) ASSERT_EQ(list.Find(probe), scan(probe)) << step;
    }
}

// The rank picture is 62 plus the number sent: 5 gives 67, 0 gives 62 and -5 gives 57. Each number
// falls back by itself, so "48" keeps its flag and gets rank 74. A number must be whole: "1e3" and
// "5x" both fail.
TEST(UserListDescriptor, FlagAndRankFromWho) {
    struct Case {
        const char* name;
        int flag, rank;
    } cases[] = {
        {"48 5 UK Vantalo2", 48, 67},
        {":55 3 MD Vantalo2", 55, 65},
        {"0 0", 0, 62},
        {"x y", 49, 74},          // not numbers: the question marks
        {"", 49, 74},
        {"48", 48, 74},
        {"70 15", 70, 77},        // out of range: left to ClampFlagRank
        {"-3 -5", -3, 57},
        {"+7 +2", 7, 64},
        {"1e3 5x", 49, 74},
        {"99999999999 99999999999", 49, 74},
        {"\t12\t4 ", 12, 66},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagRankFromWho(c.name), (FlagRank{c.flag, c.rank})) << c.name;
}

// The nick is the word after the receiver's own name, and the descriptor is the text after the
// second colon. A reply cut short gives an empty nick.
TEST(UserListDescriptor, FlagAndRankFromWhois) {
    WhoisUser u = FlagRankFromWhois(":srv 311 me bob ~b 1.2.3.4 * :12 5 US");
    EXPECT_EQ(u.Nick, "bob");
    EXPECT_EQ(u.Pictures, (FlagRank{12, 67}));
    u = FlagRankFromWhois(":srv 311 me bob ~b 1.2.3.4 * :some real name");
    EXPECT_EQ(u.Pictures, (FlagRank{49, 74}));
    u = FlagRankFromWhois(":srv 311 me");
    EXPECT_EQ(u.Nick, "");
}

// Flag and rank are clamped separately to the question marks 49 and 74, not to the nearest valid
// picture: flag 62 shows 49, not 61.
TEST(UserListDescriptor, ClampedToThePictures) {
    struct Case {
        int flag, rank, shownFlag, shownRank;
    } cases[] = {
        {61, 73, 61, 73}, {62, 75, 49, 74}, {-1, -1, 49, 74},
        {0, 57, 0, 57}, // a rank of -5 shows picture 57, as it is
        {70, 77, 49, 74},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampFlagRank(c.flag, c.rank), (FlagRank{c.shownFlag, c.shownRank}));
}

} // namespace
} // namespace vantalo
