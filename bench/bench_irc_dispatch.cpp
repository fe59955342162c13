// The line dispatcher on a realistic mix of server lines, beside a
// baseline that only cuts the same bytes into lines. One item is one line.
#include "core/irc/line_reader.h"
#include "core/irc/rizizu.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace vantalo;

// Lobby traffic: mostly chat, people coming and going, WHO and NAMES
// bursts. Each round joins the channel and leaves it again, so the
// registry stays the size of one channel.
std::string ServerTraffic() {
    // The fixed seed and the plain modulo draws give the same traffic in every run, so figures
    // from different runs compare the same work.
    std::mt19937 random(42);
    auto nick = [&] { return "Player" + std::to_string(random() % 300); };
    const char* texts[] = {"hi all", "anyone for a quick game of shopper?",
                           "gg", "host pls, I have the scheme ready and waiting since ages",
                           "brb", "lol that was a nice shot with the banana bomb"};
    std::string out;
    for (int round = 0; round < 40; ++round) {
        out += ":me!~Username@10.0.0.1 JOIN :#AnythingGoes\r\n";
        for (int i = 0; i < 5; ++i) {
            out += ":wormnet1.team 353 me = #AnythingGoes :";
            // Three of the 20 names, at j = 0, 7 and 14, carry the @ prefix. Names are drawn with
            // repetition, so a burst can name the same nick twice.
            for (int j = 0; j < 20; ++j) out += (j % 7 == 0 ? "@" : "") + nick() + " ";
            out += "\r\n";
        }
        out += ":wormnet1.team 366 me #AnythingGoes :End of NAMES list\r\n";
        for (int i = 0; i < 200; ++i) {
            // Drawn once and kept, because a chat line uses the same nick both in its prefix and
            // as the user name.
            const std::string n = nick();
            const unsigned pick = random() % 100;
            // The thresholds are cumulative shares of 100: 55 chat lines, 12 joins (55 to 66), 10
            // parts (67 to 76), 5 quits (77 to 81) and 18 WHO replies (82 to 99).
            if (pick < 55)
                out += ":" + n + "!~" + n + "@203.0.113." + std::to_string(pick) +
                       " PRIVMSG #AnythingGoes :" + texts[random() % 6] + "\r\n";
            else if (pick < 67)
                out += ":" + n + "!~Username@198.51.100.7 JOIN :#AnythingGoes\r\n";
            else if (pick < 77)
                out += ":" + n + "!~Username@198.51.100.7 PART #AnythingGoes :Leaving\r\n";
            else if (pick < 82)
                out += ":" + n + "!~Username@198.51.100.7 QUIT :Quit: Connection reset\r\n";
            else
                out += ":wormnet1.team 352 me #AnythingGoes ~Username 198.51.100.7 wormnet1.team " +
                       n + " H :0 48 5 UK Vantalo2\r\n";
        }
        out += ":me!~Username@10.0.0.1 PART #AnythingGoes\r\n";
    }
    return out;
}

const std::string& Traffic() {
    // Built once, on the first call. Both benchmarks call this before their timed loop, so
    // generating the text is not measured and both read identical bytes.
    static const std::string traffic = ServerTraffic();
    return traffic;
}

void BM_Baseline_CutLines(benchmark::State& state) {
    const std::string& traffic = Traffic();
    int64_t lines = 0;
    for (auto _ : state) {
        // A fresh reader for each pass. Creating it and appending the text is timed here and in
        // BM_Dispatch alike, so the difference between the two is the cost of dispatching.
        LineReader reader;
        reader.Append(traffic);
        size_t bytes = 0;
        for (std::string_view line; reader.Next(line);) {
            bytes += line.size();
            ++lines;
        }
        benchmark::DoNotOptimize(bytes);
    }
    // The count already runs over all passes, so it is not multiplied by the iterations. One pass
    // is 40 rounds of 208 lines (join, 5 NAMES replies, end of NAMES, 200 mixed, part), 8,320 in
    // all.
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_Baseline_CutLines);

void BM_Dispatch(benchmark::State& state) {
    const std::string& traffic = Traffic();
    // One engine serves all passes, so its state carries over from one to the next. The nick set
    // below has to match the "me" of the JOIN and PART lines that frame each round.
    TRizizu irc({}, 1);
    irc.IrcOptions.MyNick = "me";
    // The phase is set by hand, since no connection or registration takes place here.
    irc.SetPhase(TRizizu::LinePhase::Main);
    // Handlers that look at their arguments, as the windows' handlers do.
    size_t seen = 0;
    irc.OnQuoteServer = [&](sv line) { seen += line.size(); };
    irc.OnChannelMessage = [&](sv c, sv t, sv n, sv, sv) { seen += c.size() + t.size() + n.size(); };
    irc.AfterUserJoin = [&](sv n, sv h, sv c) { seen += n.size() + h.size() + c.size(); };
    irc.AfterUserPart = [&](sv n, sv, sv c, sv r) { seen += n.size() + c.size() + r.size(); };
    irc.AfterUserQuit = [&](sv n, sv r) { seen += n.size() + r.size(); };
    irc.OnWho = [&](sv, sv n, sv, sv, sv name, sv, sv, sv, bool) { seen += n.size() + name.size(); };
    irc.OnNames = [&](sv names, sv, bool) { seen += names.size(); };
    int64_t lines = 0;
    for (auto _ : state) {
        LineReader reader;
        reader.Append(traffic);
        for (std::string_view line; reader.Next(line);) {
            irc.ReceiveLine(line);
            ++lines;
        }
        // The handlers add argument sizes to this sum. Keeping it observable stops the compiler
        // from dropping their work.
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_Dispatch);

} // namespace
