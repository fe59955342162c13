// The send queue: its pace, the order of typed and automatic lines.
#include "core/irc/send_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantalo {
namespace {

using Lines = std::vector<std::string>;

// Takes lines as fast as the queue lets them go, from the time start on;
// returns each line's time after start.
std::vector<std::int64_t> Drain(TSendQueue& q, std::int64_t start, Lines* lines = nullptr) {
    std::vector<std::int64_t> times;
    std::int64_t now = start;
    for (;;) {
        while (auto line = q.Next(now)) {
            times.push_back(now - start);
            if (lines) lines->push_back(*line);
        }
        const std::int64_t due = q.DueIn(now);
        if (due < 0) return times;
        EXPECT_GT(due, 0) << "a line that may go must come out of Next";
        now += due;
    }
}

TEST(SendQueue, ABurstThenASteadyPace) {
    TSendQueue q;
    // "PRIVMSG #c :hello" and CR LF: 2000 ms + 19 bytes at 120 a second.
    EXPECT_EQ(q.Cost("PRIVMSG #c :hello"), 2158);
    for (int i = 0; i < 8; ++i) q.Push("PRIVMSG #c :hello", TSendPriority::Typed);
    // Four fit the 10 s window at once; the fifth when the window has room
    // for it, then one per line's cost.
    EXPECT_EQ(Drain(q, 500000), (std::vector<std::int64_t>{0, 0, 0, 0, 790, 2948, 5106, 7264}));

    // Long lines cost more, so fewer go at once.
    q.Clear();
    const std::string longLine = "PRIVMSG #c :" + std::string(400, 'x');
    for (int i = 0; i < 4; ++i) q.Push(longLine, TSendPriority::Typed);
    EXPECT_EQ(Drain(q, 900000), (std::vector<std::int64_t>{0, 900, 6350, 11800}));
}

TEST(SendQueue, TypedLinesGoFirstEachKindInItsOrder) {
    TSendQueue q;
    q.Paced = false;
    bool stillWanted = true;
    q.Push("WHOIS ann", TSendPriority::Automatic);
    q.Push("PRIVMSG #c :one", TSendPriority::Typed);
    q.Push("WHOIS bob", TSendPriority::Automatic, [&] { return stillWanted; });
    q.Push("WHOIS ann", TSendPriority::Automatic); // waits already
    q.Push("WHO #c", TSendPriority::Automatic);
    q.Push("PRIVMSG #c :two", TSendPriority::Typed);
    q.Push("PRIVMSG #c :two", TSendPriority::Typed); // typed twice: sent twice
    EXPECT_EQ(q.Waiting(TSendPriority::Typed), 3u);
    EXPECT_EQ(q.Waiting(TSendPriority::Automatic), 3u);
    stillWanted = false; // asked when its turn comes, not when it was queued
    Lines lines;
    Drain(q, 0, &lines);
    EXPECT_EQ(lines, (Lines{"PRIVMSG #c :one", "PRIVMSG #c :two", "PRIVMSG #c :two", "WHOIS ann",
                            "WHO #c"}));
}

TEST(SendQueue, LinesPastTheQueueCountAndHugeTextsStillGo) {
    TSendQueue q;
    // A PONG sent past the queue uses the budget the queued lines share.
    for (int i = 0; i < 4; ++i) q.Charge("PONG :irc.example.net", 0);
    q.Push("WHO #c", TSendPriority::Automatic);
    EXPECT_GT(q.DueIn(0), 0);
    EXPECT_FALSE(q.Next(0));

    // A raw text of many lines costs each of them; more than the whole
    // window, it goes once nothing is owed instead of never.
    q.Clear();
    std::string many = "PRIVMSG #c :a";
    for (int i = 0; i < 6; ++i) many += "\r\nPRIVMSG #c :a";
    EXPECT_GT(q.Cost(many), q.Pace.WindowMs);
    q.Push("WHO #c", TSendPriority::Typed);
    q.Push(many, TSendPriority::Typed);
    EXPECT_EQ(Drain(q, 1000), (std::vector<std::int64_t>{0, 2066}));
    EXPECT_EQ(q.DueIn(1000), -1);

    q.Push("WHO #c", TSendPriority::Typed);
    q.Push("WHOIS ann", TSendPriority::Automatic);
    EXPECT_EQ(q.Drop(TSendPriority::Typed), 1u);
    EXPECT_EQ(q.Waiting(TSendPriority::Automatic), 1u);
}

// Every line queued with a report is told once what became of it: the
// chat shows a typed line as said only when it was written.
TEST(SendQueue, EachLineIsToldOnceWhetherItWentOrWasDropped) {
    TSendQueue q;
    std::vector<std::string> told;
    auto report = [&told](std::string name) {
        return [&told, name](bool sent) { told.push_back(name + (sent ? " sent" : " dropped")); };
    };
    q.Push("PRIVMSG #c :1", TSendPriority::Typed, {}, report("1"));
    q.Push("PRIVMSG #c :2", TSendPriority::Typed, {}, report("2"));
    q.Push("WHO #c", TSendPriority::Automatic, [] { return false; }, report("who"));
    q.Push("WHO #c", TSendPriority::Automatic, {}, report("again")); // already waits
    EXPECT_EQ(told, std::vector<std::string>{"again dropped"});
    std::optional<TSendQueue::Outgoing> out = q.NextOut(0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->line, "PRIVMSG #c :1");
    EXPECT_EQ(told.size(), 1u) << "told only once the caller wrote it";
    out->done(true);
    EXPECT_EQ(q.Drop(TSendPriority::Typed), 1u);
    EXPECT_FALSE(q.Next(0)) << "the automatic line's condition fails";
    EXPECT_EQ(told, (std::vector<std::string>{"again dropped", "1 sent", "2 dropped", "who dropped"}));

    told.clear();
    q.Push("PRIVMSG #c :3", TSendPriority::Typed, {}, report("3"));
    q.Push("WHOIS ann", TSendPriority::Automatic, {}, report("whois"));
    q.Clear();
    EXPECT_EQ(told, (std::vector<std::string>{"3 dropped", "whois dropped"}));
}

} // namespace
} // namespace vantalo
