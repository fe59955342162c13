// The engine's sending side: the send operations, the one writer, the pace
// of the send queue and the reckoning of how long a line may be.
#include "core/irc/rizizu.h"

#include "core/irc/irc_line.h"
#include "core/irc/message_split.h"

#include <chrono>
#include <utility>

namespace vantalo {

namespace {

// A host name as long as servers usually let one be.
constexpr std::size_t kAssumedHostLength = 63;

TSendQueue::OnDone PartDone(const TPartSent& done, sv part) {
    if (!done) return {};
    return [done, part = std::string(part)](bool sent) { done(sent, part); };
}

} // namespace

std::int64_t TRizizu::Now() const {
    if (platform_.Now) return platform_.Now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::size_t TRizizu::LineRoom() const {
    const std::size_t userHost = ownUserHost_.empty()
                                     ? 1 + IrcOptions.UserIdent.size() + 1 + kAssumedHostLength
                                     : ownUserHost_.size();
    const std::size_t prefix = 1 + IrcOptions.MyNick.size() + 1 + userHost + 1;
    const std::size_t limit = kIrcLineLimit - 2;
    return prefix < limit ? limit - prefix : 0;
}

void TRizizu::SendRaw(sv line) {
    const TPartSent done = std::exchange(done_, {});
    Queue(std::string(line), PartDone(done, line));
}

void TRizizu::SendParts(const std::string& head, sv text, sv tail,
                        const std::function<void(sv part)>& before) {
    const TPartSent done = std::exchange(done_, {});
    const std::size_t fixed = head.size() + tail.size();
    const std::size_t room = LineRoom() > fixed ? LineRoom() - fixed : 0;
    // A head that leaves next to no room (a target hundreds of bytes long)
    // would cut the text into hundreds of lines: nothing goes.
    constexpr std::size_t kLeastRoom = 32;
    if (room < kLeastRoom) {
        if (done) done(false, text);
        return;
    }
    const TextEncoding setting =
        TextEncodingSetting ? TextEncodingSetting() : kDefaultTextEncoding;
    for (const std::string& part : SplitToFit(text, room, setting)) {
        if (before) before(part);
        std::string line;
        line.reserve(fixed + part.size());
        line.append(head).append(part).append(tail);
        Queue(std::move(line), PartDone(done, part));
    }
}

void TRizizu::Queue(std::string line, TSendQueue::OnDone done) {
    if (!socket_) {
        if (done) done(false);
        return;
    }
    queue_.Push(std::move(line), priority_, condition_, std::move(done));
    PumpQueue();
}

void TRizizu::SendNow(sv line) {
    if (!socket_) return;
    queue_.Charge(line, Now());
    WriteLine(line);
}

void TRizizu::WriteLine(sv line) {
    std::string out;
    out.reserve(line.size() + 2);
    out.append(line);
    out.append("\r\n");
    socket_->Send(out);
}

void TRizizu::PumpQueue() {
    // Writing can raise socket notifications whose handlers send again:
    // their lines join the queue and this loop takes them.
    if (pumping_) return;
    pumping_ = true;
    try {
        while (socket_) {
            std::optional<TSendQueue::Outgoing> out = queue_.NextOut(Now());
            if (!out) break;
            WriteLine(out->line);
            if (out->done) out->done(true);
        }
    } catch (...) {
        pumping_ = false;
        throw;
    }
    pumping_ = false;
    if (sendTimer_) {
        const std::int64_t due = queue_.DueIn(Now());
        if (due < 0) sendTimer_->Stop();
        else sendTimer_->Start(due);
    }
    ReportQueue();
}

void TRizizu::ReportQueue() {
    const int typed = WaitingLines(TSendPriority::Typed);
    const int automatic = WaitingLines(TSendPriority::Automatic);
    if (typed == shownTyped_ && automatic == shownAutomatic_) return;
    shownTyped_ = typed;
    shownAutomatic_ = automatic;
    if (OnSendQueue) OnSendQueue(typed, automatic);
}

void TRizizu::ResetQueue() {
    queue_.Clear();
    if (sendTimer_) sendTimer_->Stop();
    ReportQueue();
}

int TRizizu::CancelTypedLines() {
    const int dropped = static_cast<int>(queue_.Drop(TSendPriority::Typed));
    PumpQueue(); // automatic lines may go sooner now
    return dropped;
}

void TRizizu::SendReply(sv line, bool now) {
    // A connection replaced inside the current notification waits in
    // retired_: what answers its text must not reach the new one.
    if (!retired_.empty()) return;
    // Received text never reaches the wire with a line break inside it.
    line = line.substr(0, FirstLineBreak(line));
    if (now) SendNow(line);
    else SendRaw(line);
}

TAutomaticLines::TAutomaticLines(TRizizu& irc, TSendQueue::Condition stillWanted)
    : irc_(irc), priority_(irc.priority_), condition_(std::move(irc.condition_)) {
    irc_.priority_ = TSendPriority::Automatic;
    irc_.condition_ = std::move(stillWanted);
}

TAutomaticLines::~TAutomaticLines() {
    irc_.priority_ = priority_;
    irc_.condition_ = std::move(condition_);
}

TWhenSent::TWhenSent(TRizizu& irc, TPartSent done) : irc_(irc) {
    irc_.done_ = std::move(done);
}

// A send operation that queued nothing (nothing to send) leaves the line
// unsent.
TWhenSent::~TWhenSent() {
    if (TPartSent done = std::exchange(irc_.done_, {})) done(false, {});
}

void TRizizu::Quote(sv Line) { SendRaw(Line); }

void TRizizu::PrivateMessage(sv Destination, sv Content) {
    SendParts("PRIVMSG " + std::string(Destination) + " :", Content, {}, [&](sv part) {
        if (BeforePrivateMessage) BeforePrivateMessage(Destination, part);
    });
}

void TRizizu::Whois(sv Nickname, sv Nickmask) {
    if (Nickmask.empty()) SendRaw("WHOIS " + std::string(Nickname));
    else SendRaw("WHOIS " + std::string(Nickname) + " " + std::string(Nickmask));
}

void TRizizu::Join(sv Channelname, sv Key) {
    if (BeforeJoin) BeforeJoin(Channelname);
    if (Key.empty()) SendRaw("Join " + std::string(Channelname));
    else SendRaw("Join " + std::string(Channelname) + " :" + std::string(Key));
}

void TRizizu::Part(sv Channelname, sv Reason) {
    if (BeforePart) BeforePart(Channelname);
    if (Reason.empty()) SendRaw("part " + std::string(Channelname));
    else SendRaw("part " + std::string(Channelname) + " :" + std::string(Reason));
}

void TRizizu::Quit(sv Reason) {
    if (BeforeQuit) BeforeQuit(Reason);
    if (socket_) quitting_ = true;
    // The session ends: what still waits would never be read.
    queue_.Drop(TSendPriority::Typed);
    queue_.Drop(TSendPriority::Automatic);
    ReportQueue();
    if (TrimIrc(Reason).empty()) SendNow("QUIT :" + IrcOptions.DefaultQuitMessage);
    else SendNow("QUIT :" + std::string(Reason));
}

void TRizizu::CtcpRequest(sv Destination, sv Body) {
    // The parts of a long request are requests of the same command.
    const sv tail = !Body.empty() && Body.back() == '\x01' ? sv("\x01") : sv();
    const sv inner = Body.substr(0, Body.size() - tail.size());
    const size_t blank = inner.find(' ');
    const sv command = blank == sv::npos ? sv() : inner.substr(0, blank + 1);
    SendParts("PRIVMSG " + std::string(Destination) + " :\x01" + std::string(command),
              inner.substr(command.size()), tail);
}

void TRizizu::CtcpReply(sv Destination, sv Body) {
    SendRaw("NOTICE " + std::string(Destination) + " :\x01" + std::string(Body) + "\x01");
}

void TRizizu::NickChange(sv Newnick) { SendRaw("NICK " + std::string(Newnick)); }

} // namespace vantalo
