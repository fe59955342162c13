// needs: app
// The chat log under a long evening: 200,000 typical lines through AddRichLine.
// Counters: lines per second, growth_ratio (cost per line of the last 10,000
// lines against the first 10,000; flat means no cost growing with the log)
// and the resident memory per line.
#include "app/chat/rich_edit_url.h"
#include "core/chat/timestamp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}

// A mix of what a lobby channel shows: messages, actions, joins, parts,
// links, a little bold and colour from other players.
std::vector<std::string> TypicalLines() {
    const char* texts[] = {
        "anyone up for a rope race?",
        "gg all, that was close",
        "hosting now: <b>Pro Wormage</b> no rope knock, join quick",
        "check the scheme at http://www.example.com/schemes/intermediate.wsc",
        "\\rred\\w and white from an old client",
        "lol",
        "who has the new map pack? www.example.org/maps",
        "brb 5 min",
        "Gr\xFC\xDF" "e aus K\xF6ln, bis gleich \x80 5",
        "i think the wind was against me the whole game, never again bazooka",
    };
    vantalo::TimestampSettings stamp;
    const vantalo::LocaleFormats locale;
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        const vantalo::DateTimeParts t{2026, 12, 15, 20 + i / 60 % 4, i % 60, (i * 7) % 60, 0};
        const std::string prefix = vantalo::TimestampPrefix(stamp, t, locale);
        const std::string nick = "Player" + std::to_string(i % 37);
        switch (i % 8) {
        case 5:
            lines.push_back(prefix + "<pcol=$00CEE5EC>" + nick + " has joined #anythinggoes</pcol>");
            break;
        case 7:
            lines.push_back(prefix + "<pcol=$00A4B6FD>* " + nick + " " + texts[i % 10] + "</pcol>");
            break;
        default:
            lines.push_back(prefix + "<pcol=$00D6C196>[" + nick + "] " + texts[i % 10] + "</pcol>");
        }
    }
    return lines;
}

void BM_ChatLogAppend(benchmark::State& state) {
    constexpr int kLines = 200000;
    constexpr int kWindow = 10000;
    const std::vector<std::string> lines = TypicalLines();
    using Clock = std::chrono::steady_clock;

    for (auto _ : state) {
        vantalo::TRichEditURL log;
        log.SetColors(vantalo::clBlack, 0x00758C94);
        log.SetFontSizeText("8");
        log.resize(700, 400);
        log.show();
        QCoreApplication::processEvents();

        const long memoryBefore = ResidentBytes();
        const auto start = Clock::now();
        Clock::duration first{}, last{};
        auto windowStart = start;
        for (int i = 0; i < kLines; ++i) {
            log.AddRichLine(lines[static_cast<std::size_t>(i) % lines.size()]);
            // The event loop turns between lines in the program, painting the view.
            if (i % 100 == 99) QCoreApplication::processEvents();
            if (i + 1 == kWindow) first = Clock::now() - windowStart;
            if (i + 1 == kLines - kWindow) windowStart = Clock::now();
        }
        const auto end = Clock::now();
        last = end - windowStart;
        const double seconds = std::chrono::duration<double>(end - start).count();

        state.counters["lines_per_second"] = kLines / seconds;
        state.counters["growth_ratio"] =
            std::chrono::duration<double>(last).count() / std::chrono::duration<double>(first).count();
        state.counters["bytes_per_line"] = double(ResidentBytes() - memoryBefore) / kLines;
        state.counters["us_first_10k"] = std::chrono::duration<double, std::micro>(first).count() / kWindow;
        state.counters["us_last_10k"] = std::chrono::duration<double, std::micro>(last).count() / kWindow;
        state.SetItemsProcessed(kLines);
    }
}
BENCHMARK(BM_ChatLogAppend)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
