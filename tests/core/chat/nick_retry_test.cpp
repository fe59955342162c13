// Nick in use: a few suffixed retries, never a retry that cannot help.
#include "core/chat/nick_retry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantalo {
namespace {

using Asks = std::vector<std::optional<std::string>>;

// Feeds one refusal after another ("433" replies naming these nicks), the
// first refusal of the nick "Bob"; returns what the retry asked each time.
Asks Refusals(TNickRetry& retry, const std::vector<std::string>& rejected) {
    Asks asks;
    for (const auto& nick : rejected) asks.push_back(retry.Next("Bob", nick));
    return asks;
}

TEST(NickRetry, AFewSuffixesThenItGivesUp) {
    TNickRetry retry;
    const std::string b1 = "Bob-Vantalo", b2 = b1 + "-Vantalo", b3 = b2 + "-Vantalo";
    EXPECT_EQ(Refusals(retry, {"Bob", b1, b2, b3}), (Asks{b1, b2, b3, std::nullopt}));
    EXPECT_EQ(retry.First(), "Bob");
    EXPECT_EQ(NickRejectedText(retry.First()), "The server rejected the nick Bob; choose another.");
    // Giving up starts over: the next log-on gets its retries again.
    EXPECT_EQ(Refusals(retry, {"Bob"}), (Asks{b1}));
    // So does an accepted nick, and the refusal of a nick asked for otherwise.
    retry.Reset();
    EXPECT_EQ(Refusals(retry, {"bob", "bob-Vantalo"}), (Asks{"bob-Vantalo", "bob-Vantalo-Vantalo"}));
    EXPECT_EQ(retry.Next("Ann", "Ann"), "Ann-Vantalo");
    EXPECT_EQ(retry.First(), "Ann");
}

TEST(NickRetry, ANickTheServerCutShortEndsTheRetryAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> rejected;
        Asks asks;
    } cases[] = {
        // A server with 9-letter nicks names "Bob-Vanta" for "Bob-Vantalo".
        {"cut after a retry", {"Bob", "Bob-Vanta"}, {"Bob-Vantalo", std::nullopt}},
        {"cut at once", {"Bo"}, {std::nullopt}},
        {"no nick in the reply", {""}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNickRetry retry;
        EXPECT_EQ(Refusals(retry, c.rejected), c.asks);
        EXPECT_EQ(retry.First(), "Bob");
    }
}

} // namespace
} // namespace vantalo
