// Away mode with automatic replies on, flooded by distinct senders: the
// cost of one message (count it, log it, decide whether its sender was
// answered) for the first senders and for the last of 20,000.
// Counters: ns_per_sender over the whole run, ns_first_1000 and
// ns_last_1000, and growth_ratio (last over first; flat is about 1).
#include "core/chat/away_book.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

void BM_AwayRepliesPerSender(benchmark::State& state) {
    const int senders = static_cast<int>(state.range(0));
    std::vector<std::string> nicks;
    nicks.reserve(static_cast<std::size_t>(senders));
    for (int i = 0; i < senders; ++i) nicks.push_back("Player" + std::to_string(i));
    using Clock = std::chrono::steady_clock;
    double total = 0, first = 0, last = 0;
    for (auto _ : state) {
        vantalo::AwayBook book;
        book.GoAway("out");
        int replies = 0;
        const auto start = Clock::now();
        auto windowStart = start;
        for (int i = 0; i < senders; ++i) {
            if (book.Message(nicks[static_cast<std::size_t>(i)], "line", true)) ++replies;
            if (i + 1 == 1000) first = std::chrono::duration<double>(Clock::now() - windowStart).count();
            if (i + 1 == senders - 1000) windowStart = Clock::now();
        }
        const auto end = Clock::now();
        last = std::chrono::duration<double>(end - windowStart).count();
        total = std::chrono::duration<double>(end - start).count();
        benchmark::DoNotOptimize(replies);
    }
    state.counters["ns_per_sender"] = total * 1e9 / senders;
    state.counters["ns_first_1000"] = first * 1e9 / 1000;
    state.counters["ns_last_1000"] = last * 1e9 / 1000;
    state.counters["growth_ratio"] = last / first;
    state.SetItemsProcessed(state.iterations() * senders);
}
BENCHMARK(BM_AwayRepliesPerSender)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
