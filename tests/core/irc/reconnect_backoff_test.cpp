// The waits between attempts to get a lost connection back.
#include "core/irc/reconnect_backoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantalo {
namespace {

TEST(ReconnectBackoff, ShortWaitsFirstThenOnceAMinuteAndAfreshAfterAReset) {
    ReconnectBackoff backoff;
    std::vector<int> waits;
    for (int i = 0; i < 7; ++i) waits.push_back(backoff.Next());
    EXPECT_EQ(waits, (std::vector<int>{5, 15, 30, 60, 60, 60, 60}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), 5);
}

// A server that takes every log-on and drops it seconds later: the waits
// grow across those short sessions; only one that lasted starts afresh.
TEST(ReconnectBackoff, ShortSessionsKeepGrowingTheWaitALastingOneResetsIt) {
    ReconnectBackoff backoff;
    std::vector<int> waits;
    for (double lasted : {3.0, 2.5, -1.0, 4.0, 59.0, 60.0, 5.0, 600.0})
        waits.push_back(backoff.AfterSession(lasted));
    EXPECT_EQ(waits, (std::vector<int>{5, 15, 30, 60, 60, 5, 15, 5}));

    // At most four log-ons in the first 90 s of a loop of 3-second sessions.
    ReconnectBackoff loop;
    double now = 0;
    int logOns = 0;
    while (now < 90) {
        ++logOns;
        now += 3 + loop.AfterSession(3);
    }
    EXPECT_LE(logOns, 4);
}

} // namespace
} // namespace vantalo
