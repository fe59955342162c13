#pragma once
// TSendQueue: the pace of everything the engine sends. Servers drop a
// client that sends too fast ("Excess Flood"), so lines wait here and go
// out under the classic penalty rule of IRC servers:
//
//   every line costs LineMs plus 1000 ms per BytesPerSecond bytes of it;
//   the cost is added to a budget time that never lags behind now, and a
//   line may go only while the budget stays within WindowMs of now.
//
// With the defaults (2 s a line plus 1 s per 120 bytes, a 10 s window)
// four short lines go at once, then about one every 2 s. ngircd throttles
// from about three lines a second and never drops a client for it; a
// server of the classic rule drops a client whose budget runs more than
// 10 s ahead, which this queue never lets happen; a server that cuts off
// a steady line a second sees less than half of that here.
//
// Lines the user typed go ahead of the program's automatic ones; each kind
// keeps its own order. The queue holds no clock: callers pass the time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vantalo {

enum class TSendPriority { Typed, Automatic };

struct TSendPace {
    std::int64_t WindowMs = 10000;
    std::int64_t LineMs = 2000;
    std::int64_t BytesPerSecond = 120;
};

class TSendQueue {
public:
    // Asked when an automatic line's turn comes; false drops it unsent.
    using Condition = std::function<bool()>;
    // Told once what became of a line: written (true), or dropped unsent
    // (false: cancelled, its condition failed, or the queue was cleared).
    using OnDone = std::function<void(bool sent)>;

    struct Outgoing {
        std::string line;
        OnDone done; // the caller tells it true once the line is written
    };

    TSendPace Pace;
    // Off: every line may go at once (no timer to wait with).
    bool Paced = true;

    // Queues a line (without CR LF). An automatic line equal to one that
    // already waits is not queued twice.
    void Push(std::string line, TSendPriority priority, Condition stillWanted = {},
              OnDone done = {});

    // The next line that may go at now, charged to the budget; nothing
    // when the queue is empty or the budget is spent. Automatic lines whose
    // condition fails are dropped on the way.
    std::optional<Outgoing> NextOut(std::int64_t now);
    // NextOut for a caller that writes at once: tells the line sent.
    std::optional<std::string> Next(std::int64_t now);

    // A line that goes out past the queue (PONG, QUIT) still counts.
    void Charge(std::string_view line, std::int64_t now);

    // Milliseconds until the next line may go; -1 when nothing waits.
    std::int64_t DueIn(std::int64_t now) const;

    size_t Waiting(TSendPriority priority) const;
    // Drops the waiting lines of one kind, or all with the budget (a new
    // connection); returns how many were dropped.
    size_t Drop(TSendPriority priority);
    void Clear();

    // What a line costs, in milliseconds.
    std::int64_t Cost(std::string_view line) const;

private:
    struct Item {
        std::string line;
        Condition stillWanted;
        OnDone done;
    };
    // Tells the dropped lines, after they left the queue (a handler may
    // queue again).
    static void Dropped(std::deque<Item>& items);
    std::deque<Item>& Of(TSendPriority p) { return p == TSendPriority::Typed ? typed_ : automatic_; }
    std::deque<Item>* Head();
    const std::string* HeadLine() const;

    std::deque<Item> typed_;
    std::deque<Item> automatic_;
    // The texts in automatic_, so a burst of joins is not a quadratic scan.
    std::unordered_set<std::string> automaticTexts_;
    std::int64_t budget_ = 0; // when the server will have digested our lines
};

} // namespace vantalo
