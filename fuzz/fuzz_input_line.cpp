// The input line's commands on any text: every command goes out as exactly
// one line, with no line break inside, and nothing throws past the input line.
// Input: the typed text, then optionally NUL, the buddy list as comma text,
// NUL and the fetched page.
#include "checking_socket.h"
#include "core/chat/input_line_run.h"
#include "core/irc/rizizu.h"
#include "core/text/comma_text.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace vantalo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t a = bytes.find('\0');
    const size_t b = a == std::string_view::npos ? a : bytes.find('\0', a + 1);
    const std::string_view typed = bytes.substr(0, a);
    const std::string_view buddies =
        a == std::string_view::npos ? "bob,carol" : bytes.substr(a + 1, b == std::string_view::npos ? b : b - a - 1);
    const std::string page(b == std::string_view::npos ? "line one\r\nline two\n" : bytes.substr(b + 1));

    CheckingSocket* socket = nullptr;
    IrcPlatform platform;
    platform.NewSocket = [&socket] {
        auto s = std::make_unique<CheckingSocket>();
        s->keep = true;
        socket = s.get();
        return s;
    };
    platform.LocalAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
    TRizizu irc(platform, 1);
    irc.IrcOptions.MyNick = "Bob";
    irc.Connect();
    if (!socket) std::abort();
    socket->events.connected(0);
    socket->sent.clear();

    InputLineHooks hooks;
    hooks.OwnNick = "Bob";
    hooks.Timestamp = [] { return std::string("[21:07] "); };
    hooks.CurrentChannel = [] { return std::string("#AnythingGoes"); };
    hooks.Buddies = [&] { return ReadCommaText(buddies); };
    size_t echoed = 0;
    hooks.AddRichLine = [&](const std::string& markup) { echoed += markup.size(); };
    hooks.GoAway = [&](std::string_view reason) { echoed += reason.size(); };
    hooks.PageFetchHost = [] { return std::string("pages.example"); };
    hooks.FetchPage = [&](const std::string&, std::function<void(const std::string&)> done) {
        done(page);
    };
    hooks.Reconnect = [&] { ++echoed; };
    RunInputLine(irc, hooks, typed);
    return 0;
}
