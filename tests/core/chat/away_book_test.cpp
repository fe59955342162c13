/*
 * Drives an away book through whole away periods and checks what it answers, counts and logs.
 * GoAway starts a period, changes its reason or ends it, depending on its text and the current
 * state. Highlight and Message share one log and one list of nicks already replied to, and coming
 * back clears both.
 */
#include "core/chat/away_book.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

TEST(AwayBook, GoAwayChangeAndComeBack) {
    AwayBook book;
    // An empty reason starts a period with a default text when not away, but ends it when already
    // away.
    EXPECT_EQ(book.GoAway(""), AwayBook::Change::WentAway);
    EXPECT_TRUE(book.Away());
    EXPECT_EQ(book.Reason(), "No reason specified");
    EXPECT_EQ(book.GoAway("lunch"), AwayBook::Change::ReasonChanged);
    EXPECT_EQ(book.Reason(), "lunch");
    book.Highlight("Ann", "log1", true);
    book.Message("Bob", "log2", true);
    EXPECT_EQ(book.GoAway(""), AwayBook::Change::CameBack);
    EXPECT_FALSE(book.Away());
    EXPECT_EQ(book.Reason(), "");
    EXPECT_EQ(book.Highlights(), 0);
    EXPECT_EQ(book.Messages(), 0);
    EXPECT_TRUE(book.Log().empty());
    EXPECT_TRUE(book.Replied().empty());
}

TEST(AwayBook, OneReplyPerNickPerAwayPeriodAcrossBothKinds) {
    AwayBook book;
    EXPECT_EQ(book.Highlight("Ann", "x", true), std::nullopt); // not away: nothing
    EXPECT_EQ(book.Highlights(), 0);
    book.GoAway("dinner");
    EXPECT_EQ(book.Highlight("Ann", "h1", true), "Away: dinner");
    EXPECT_EQ(book.Highlight("ANN", "h2", true), std::nullopt);
    EXPECT_EQ(book.Message("ann", "m1", true), std::nullopt);
    EXPECT_EQ(book.Message("Bob", "m2", false), std::nullopt); // replies off: still counted
    // Bob's earlier message came with replies off and did not use up his reply, so this highlight
    // still gets one.
    EXPECT_EQ(book.Highlight("Bob", "h3", true), "Away: dinner");
    EXPECT_EQ(book.Highlights(), 3);
    EXPECT_EQ(book.Messages(), 2);
    EXPECT_EQ(book.Log(), (std::vector<std::string>{"h1", "h2", "m1", "m2", "h3"}));
    EXPECT_EQ(book.Replied(), (std::vector<std::string>{"Ann", "Bob"}));
    book.GoAway("");
    book.GoAway("again");
    EXPECT_EQ(book.Message("Ann", "m", true), "Away: again");
}

} // namespace
} // namespace vantalo
