// needs: app
// Start-up to the log-on dialog: creating the program's windows (the main
// window restores the docking layout) and the log-on dialog's first showing
// (which loads the settings), offscreen, with an empty settings folder and no
// win.ini. Nothing here touches the network.
// Counter cold_ms: the first start in the process, QApplication included.
#include "app/lobby/loginform.h"
#include "app/platform/prompts.h"
#include "app/program/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
double coldMs = 0;

void StartToLogon(vantalo::Prompts& prompts) {
    vantalo::TProgram program(prompts);
    program.Start();
    QCoreApplication::processEvents(); // the first paint of the dialog
    if (!program.frmLogin().isVisible())
        std::abort();
}

void BM_StartToLogonDialog(benchmark::State& state) {
    vantalo::QtPrompts prompts;
    for (auto _ : state)
        StartToLogon(prompts);
    state.counters["cold_ms"] = coldMs;
}
BENCHMARK(BM_StartToLogonDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char dir[] = "/tmp/vantalo-bench-startup-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    setenv("VANTALO_CONFIG_DIR", dir, 1);
    setenv("VANTALO_WININI", (std::string(dir) + "/win.ini").c_str(), 1);

    QApplication app(argc, argv);
    {
        vantalo::QtPrompts prompts;
        StartToLogon(prompts);
    }
    coldMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
