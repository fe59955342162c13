// needs: app
// The user list through a channel of N users: the engine receives the
// NAMES burst in replies of 50 names (each reply refills the list), the end
// of NAMES, then a WHO reply for every user that sets flag and rank.
#include "app/chat/nickdock.h"
#include "core/irc/rizizu.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vantalo;

// Builds one full visit to the channel, from the own JOIN to the own PART, so the same lines can
// be replayed in every iteration.
std::vector<std::string> ChannelBurst(int users) {
    std::vector<std::string> lines;
    lines.push_back(":me!u@h JOIN :#c");
    std::string names;
    for (int i = 0; i < users; ++i) {
        // The inner parentheses make a std::string first; without them two character pointers
        // would be added, which does not compile. Every 40th user, starting with user0, gets the
        // @.
        names += (i % 40 == 0 ? "@" : "") + ("user" + std::to_string(i)) + " ";
        // The second condition sends a shorter last reply when the number of users is no multiple
        // of 50. 1,000 users give 20 replies.
        if ((i + 1) % 50 == 0 || i + 1 == users) {
            // Servers end each reply with a blank.
            lines.push_back(":srv 353 me = #c :" + names);
            names.clear();
        }
    }
    lines.push_back(":srv 366 me #c :End of /NAMES list.");
    for (int i = 0; i < users; ++i)
        lines.push_back(":srv 352 me #c ~u host" + std::to_string(i) + " srv user" +
                        std::to_string(i) + " H :0 " + std::to_string(i % 62) + " " +
                        std::to_string(i % 13) + " UK Vantalo2");
    lines.push_back(":srv 315 me #c :End of /WHO list.");
    lines.push_back(":me!u@h PART #c");
    return lines;
}

void BM_UserList(benchmark::State& state) {
    const int users = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = ChannelBurst(users);

    TRizizu irc;
    irc.IrcOptions.MyNick = "me";
    irc.SetPhase(TRizizu::LinePhase::Main);
    QMainWindow site;
    // Declared before the list, which is handed their addresses or references, so they are
    // destroyed after it. user7 and user9 both occur in the burst.
    QListWidget buddies, ignores;
    buddies.addItem("user7");
    ignores.addItem("user9");
    QLineEdit input;
    QString caption;
    TfrmdkNickList list(&site, {irc, &buddies, ignores, input, [] { return QStringLiteral("#c"); },
                                [&](const QString& c) { caption = c; }, {}});
    // The handlers refer to the list, which is destroyed before the engine, so the engine must
    // receive no lines after that.
    irc.OnNames = [&](sv n, sv c, bool e) { list.ircNames(n, c, e); };
    irc.OnWho = [&](sv c, sv n, sv u, sv h, sv name, sv s, sv st, sv o, bool e) {
        list.ircWho(c, n, u, h, name, s, st, o, e);
    };
    list.show();

    for (auto _ : state) {
        for (const std::string& line : lines) irc.ReceiveLine(line);
        // The burst has already ended with the own PART, so this check relies on the list keeping
        // its rows until the next NAMES burst.
        if (list.Model().rowCount() != users) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * users);
    // For 1,000 users this is 1,024: 1,000 WHO replies, 20 NAMES replies, two end lines, the JOIN
    // and the PART.
    state.counters["lines"] = static_cast<double>(lines.size());
}

BENCHMARK(BM_UserList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin on construction. A value
    // already set is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
