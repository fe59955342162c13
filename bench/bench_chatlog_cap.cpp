// needs: app
// The chat log under a bot flood of a million lines, kept to the default
// limit of 50,000 lines. Counters: resident memory after 200,000 and after
// 1,000,000 lines (memory_growth_ratio: flat is about 1, since the oldest
// lines go), the lines kept, and the CPU time per line.
#include "app/chat/rich_edit_url.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <time.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int kLines = 1000000;
constexpr int kEarly = 200000;

void BM_CappedChatLogFlood(benchmark::State& state) {
    for (auto _ : state) {
        vantalo::TRichEditURL log;
        log.SetColors(vantalo::clBlack, 0x00758C94);
        log.resize(700, 400);
        log.show();
        QCoreApplication::processEvents();
        const long before = ResidentBytes();
        long early = 0;
        const double start = CpuSeconds();
        for (int i = 0; i < kLines; ++i) {
            log.AddRichLine("<pcol=$00758C94>[20:15:07]</pcol> <pcol=$00D6C196>[Bot" +
                            std::to_string(i % 50) + "] flood line number " + std::to_string(i) +
                            " with a link http://example.com/" + std::to_string(i) + "</pcol>");
            if (i % 100 == 99) QCoreApplication::processEvents();
            if (i + 1 == kEarly) early = ResidentBytes() - before;
        }
        QCoreApplication::processEvents();
        const double cpu = CpuSeconds() - start;
        const long late = ResidentBytes() - before;
        state.counters["mb_after_200k"] = double(early) / 1e6;
        state.counters["mb_after_1m"] = double(late) / 1e6;
        state.counters["memory_growth_ratio"] = double(late) / double(early);
        state.counters["lines_kept"] = log.LineCount();
        state.counters["cpu_us_per_line"] = cpu * 1e6 / kLines;
    }
}
BENCHMARK(BM_CappedChatLogFlood)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
