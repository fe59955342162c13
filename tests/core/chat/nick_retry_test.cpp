// Nick in use: a few suffixed retries that fit the server, never one that
// cannot help.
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

TEST(NickRetry, RetriesFitTheServersNickLength) {
    const struct {
        const char* first;
        int retry;
        std::size_t limit;
        std::optional<std::string> nick;
    } cases[] = {
        {"Irma", 1, 0, "Irma-Vantalo"},
        {"Irma", 2, 0, "Irma-Vantalo-Vantalo"},
        {"Irma", 1, 30, "Irma-Vantalo"},
        {"Irma", 2, 15, "Irma-Vantalo2"},
        {"Irma", 1, 9, "Irma-Vant"},
        {"Irma", 2, 9, "Irma-Van2"},
        {"Irma", 3, 9, "Irma-Van3"},
        {"Irmgard", 1, 9, "Irmgard-V"},
        {"Irmgard", 2, 9, "Irmgard-2"},
        // the nick, "-" and one more letter do not fit: no retry can
        {"Irmgard9", 1, 9, std::nullopt},
        {"Irmgard99", 1, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.retry) + " " + std::to_string(c.limit));
        EXPECT_EQ(TNickRetry::Candidate(c.first, c.retry, c.limit), c.nick);
    }
}

TEST(NickRetry, TheLengthComesFromTheServerOrWhatItRefused) {
    struct Refusal {
        const char* reply; // "433" or "432"
        std::string nick;
    };
    const struct {
        const char* what;
        std::string asked; // the user's nick
        std::size_t announced;
        std::vector<Refusal> refusals;
        Asks asks;
    } cases[] = {
        {"announced", "Irma", 9, {{"433", "Irma"}, {"433", "Irma-Vant"}, {"433", "Irma-Van2"}},
         {"Irma-Vant", "Irma-Van2", "Irma-Van3"}},
        // Without the announcement a retry refused as too long is asked
        // shorter, first at the length of old, then shorter still.
        {"432 then fits", "Irma", 0, {{"433", "Irma"}, {"432", "Irma-Vantalo"}, {"433", "Irma-Vant"}},
         {"Irma-Vantalo", "Irma-Vant", "Irma-Van2"}},
        {"432 again", "Irmgard", 0, {{"433", "Irmgard"}, {"432", "Irmgard-Vantalo"}, {"432", "Irmgard-V"}},
         {"Irmgard-Vantalo", "Irmgard-V", std::nullopt}},
        // A server of 9-letter nicks names "Bob-Vant" cut from "Bob-Vantalo".
        {"cut after a retry", "Bob", 0, {{"433", "Bob"}, {"433", "Bob-Vanta"}}, {"Bob-Vantalo", "Bob-Vant2"}},
        {"the user's nick cut at once", "Bob", 0, {{"433", "Bo"}}, {std::nullopt}},
        {"no nick in the reply", "Bob", 0, {{"433", ""}}, {std::nullopt}},
        // The user's own nick refused as erroneous is not the retry's business.
        {"432 of the user's nick", "Bob", 0, {{"432", "Bob"}}, {std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TNickRetry retry;
        Asks asks;
        for (const Refusal& r : c.refusals)
            asks.push_back(std::string(r.reply) == "433" ? retry.Next(c.asked, r.nick, c.announced)
                                                         : retry.Refused(r.nick, c.announced));
        EXPECT_EQ(asks, c.asks);
    }
}

} // namespace
} // namespace vantalo
