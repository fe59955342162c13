/*
 * Keeps outgoing lines in a typed and an automatic queue and releases them against one time
 * budget. Push files a line, DueIn tells how long the head must wait, and NextOut takes the head,
 * drops it if it is no longer wanted, or else charges and returns it. automaticTexts_ mirrors the
 * texts in automatic_, so code that removes automatic items must update both. A done handler runs
 * after its item has left the queue, which lets it push again.
 */
#include "core/irc/send_queue.h"

#include <algorithm>
#include <utility>

namespace vantalo {

std::int64_t TSendQueue::Cost(std::string_view line) const {
    // A raw text may hold line breaks: the server counts each line.
    const auto lines = 1 + std::count(line.begin(), line.end(), '\n');
    const std::int64_t bytes = static_cast<std::int64_t>(line.size()) + 2; // and CR LF
    // A 58-byte line without breaks counts as 60 bytes and costs 2000 + 500 = 2500 ms at the
    // default pace. The max keeps a rate of 0 from dividing by zero.
    return lines * Pace.LineMs + bytes * 1000 / std::max<std::int64_t>(1, Pace.BytesPerSecond);
}

void TSendQueue::Push(std::string line, TSendPriority priority, Condition stillWanted,
                      OnDone done) {
    // The text is copied into the set here, before the line is moved from below; typed lines never
    // reach the insert, so they may repeat.
    if (priority == TSendPriority::Automatic && !automaticTexts_.insert(line).second) {
        if (done) done(false);
        return;
    }
    Of(priority).push_back({std::move(line), std::move(stillWanted), std::move(done)});
}

void TSendQueue::Dropped(std::deque<Item>& items) {
    for (Item& item : items)
        if (item.done) item.done(false);
}

std::deque<TSendQueue::Item>* TSendQueue::Head() {
    if (!typed_.empty()) return &typed_;
    if (!automatic_.empty()) return &automatic_;
    return nullptr;
}

const std::string* TSendQueue::HeadLine() const {
    if (!typed_.empty()) return &typed_.front().line;
    if (!automatic_.empty()) return &automatic_.front().line;
    return nullptr;
}

std::optional<TSendQueue::Outgoing> TSendQueue::NextOut(std::int64_t now) {
    while (std::deque<Item>* queue = Head()) {
        Item& item = queue->front();
        // Pace comes before the condition, so stillWanted is asked only when the line could really
        // go.
        if (Paced && DueIn(now) > 0) return std::nullopt;
        // Must precede the move of item.line, or the wrong text would be erased.
        if (queue == &automatic_) automaticTexts_.erase(item.line);
        if (item.stillWanted && !item.stillWanted()) {
            // Taken out first, because pop_front destroys the item.
            OnDone done = std::move(item.done);
            queue->pop_front();
            if (done) done(false);
            continue;
        }
        Outgoing out{std::move(item.line), std::move(item.done)};
        queue->pop_front();
        Charge(out.line, now);
        return out;
    }
    return std::nullopt;
}

std::optional<std::string> TSendQueue::Next(std::int64_t now) {
    std::optional<Outgoing> out = NextOut(now);
    if (!out) return std::nullopt;
    if (out->done) out->done(true);
    return std::move(out->line);
}

void TSendQueue::Charge(std::string_view line, std::int64_t now) {
    // Idle time earns no credit: with budget_ 5000, now 9000 and a cost of 2500, the new budget is
    // 11500, not 7500.
    budget_ = std::max(budget_, now) + Cost(line);
}

std::int64_t TSendQueue::DueIn(std::int64_t now) const {
    const std::string* line = HeadLine();
    if (!line) return -1;
    if (!Paced) return 0;
    const std::int64_t ahead = std::max<std::int64_t>(0, budget_ - now);
    // A line that costs more than the whole window goes once nothing is owed.
    const std::int64_t cost = std::min(Cost(*line), Pace.WindowMs);
    // With 8000 ms owed, a cost of 2500 and a window of 10000, the wait is 500 ms.
    return std::max<std::int64_t>(0, ahead + cost - Pace.WindowMs);
}

size_t TSendQueue::Waiting(TSendPriority priority) const {
    return priority == TSendPriority::Typed ? typed_.size() : automatic_.size();
}

size_t TSendQueue::Drop(TSendPriority priority) {
    // The queue is emptied before the handlers run, so lines they push are neither dropped nor
    // counted.
    std::deque<Item> dropped = std::exchange(Of(priority), {});
    if (priority == TSendPriority::Automatic) automaticTexts_.clear();
    Dropped(dropped);
    return dropped.size();
}

void TSendQueue::Clear() {
    std::deque<Item> typed = std::exchange(typed_, {});
    std::deque<Item> automatic = std::exchange(automatic_, {});
    automaticTexts_.clear();
    budget_ = 0;
    Dropped(typed);
    Dropped(automatic);
}

} // namespace vantalo
