// Received IRC lines, arbitrary bytes, through both line phases of the
// engine. What the engine sends back on its own must be exactly one line.
#include "checking_socket.h"
#include "core/irc/dcc_offer.h"
#include "core/irc/irc_line.h"
#include "core/irc/line_reader.h"
#include "core/irc/rizizu.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace vantalo;


// An engine already connected to a CheckingSocket and held in one line phase. Its handlers capture
// this, so an Engine must not be copied or moved.
struct Engine {
    // Not owned: the unique_ptr goes to the engine. Null until Connect asks for a socket.
    CheckingSocket* socket = nullptr;
    TRizizu irc;
    size_t seen = 0;

    // Platform only stores the pointer in a lambda, so passing this before the members are
    // complete is fine.
    explicit Engine(TRizizu::LinePhase phase) : irc(Platform(this), 1) {
        irc.IrcOptions.MyNick = "me";
        irc.CtcpOptions.AnswerCtcps = true;
        irc.CtcpOptions.TimeReply = "12:00:00";
        irc.Connect();
        // CheckingSocket::Connect does nothing, so the connection is reported by hand. This has to
        // follow Connect, which fills in the socket pointer.
        socket->events.connected(0);
        irc.SetPhase(phase);
        auto count = [this](sv a) { seen += a.size(); };
        irc.OnQuoteServer = count;
        // Calls back into the engine from within its own event, so the registry is also read while
        // a NAMES reply is being handled.
        irc.OnNames = [this](sv n, sv c, bool) {
            seen += n.size() + irc.ChannelNicks(c).size();
        };
        irc.OnChannelMessage = [count](sv c, sv t, sv n, sv i, sv m) {
            count(c), count(t), count(n), count(i), count(m);
        };
        irc.OnWho = [count](sv a, sv b, sv c, sv d, sv e, sv f, sv g, sv h, bool) {
            count(a), count(b), count(c), count(d), count(e), count(f), count(g), count(h);
        };
        irc.OnDCCFileReceive = [count](sv a, sv b, sv c, sv d, sv e) {
            count(a), count(b), count(c), count(d), count(e);
        };
        irc.OnDCCChat = [count](sv a, sv b, sv c) { count(a), count(b), count(c); };
        irc.AfterUserPart = [count](sv a, sv b, sv c, sv d) { count(a), count(b), count(c), count(d); };
    }

    static IrcPlatform Platform(Engine* self) {
        IrcPlatform p;
        p.NewSocket = [self] {
            auto s = std::make_unique<CheckingSocket>();
            self->socket = s.get();
            return s;
        };
        p.LocalAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
        return p;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Both engines are new for every input, so a failure depends on that input alone and not on
    // earlier ones.
    Engine registration(TRizizu::LinePhase::Registration);
    Engine main(TRizizu::LinePhase::Main);
    LineReader reader;
    reader.Append(bytes);
    for (std::string_view line; reader.Next(line);) {
        if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
        registration.irc.ReceiveLine(line);
        main.irc.ReceiveLine(line);
        const IrcLine f = SplitIrcLine(line);
        // Each field must be a view into the line itself: in a 10-byte line, a field starting at
        // offset 4 may have at most 6 bytes. Empty fields are exempt, as their pointer may lie
        // anywhere.
        for (sv field : {f.Prefix, f.Command, f.Param1, f.Param2, f.Trailing})
            if (!field.empty() && (field.data() < line.data() ||
                                   field.data() + field.size() > line.data() + line.size()))
                std::abort();
        (void)ParseDccOffer(line);
        (void)LongIpToDotted(line);
    }
    // Lines fed whole, as a caller without the reader might.
    main.irc.ReceiveLine(bytes);
    // Here the engine meets raw CR and LF, after the state left by the cut lines. If one got into
    // an answer, CheckingSocket would abort.
    registration.irc.ReceiveLine(bytes);
    return 0;
}
