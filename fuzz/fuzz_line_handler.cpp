// The engine's line handler: received bytes are cut into lines that hold no
// line end whatever the chunking, and no line, in either phase, makes the
// engine fail or touch memory it does not own.
#include "core/irc/line_reader.h"
#include "core/irc/rizizu.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Pushes the bytes through a fresh reader in pieces of chunk bytes and takes out the finished
// lines after each piece. chunk must be at least 1, since the loop advances by it and would not
// end with 0.
std::vector<std::string> Lines(std::string_view bytes, size_t chunk) {
    vantalo::LineReader reader;
    std::vector<std::string> out;
    std::string_view line;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        reader.Append(bytes.substr(at, chunk));
        // Each view is copied into a string before the next Append, so the result does not depend
        // on how long the reader keeps its buffer.
        while (reader.Next(line))
            out.emplace_back(line);
    }
    return out;
}

// One generic lambda takes any arguments, so the same no-op fits handlers of different signatures.
void Listen(vantalo::TRizizu& e) {
    auto none = [](auto&&...) {};
    e.OnQuoteServer = none;
    e.AfterServerPing = none;
    e.OnServerError = none;
    e.OnNotice = none;
    e.OnMOTD = none;
    e.OnNickInUse = none;
    e.OnNoSuchNickChannel = none;
    e.OnNames = none;
    e.OnWho = none;
    e.OnWhois = none;
    e.OnNotify = none;
    e.OnList = none;
    e.OnMode = none;
    e.AfterUserJoin = none;
    e.AfterJoined = none;
    e.AfterUserPart = none;
    e.AfterParted = none;
    e.AfterUserQuit = none;
    e.AfterUserKick = none;
    e.AfterKicked = none;
    e.AfterTopic = none;
    e.AfterInvited = none;
    e.BeforeNickChange = none;
    e.AfterUserNickChange = none;
    e.AfterNickChanged = none;
    e.OnChannelMessage = none;
    e.AfterPrivateMessage = none;
    e.AfterAction = none;
    e.AfterCtcp = none;
    e.OnDCCChat = none;
    e.OnDCCFileReceive = none;
    e.OnDCCFileResume = none;
    // A line the handler cannot cope with would land here.
    e.OnBgException = [](auto&&...) { std::abort(); };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the piece size, from 1 to 16: a byte of 31 gives 1 + 15 = 16. The
    // remaining bytes are the stream itself.
    const size_t chunk = 1 + data[0] % 16;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // A piece longer than the stream puts everything into one Append. That result is the reference
    // the chunked run has to match.
    std::vector<std::string> lines = Lines(bytes, bytes.size() + 1);
    if (Lines(bytes, chunk) != lines)
        std::abort();
    for (const std::string& l : lines)
        if (l.find_first_of("\r\n") != std::string::npos)
            std::abort();

    // A fixed address and a fixed time keep a run repeatable from its input alone.
    vantalo::IrcPlatform platform;
    platform.LocalAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
    platform.TimeOfDay = [] { return std::string("21:07:45"); };
    for (auto phase :
         {vantalo::TRizizu::LinePhase::Registration, vantalo::TRizizu::LinePhase::Main}) {
        // Each phase gets its own engine, so nothing the lines did in Registration carries over
        // into Main.
        vantalo::TRizizu engine(platform, 1);
        engine.IrcOptions.MyNick = "Me";
        engine.CtcpOptions.AnswerCtcps = true;
        Listen(engine);
        engine.SetPhase(phase);
        for (const std::string& l : lines)
            engine.ReceiveLine(l);
    }
    return 0;
}
