// needs: app
// The chat log under a long evening: 200,000 typical lines through AddRichLine.
// Beside it, in the same run, the reference: the same lines as plain text
// appended to a stock QPlainTextEdit.
// Counters (CPU time of the GUI thread): cpu_us_per_line, the reference's
// plain_cpu_us_per_line and ratio_to_plain, growth_ratio (cost per line of
// the last 10,000 lines against the first 10,000; flat means no cost growing
// with the log) and bytes_per_line (resident memory of the chat log).
#include "app/chat/rich_edit_url.h"
#include "app/platform/wire.h"
#include "core/chat/markup.h"
#include "core/chat/timestamp.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <time.h>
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

// CPU time of the GUI thread: steadier than the wall clock on a busy machine.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int kLines = 200000;
constexpr int kWindow = 10000;

// Appends kLines lines with the event loop turning every 100 lines, as it
// does between lines in the program (painting the view). Returns the CPU
// seconds of the whole run and of its first and last kWindow lines.
struct Run {
    double total = 0, first = 0, last = 0;
};
template <typename Append>
Run AppendAll(std::size_t count, Append append) {
    Run run;
    const double start = CpuSeconds();
    double windowStart = start;
    for (int i = 0; i < kLines; ++i) {
        append(static_cast<std::size_t>(i) % count);
        if (i % 100 == 99) QCoreApplication::processEvents();
        if (i + 1 == kWindow) run.first = CpuSeconds() - windowStart;
        if (i + 1 == kLines - kWindow) windowStart = CpuSeconds();
    }
    QCoreApplication::processEvents();
    const double end = CpuSeconds();
    run.last = end - windowStart;
    run.total = end - start;
    return run;
}

void BM_ChatLogAppend(benchmark::State& state) {
    const std::vector<std::string> lines = TypicalLines();
    // The reference: the same lines as plain text in Qt's lazily laid-out view.
    QStringList plainLines;
    for (const std::string& line : lines)
        plainLines << vantalo::fromWire(vantalo::ParseMarkup(line, vantalo::clDefault).text);

    for (auto _ : state) {
        Run chat, plain;
        double bytesPerLine = 0;
        {
            vantalo::TRichEditURL log;
            log.SetColors(vantalo::clBlack, 0x00758C94);
            log.SetFontSizeText("8");
            log.resize(700, 400);
            log.show();
            QCoreApplication::processEvents();
            const long memoryBefore = ResidentBytes();
            chat = AppendAll(lines.size(), [&](std::size_t i) { log.AddRichLine(lines[i]); });
            bytesPerLine = double(ResidentBytes() - memoryBefore) / kLines;
        }
        {
            QPlainTextEdit edit;
            edit.setReadOnly(true);
            edit.resize(700, 400);
            edit.show();
            QCoreApplication::processEvents();
            plain = AppendAll(lines.size(), [&](std::size_t i) { edit.appendPlainText(plainLines[int(i)]); });
        }

        state.counters["cpu_us_per_line"] = chat.total * 1e6 / kLines;
        state.counters["plain_cpu_us_per_line"] = plain.total * 1e6 / kLines;
        state.counters["ratio_to_plain"] = chat.total / plain.total;
        state.counters["growth_ratio"] = chat.last / chat.first;
        state.counters["bytes_per_line"] = bytesPerLine;
        state.counters["us_first_10k"] = chat.first * 1e6 / kWindow;
        state.counters["us_last_10k"] = chat.last * 1e6 / kWindow;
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
