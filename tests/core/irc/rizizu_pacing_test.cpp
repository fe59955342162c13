// The engine's send queue: what waits, what never waits, what overtakes,
// and how many automatic CTCP answers a flood of requests gets.
#include "rizizu_test_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vantalo {
namespace {

using Lines = std::vector<std::string>;

class Pacing : public test::RizizuFixture {
protected:
    Pacing() : RizizuFixture(true) {
        irc.OnSendQueue = [this](int typed, int automatic) {
            counts.push_back(std::to_string(typed) + "/" + std::to_string(automatic));
        };
    }
    void SetUp() override {
        EnterMainPhase();
        shared->clock.Advance(60000); // registration's lines are long digested
    }
    void AutomaticWhois(int count) {
        TAutomaticLines automatic(irc);
        for (int i = 0; i < count; ++i) irc.Whois("user" + std::to_string(i));
    }
    Lines Now() { return socket()->TakeLines(); }
    Lines After(std::int64_t ms) {
        shared->clock.Advance(ms);
        return socket()->TakeLines();
    }
    std::vector<std::string> counts;
};

TEST_F(Pacing, ATypedLineOvertakesWaitingAutomaticLines) {
    AutomaticWhois(10);
    EXPECT_EQ(Now(), (Lines{"WHOIS user0", "WHOIS user1", "WHOIS user2", "WHOIS user3"}));
    EXPECT_EQ(irc.WaitingLines(TSendPriority::Automatic), 6);

    irc.PrivateMessage("#c", "typed meanwhile");
    irc.Quote("WHO #c");
    EXPECT_EQ(Now(), Lines{});
    // The typed lines go first, in their order; then the WHOIS lines go on
    // where they stopped, one per pace step.
    EXPECT_EQ(After(1000), (Lines{"PRIVMSG #c :typed meanwhile"}));
    EXPECT_EQ(After(2200), (Lines{"WHO #c"}));
    EXPECT_EQ(After(2200), (Lines{"WHOIS user4"}));
    shared->clock.RunOut();
    EXPECT_EQ(Now(), (Lines{"WHOIS user5", "WHOIS user6", "WHOIS user7", "WHOIS user8",
                            "WHOIS user9"}));
    // The counts the status bar shows: 2 typed and 6 automatic lines waited.
    EXPECT_NE(std::find(counts.begin(), counts.end(), "2/6"), counts.end());
    EXPECT_EQ(counts.back(), "0/0");
}

TEST_F(Pacing, PongAndQuitNeverWait) {
    AutomaticWhois(8);
    Now();
    socket()->RaiseLine("PING :irc.example.net");
    EXPECT_EQ(Now(), (Lines{"PONG irc.example.net"}));

    irc.PrivateMessage("#c", "waits");
    irc.Quit("bye");
    // QUIT ends the session: what still waited is dropped, not sent after it.
    EXPECT_EQ(Now(), (Lines{"QUIT :bye"}));
    EXPECT_EQ(After(60000), Lines{});
    EXPECT_EQ(counts.back(), "0/0");
}

TEST_F(Pacing, WaitingLinesEndWithTheirConnectionOrWhenCancelled) {
    AutomaticWhois(6);
    irc.PrivateMessage("#c", "one");
    irc.PrivateMessage("#c", "two");
    Now();
    EXPECT_EQ(irc.WaitingLines(TSendPriority::Typed), 2);
    // The user's cancel drops the typed lines only.
    EXPECT_EQ(irc.CancelTypedLines(), 2);
    EXPECT_EQ(irc.WaitingLines(TSendPriority::Automatic), 2);
    EXPECT_EQ(counts.back(), "0/2");

    socket()->RaiseClosed();
    EXPECT_EQ(counts.back(), "0/0");
    EXPECT_EQ(After(60000), Lines{});

    // A new connection starts with an empty queue and a fresh budget.
    AutomaticWhois(6);
    irc.Connect();
    socket()->RaiseConnected();
    EXPECT_EQ(Now(), (Lines{"PASS ", "USER Rizizu 192.168.0.10 irc.libera.chat :IRC Component",
                            "NICK me"}));
    EXPECT_EQ(After(60000), Lines{});
}

TEST_F(Pacing, AutomaticLinesThatAreNoLongerWantedAreDropped) {
    AutomaticWhois(4); // the burst
    bool annPresent = true;
    {
        TAutomaticLines automatic(irc, [&] { return annPresent; });
        irc.Whois("ann");
    }
    irc.Quote("WHO #c"); // typed: outside the scope again
    {
        TAutomaticLines automatic(irc);
        irc.Whois("bob");
        irc.Whois("bob"); // already waiting
    }
    annPresent = false;
    Now();
    shared->clock.RunOut();
    EXPECT_EQ(Now(), (Lines{"WHO #c", "WHOIS bob"}));
}

// CTCP answers, from the unpaced engine so every allowed answer shows at once.
class CtcpFlood : public test::RizizuFixture {
protected:
    void SetUp() override {
        EnterMainPhase();
        irc.CtcpOptions.AnswerCtcps = true;
    }
    int Answers() { return static_cast<int>(socket()->TakeLines().size()); }
    void Request(const std::string& nick, const std::string& body = "VERSION") {
        socket()->RaiseLine(":" + nick + "!~u@1.2.3.4 PRIVMSG me :\x01" + body + "\x01");
    }
};

TEST_F(CtcpFlood, AThousandRequestsGetAHandfulOfAnswers) {
    struct Case {
        const char* what;
        int senders;
        int answers;
    } cases[] = {
        {"one sender", 1, 1},
        {"a sender per request", 1000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shared->clock.Advance(3600000);
        for (int i = 0; i < 1000; ++i) {
            Request("nick" + std::to_string(i % c.senders), i % 2 ? "PING 12345" : "TIME");
            shared->clock.Advance(1);
        }
        EXPECT_EQ(Answers(), c.answers);
    }
    // The limits pass with time: one sender again after 10 s, anyone after a minute.
    shared->clock.Advance(10000);
    Request("nick1");
    Request("nick2");
    EXPECT_EQ(Answers(), 0) << "three answers within the last minute";
    shared->clock.Advance(50000);
    Request("NICK1");
    Request("nick1");
    Request("nick2");
    EXPECT_EQ(Answers(), 2);
    // Requests that are not answered are still reported.
    Request("nick3", "SOURCE");
    EXPECT_EQ(log.Take().back(), "AfterCtcp|nick3|SOURCE|me");
}

} // namespace
} // namespace vantalo
