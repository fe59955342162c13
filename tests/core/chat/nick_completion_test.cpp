#include "core/chat/nick_completion.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using Nicks = std::vector<std::string>;
constexpr TextEncoding kCp1252 = TextEncoding::Windows1252;

// A line typed, then Tab pressed a few times: the text before and after the
// cursor after each press ("" = Tab left the text as it was).
TEST(NickCompletion, TabCompletesTheWordBeforeTheCursorAndCycles) {
    const Nicks offered = {"Zoe", "Ann", "anna", "Bob", "Ärger", "Σοφία"};
    struct Case {
        const char* before;
        const char* after;
        std::vector<CompletionEdit> presses;
    } cases[] = {
        // Most recent first is the order given; wraps after the last.
        {"an", "", {{"Ann, ", ""}, {"anna, ", ""}, {"Ann, ", ""}}},
        {"hi AN", "", {{"hi Ann ", ""}, {"hi anna ", ""}}},
        {"hi b", " there", {{"hi Bob", " there"}, {"hi Bob", " there"}}},
        {"b", "there", {{"Bob, ", "there"}}},
        {"b", " there", {{"Bob,", " there"}}},
        // Any script: case folded beyond ASCII.
        {"är", "", {{"Ärger, ", ""}}},
        {"/msg σΟΦ", "", {{"/msg Σοφία ", ""}}},
        // An empty word: any nick, who spoke last first.
        {"", "", {{"Zoe, ", ""}, {"Ann, ", ""}}},
        {"well ", "", {{"well Zoe ", ""}}},
        {"x", "", {}},
        {"hi\tbo", "", {{"hi\tBob ", ""}}},
    };
    for (const auto& c : cases) {
        TNickCompletion completion;
        std::string before = c.before;
        std::string after = c.after;
        if (c.presses.empty())
            EXPECT_FALSE(completion.Complete(before, after, [&] { return offered; })) << c.before;
        for (const CompletionEdit& expected : c.presses) {
            const auto edit = completion.Complete(before, after, [&] { return offered; });
            ASSERT_TRUE(edit) << c.before;
            EXPECT_EQ(*edit, expected) << c.before;
            before = edit->before;
            after = edit->after;
        }
    }
}

TEST(NickCompletion, ShiftTabGoesBackAndEditingStartsAfresh) {
    const Nicks offered = {"Ann", "anna", "Andy"};
    int asked = 0;
    auto nicks = [&] {
        ++asked;
        return offered;
    };
    TNickCompletion completion;
    EXPECT_EQ(completion.Complete("an", "", nicks, true)->before, "Andy, ");
    EXPECT_EQ(completion.Complete("Andy, ", "", nicks, true)->before, "anna, ");
    EXPECT_EQ(completion.Complete("anna, ", "", nicks)->before, "Andy, ");
    // The list is read once per completion, not per press.
    EXPECT_EQ(asked, 1);
    // Typed on: the word after the completion is completed anew.
    EXPECT_EQ(completion.Complete("Andy, an", "", nicks)->before, "Andy, Ann ");
    EXPECT_EQ(asked, 2);
    // Nothing fits: no edit, and the next Tab does not resume the old cycle.
    EXPECT_FALSE(completion.Complete("Andy, Ann q", "", nicks));
    EXPECT_EQ(completion.Complete("Andy, Ann ", "", nicks)->before, "Andy, Ann Ann ");
}

TEST(NickCompletion, SpeakersComeFirstThenTheListOrder) {
    const Nicks listed = {"@Op", "+Voiced", "Ann", "Bob", "Cid", "bob"};
    struct Case {
        Nicks recent;
        Nicks expected;
    } cases[] = {
        {{}, {"Op", "Voiced", "Ann", "Bob", "Cid"}},
        {{"cid", "Ann"}, {"Cid", "Ann", "Op", "Voiced", "Bob"}},
        // Speakers no longer listed are skipped; a status mark is no part of the nick.
        {{"Gone", "voiced"}, {"Voiced", "Op", "Ann", "Bob", "Cid"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionCandidates(listed, c.recent, kCp1252), c.expected);
    // Code-page nicks come out as the text they read as.
    EXPECT_EQ(CompletionCandidates({"J\xF6rg"}, {}, kCp1252), Nicks{"Jörg"});
}

TEST(NickCompletion, RecentSpeakersFollowNickChangesAndLeaving) {
    TRecentSpeakers speakers(3);
    for (const char* nick : {"Ann", "Bob", "Cid", "ANN"}) speakers.Spoke(nick, kCp1252);
    EXPECT_EQ(speakers.Nicks(), (Nicks{"ANN", "Cid", "Bob"}));
    speakers.Spoke("Dee", kCp1252); // only the last three are kept
    EXPECT_EQ(speakers.Nicks(), (Nicks{"Dee", "ANN", "Cid"}));
    speakers.Renamed("cid", "Dee", kCp1252); // one entry, at the renamed one's place
    EXPECT_EQ(speakers.Nicks(), (Nicks{"ANN", "Dee"}));
    speakers.Renamed("Nobody", "Zed", kCp1252);
    speakers.Left("ann", kCp1252);
    EXPECT_EQ(speakers.Nicks(), Nicks{"Dee"});
}

} // namespace
} // namespace vantalo
