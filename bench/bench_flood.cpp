// needs: app
// A flood of channel traffic through the whole chat path: 100,000 server
// lines into the real engine of the program's main window (shown,
// offscreen), its chat event handlers, the user list and the chat log. The
// event loop turns between batches of lines as it does between the socket's
// deliveries, so painting is part of the cost.
// Counters: cpu_us_per_line (the GUI thread's CPU time for the whole path, the
// steadier figure on a shared machine), wall_us_per_line, log_lines (the
// chat log's line count afterwards, a sanity check).
#include "app/chat/mainform.h"
#include "app/chat/rich_edit_url.h"
#include "app/platform/prompts.h"
#include "app/program/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <time.h>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Channel chatter with some actions, joins and parts; nicks from a pool of
// 300 so the user list stays the size of a busy channel.
std::vector<std::string> FloodLines(int count) {
    std::mt19937 random(7);
    const char* texts[] = {
        "anyone up for a rope race?",
        "gg all, that was close",
        "hosting now: <b>Pro Wormage</b> no rope knock, join quick",
        "check the scheme at http://www.example.com/schemes/intermediate.wsc",
        "lol",
        "who has the new map pack? www.example.org/maps",
        "brb 5 min",
        "i think the wind was against me the whole game, never again bazooka",
    };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string n = "Player" + std::to_string(random() % 300);
        const std::string who = ":" + n + "!~Username@198.51.100." + std::to_string(i % 250);
        const unsigned pick = random() % 100;
        if (pick < 80)
            lines.push_back(who + " PRIVMSG #AnythingGoes :" + texts[random() % 8]);
        else if (pick < 90)
            lines.push_back(who + " PRIVMSG #AnythingGoes :\x01" "ACTION " + texts[random() % 8] +
                            "\x01");
        else if (pick < 95)
            lines.push_back(who + " JOIN :#AnythingGoes");
        else
            lines.push_back(who + " PART #AnythingGoes :Leaving");
    }
    return lines;
}

// CPU time of the GUI thread, where the whole path runs.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Flood(benchmark::State& state) {
    constexpr int kLines = 100000;
    constexpr int kBatch = 64;
    const std::vector<std::string> lines = FloodLines(kLines);
    vantalo::QtPrompts prompts;

    for (auto _ : state) {
        vantalo::TProgram program(prompts);
        vantalo::TfrmMain& main = program.frmMain();
        main.irc.IrcOptions.MyNick = "Bob";
        main.irc.SetPhase(vantalo::TRizizu::LinePhase::Main);
        main.resize(vantalo::TfrmMain::kDesignWidth, vantalo::TfrmMain::kDesignHeight);
        main.show();
        QCoreApplication::processEvents();
        main.irc.ReceiveLine(":Bob!~Username@10.0.0.1 JOIN :#AnythingGoes");
        QCoreApplication::processEvents();

        const double cpu0 = CpuSeconds();
        const auto wall0 = Clock::now();
        for (int i = 0; i < kLines; ++i) {
            main.irc.ReceiveLine(lines[static_cast<std::size_t>(i)]);
            if (i % kBatch == kBatch - 1) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const double cpu = CpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();

        state.counters["cpu_us_per_line"] = cpu * 1e6 / kLines;
        state.counters["wall_us_per_line"] = wall * 1e6 / kLines;
        state.counters["log_lines"] =
            double(main.ChatText().count(QLatin1Char('\n')) + 1);
        state.SetItemsProcessed(kLines);
        main.hide();
    }
}
BENCHMARK(BM_Flood)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char dir[] = "/tmp/vantalo-bench-flood-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    setenv("VANTALO_CONFIG_DIR", dir, 1);
    setenv("VANTALO_WININI", (std::string(dir) + "/win.ini").c_str(), 1);

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
