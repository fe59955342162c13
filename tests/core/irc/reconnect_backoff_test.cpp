// The waits between attempts to get a lost connection back.
#include "core/irc/reconnect_backoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantalo {
namespace {

TEST(ReconnectBackoff, ShortWaitsFirstThenOnceAMinuteAndAfreshAfterASuccess) {
    ReconnectBackoff backoff;
    std::vector<int> waits;
    for (int i = 0; i < 7; ++i) waits.push_back(backoff.Next());
    EXPECT_EQ(waits, (std::vector<int>{5, 15, 30, 60, 60, 60, 60}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), 5);
}

} // namespace
} // namespace vantalo
