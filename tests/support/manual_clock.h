#pragma once
// A clock that moves only when the test moves it, with the one-shot timers
// the engine's send queue waits with. Header-only, so core tests can use it.
#include "core/irc/line_socket.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantalo::test {

class ManualClock {
public:
    class Timer : public LineTimer {
    public:
        explicit Timer(ManualClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
        ~Timer() override { std::erase(clock_.timers_, this); }
        void Start(std::int64_t ms) override {
            armed = true;
            due = clock_.now + ms;
        }
        void Stop() override { armed = false; }
        bool armed = false;
        std::int64_t due = 0;

    private:
        ManualClock& clock_;
    };

    std::int64_t now = 1000;

    // Moves the time on by ms, firing each timer at its due time.
    void Advance(std::int64_t ms) {
        const std::int64_t until = now + ms;
        while (Timer* t = NextDue(until)) {
            now = std::max(now, t->due);
            t->armed = false;
            if (t->fired) t->fired();
        }
        now = until;
    }
    // Moves the time on until no timer is armed (at most a day).
    void RunOut() {
        const std::int64_t limit = now + 24LL * 3600 * 1000;
        while (Timer* t = NextDue(limit)) Advance(t->due - now);
    }

private:
    Timer* NextDue(std::int64_t until) const {
        Timer* next = nullptr;
        for (Timer* t : timers_)
            if (t->armed && t->due <= until && (!next || t->due < next->due)) next = t;
        return next;
    }

    std::vector<Timer*> timers_;
};

} // namespace vantalo::test
