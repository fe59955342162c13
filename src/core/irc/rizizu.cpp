/*
 * Runs one IRC connection: it logs on, answers PING, turns received lines into handler calls and
 * keeps a record for each joined channel. Socket notifications and timer ticks run inside Guarded,
 * so an exception from a handler becomes a background failure. Received text is cut at line
 * breaks, and phase_ sends each line to RegistrationLine or MainLine; Connect sets Registration,
 * and reply 376 or 422 moves on to Main. MainLine picks by command word and passes numeric replies
 * to Numeric. The engine's own JOIN creates a channel record, NAMES replies fill it, and its own
 * PART, a KICK or the next Connect removes it.
 */
#include "core/irc/rizizu.h"

#include "core/irc/irc_line.h"
#include "core/text/ansi_case.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace vantalo {

namespace {

std::uint32_t RandomSeed() { return std::random_device{}(); }

// The result is cut at 255 characters, because snprintf writes no more than the buffer holds and
// ends it with a null. A format with only two %s is fine: printf ignores the surplus argument c.
std::string Format(const char* fmt, const char* a, const char* b, const char* c = "") {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The command word upper-cased into a small buffer; long words never match.
bool CommandIs(sv command, sv upperWord) {
    // Equal length comes first, so "PINGS" does not match "PING" and the loop can index both words
    // by the same i.
    if (command.size() != upperWord.size()) return false;
    for (size_t i = 0; i < command.size(); ++i) {
        char c = command[i];
        // Folds ASCII letters alone, independent of the locale: 'p' (112) becomes 'P' (80). The
        // second argument is compared as it stands, so it must be given in upper case.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upperWord[i]) return false;
    }
    return true;
}


// "NICKLEN=9" among the parameters of a 005 reply; 0 when it is absent.
std::size_t IsupportNickLength(sv line) {
    sv params = line.substr(0, line.find(" :")); // the trailing text is prose
    constexpr sv kKey = "NICKLEN=";
    while (!params.empty()) {
        const size_t blank = params.find(' ');
        const sv word = params.substr(0, blank);
        // Removes the word together with its blank; after the last word nothing is left, which
        // ends the loop.
        params.remove_prefix(blank == sv::npos ? params.size() : blank + 1);
        if (word.substr(0, kKey.size()) != kKey) continue;
        const auto n = ParseIrcInt(word.substr(kKey.size()));
        // The first NICKLEN word decides. "NICKLEN=9" gives 9, while a missing, zero or negative
        // number gives 0, which the caller takes as not stated.
        return n && *n > 0 ? static_cast<std::size_t>(*n) : 0;
    }
    return 0;
}

} // namespace

TRizizu::TRizizu(IrcPlatform platform) : TRizizu(std::move(platform), RandomSeed()) {}

// The parameter is moved from at once, so the body must read platform_ and not platform. Without a
// timer the queue is left unpaced, since nothing would wake it to send the lines that wait.
TRizizu::TRizizu(IrcPlatform platform, std::uint32_t seed) : platform_(std::move(platform)) {
    ApplyCreationDefaults(seed);
    if (platform_.NewTimer) sendTimer_ = platform_.NewTimer();
    queue_.Paced = sendTimer_ != nullptr;
    if (sendTimer_) sendTimer_->fired = [this] { Guarded([&] { PumpQueue(); }); };
}

// Emptying the events first keeps anything the socket raises while it is torn down from calling
// into an engine that is being destroyed.
TRizizu::~TRizizu() {
    // The connection is dropped without QUIT and without OnDisconnect.
    if (socket_) socket_->events = {};
}

// Fills empty fields only, so settings that already have a value survive. The seed affects nothing
// but the default nick, which runs from "Rizizu0" to "Rizizu998".
void TRizizu::ApplyCreationDefaults(std::uint32_t seed) {
    std::mt19937 random(seed);
    auto setIfEmpty = [](std::string& field, std::string value) {
        if (field.empty()) field = std::move(value);
    };
    setIfEmpty(IrcOptions.ServerHost, "irc.libera.chat");
    setIfEmpty(IrcOptions.ServerPort, "6667");
    setIfEmpty(IrcOptions.MyNick,
               "Rizizu" + std::to_string(std::uniform_int_distribution<int>(0, 998)(random)));
    setIfEmpty(IrcOptions.UserName, "IRC Component");
    setIfEmpty(IrcOptions.UserIdent, "Rizizu");
    setIfEmpty(CtcpOptions.VersionReply, Format("Rizizu - v%s.%s.", kRizizuMajor, kRizizuMinor));
    setIfEmpty(CtcpOptions.FingerReply, "BmuCpx");
    setIfEmpty(CtcpOptions.ClientInfoReply,
               Format("CLIENTINFO Rizizu engine, version: %s %s %s", kRizizuMajor, kRizizuMinor,
                      "(IRC client component)"));
    setIfEmpty(AuthOptions.System, "UNIX");
    setIfEmpty(AuthOptions.Ident, "Rizizu");
}

// Ident is started before AfterStarted, so it has been set going by the time that handler runs,
// for instance to connect.
void TRizizu::Loaded() {
    if (AuthOptions.UseAuth) StartIdent();
    if (AfterStarted) AfterStarted();
}

// ---- Connection -------------------------------------------------------

void TRizizu::Connect() {
    if (socket_) {
        // Dropped silently: no QUIT, no OnDisconnect (its notifications no
        // longer reach the engine). A handler that reconnects runs inside the
        // old socket's notification, so that socket lives until it returns.
        socket_->Abort();
        // Outside a notification the reset below destroys the old socket at once. Inside one, the
        // socket has moved to retired_ and the reset finds an empty pointer.
        if (notifyDepth_ > 0) retired_.push_back(std::move(socket_));
        socket_.reset();
    }
    // A new connection starts with no channels: records of the last one
    // would hold users who left while we were away.
    channels_.clear();
    // What waited was meant for the old connection.
    ResetQueue();
    namesChannel_.clear();
    welcomed_ = false;
    quitting_ = false;
    nickLength_ = 0;
    ownUserHost_.clear();
    if (platform_.NewSocket) socket_ = platform_.NewSocket();
    if (IrcOptions.ServerPort.empty()) IrcOptions.ServerPort = "6667";
    // Without a socket or a host name the engine stays idle: nothing is attached and no
    // notification will come. A host of blanks counts as empty.
    if (!socket_ || TrimIrc(IrcOptions.ServerHost).empty()) return;
    // Set before connecting, because the first lines of a new connection belong to the log-on even
    // if the last connection had reached Main.
    phase_ = LinePhase::Registration;
    AttachSocket();
    LineSocketSettings settings;
    settings.Host = IrcOptions.ServerHost;
    settings.Port = IrcOptions.ServerPort;
    settings.SocksLevel = SocksOptions.SocksLevel;
    settings.SocksServer = SocksOptions.SocksServer;
    settings.SocksPort = SocksOptions.SocksPort;
    settings.SocksUserCode = SocksOptions.SocksUserCode;
    settings.SocksPassword = SocksOptions.SocksPassword;
    socket_->Connect(settings);
}

// Each handler remembers the socket it was set on and compares it with the current one. A late
// notification from a replaced socket, such as the `closed` that follows Abort, therefore cannot
// change the state of its successor.
void TRizizu::AttachSocket() {
    LineSocket* s = socket_.get();
    s->events.connected = [this, s](int error) {
        if (s == socket_.get()) Guarded([&] { HandleConnected(error); });
    };
    s->events.closed = [this, s] {
        if (s == socket_.get()) Guarded([&] { HandleClosed(); });
    };
    s->events.error = [this, s](int error) {
        if (s == socket_.get()) Guarded([&] { HandleError(error); });
    };
    s->events.line = [this, s](sv line) {
        if (s == socket_.get()) Guarded([&] { ReceiveLineUnguarded(line); });
    };
}

template <class F> void TRizizu::Guarded(F&& work) {
    // Taken before the work runs, since a handler may reconnect and then throw. The failure is
    // then charged to the old connection and not to the new one.
    LineSocket* sender = socket_.get();
    ++notifyDepth_;
    try {
        work();
    } catch (const std::exception& e) {
        BackgroundFailure(sender, e);
    } catch (...) {
        BackgroundFailure(sender, std::runtime_error("Unknown failure"));
    }
    if (--notifyDepth_ == 0) retired_.clear();
}

// Closing is the default. If the handler throws as well, canClose returns to true and the
// connection ends. The last test compares sender with the current socket, so a connection opened
// in the meantime is left alone.
void TRizizu::BackgroundFailure(LineSocket* sender, const std::exception& e) {
    bool canClose = true;
    try {
        if (OnBgException) OnBgException(sender, e, canClose);
    } catch (...) {
        canClose = true;
    }
    // The connection ends; its closed notification brings OnDisconnect.
    if (canClose && socket_ && socket_.get() == sender) socket_->Abort();
}

void TRizizu::HandleConnected(int error) {
    // A failed attempt registers nothing: it is reported, and the socket's
    // closed notification follows.
    if (error != 0) {
        if (OnError) OnError(socket_.get(), error);
        return;
    }
    connected_ = true;
    // Register can throw when no local address is known. OnConnect is then skipped, and the
    // exception goes to Guarded, which by default drops the connection.
    Register();
    if (OnConnect) OnConnect();
}

// PASS has to come before NICK and USER, as the protocol takes a password only ahead of them. It
// is sent even when the password is empty.
void TRizizu::Register() {
    SendRaw("PASS " + IrcOptions.Password);
    std::vector<std::string> addresses;
    if (platform_.LocalAddresses) addresses = platform_.LocalAddresses();
    if (addresses.empty()) throw std::runtime_error("No local IP address is known");
    // The colon marks the real name as the last parameter, which lets it hold blanks, as the
    // default "IRC Component" does.
    SendRaw("USER " + IrcOptions.UserIdent + " " + addresses.front() + " " +
            IrcOptions.ServerHost + " :" + IrcOptions.UserName);
    SendRaw("NICK " + IrcOptions.MyNick);
}

// The state is reset before OnDisconnect, because that handler may call Connect; a reset after it
// would wipe out what belongs to the new connection. The channel records stay until Connect clears
// them.
void TRizizu::HandleClosed() {
    connected_ = false;
    welcomed_ = false;
    ResetQueue();
    if (OnDisconnect) OnDisconnect();
}

void TRizizu::HandleError(int error) {
    // Only a send without a connection goes back to the log-on phase; other errors leave phase_ as
    // it is.
    if (error == socket_error::kNotConnected) phase_ = LinePhase::Registration;
    if (OnError) OnError(socket_.get(), error);
}

// ---- Received lines ---------------------------------------------------

void TRizizu::ReceiveLine(sv line) {
    // Lets a caller feed text in directly, under the same exception handling as text from the
    // socket.
    Guarded([&] { ReceiveLineUnguarded(line); });
}

void TRizizu::ReceiveLineUnguarded(sv text) {
    // A handler that reconnects ends the connection this text came from,
    // and with it the rest of the text.
    const LineSocket* const source = socket_.get();
    // CR LF, a lone CR and a lone LF end a line here too, so no received
    // text handled below ever holds a line break.
    for (;;) {
        size_t end = FirstLineBreak(text);
        sv line = text.substr(0, end);
        // phase_ is read again for each line, so when one text holds the 376 reply and more lines
        // after it, those already go to MainLine.
        if (phase_ == LinePhase::Registration) RegistrationLine(TrimIrc(line));
        else MainLine(TrimIrc(line));
        if (end == sv::npos || socket_.get() != source) return;
        // Steps over CR LF as one break: in "a\r\nb" end is 1 and next is 3, while in "a\rb" next
        // is 2.
        size_t next = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        // A break at the very end finishes the last line and does not start another, empty one.
        if (next == text.size()) return;
        text.remove_prefix(next);
    }
}

bool TRizizu::IsMyNick(sv nick) const { return SameTextAnsi(nick, IrcOptions.MyNick); }

void TRizizu::RegistrationLine(sv line) {
    if (OnQuoteServer) OnQuoteServer(line);
    if (line.substr(0, 4) == "PING") {
        // Everything after "PING " is echoed, colon included: "PING :abc" is answered with "PONG
        // :abc". The length test matters because substr(5) throws on a bare "PING" of four
        // characters.
        SendReply("PONG " + std::string(line.size() > 5 ? line.substr(5) : sv{}), true);
        if (AfterServerPing) AfterServerPing();
        return;
    }
    if (line.substr(0, 5) == "ERROR") {
        if (OnServerError) OnServerError(line);
        return;
    }
    if (line.substr(0, 11) == "NOTICE AUTH") {
        // "NOTICE AUTH" takes 11 characters, then come a blank and a colon, so the text begins at
        // 13.
        if (OnNotice) OnNotice("server", line.size() > 13 ? line.substr(13) : sv{});
        return;
    }
    // The reply code is the second word: ":srv 001 ann :Hi" gives "001", read as 1. A line with no
    // blank is tried whole, and one without a number here has no further handling.
    sv code = line;
    if (size_t a = line.find(' '); a != sv::npos) {
        code = line.substr(a + 1);
        code = code.substr(0, code.find(' '));
    }
    auto n = ParseIrcInt(code);
    if (!n) return;
    auto serverFromPrefix = [&] {
        sv first = FirstWord(line);
        if (!first.empty() && first[0] == ':') first.remove_prefix(1);
        currentServer_ = std::string(first);
    };
    switch (*n) {
    case 1:
        welcomed_ = true;
        serverFromPrefix();
        // The third word is the nick the server registered, which may differ from the one asked
        // for; IsMyNick compares with it from here on.
        IrcOptions.MyNick = std::string(ThirdWord(line));
        [[fallthrough]];
    case 2:
    case 3:
        if (OnMOTD) OnMOTD(AfterSecondColon(line), false);
        break;
    case 4:
    case 5: {
        serverFromPrefix();
        // Servers spread 005 over several lines, so a line without NICKLEN must not overwrite a
        // length found earlier.
        if (const std::size_t length = IsupportNickLength(line)) nickLength_ = length;
        std::string text = DropColonMarks(LessWords(line, 3));
        if (OnMOTD) OnMOTD(TrimIrc(text), false);
        break;
    }
    case 251:
    case 255: {
        std::string text = DropColonMarks(AfterSecondColon(line));
        if (OnMOTD) OnMOTD(text, false);
        break;
    }
    case 252:
    case 253:
    case 254: {
        std::string text = DropColonMarks(LessWords(line, 3));
        if (OnMOTD) OnMOTD(text, false);
        break;
    }
    // 422 says the server has no message of the day, so it ends the log-on just as 376 does.
    case 376:
    case 422:
        if (OnMOTD) OnMOTD(AfterSecondColon(line), true);
        phase_ = LinePhase::Main;
        break;
    case 433: {
        std::string nick = IrcOptions.MyNick; // a handler may change it
        if (OnNickInUse) OnNickInUse(nick);
        break;
    }
    default:
        break;
    }
}

void TRizizu::MainLine(sv line) {
    if (line.empty()) return;
    const IrcLine f = SplitIrcLine(line);
    if (OnQuoteServer) OnQuoteServer(line);
    const sv c = f.Command;
    if (c.empty()) return;
    // Setting bit 0x20 turns an ASCII capital into its small letter and leaves digits as they are,
    // so numeric replies reach default. The letter only narrows the choice; CommandIs makes the
    // decision, and a word that fails it goes on to the numeric test.
    switch (c[0] | 0x20) {
    case 'p':
        if (CommandIs(c, "PRIVMSG")) {
            // Message reads the first character of the text without a check, so an empty text must
            // stop here.
            if (!f.Trailing.empty()) Message(f.Prefix, f.Param1, f.Trailing);
            return;
        }
        if (CommandIs(c, "PING")) {
            SendReply("PONG " + std::string(f.Trailing), true);
            if (AfterServerPing) AfterServerPing();
            return;
        }
        if (CommandIs(c, "PART")) return PartLine(line, PrefixNick(f.Prefix), PrefixUserHost(f.Prefix, scratch_));
        break;
    case 'j':
        if (CommandIs(c, "JOIN"))
            return JoinLine(PrefixNick(f.Prefix), PrefixUserHost(f.Prefix, scratch_), f.Trailing);
        break;
    case 'q':
        if (CommandIs(c, "QUIT")) {
            // The handler runs while the nick is still in the channel records, so it can still
            // find out where the user was. QUIT names no channel, hence the pass over all records.
            if (AfterUserQuit) AfterUserQuit(PrefixNick(f.Prefix), f.Trailing);
            for (auto& channel : channels_) channel->RemoveNick(PrefixNick(f.Prefix));
            return;
        }
        break;
    case 'm':
        if (CommandIs(c, "MODE")) {
            if (!f.Prefix.empty() && OnMode) OnMode(PrefixNick(f.Prefix), f.Param1, f.Trailing);
            return;
        }
        break;
    case 'n':
        if (CommandIs(c, "NOTICE")) {
            if (!f.Prefix.empty() && OnNotice) OnNotice(PrefixNick(f.Prefix), f.Trailing);
            return;
        }
        if (CommandIs(c, "NICK")) return NickLine(PrefixNick(f.Prefix), f.Trailing);
        break;
    case 'i':
        if (CommandIs(c, "INVITE")) {
            if (AfterInvited) AfterInvited(PrefixNick(f.Prefix), f.Trailing);
            return;
        }
        break;
    case 'k':
        // KICK names the channel first and the kicked user second, the reverse of what KickLine
        // takes.
        if (CommandIs(c, "KICK")) return KickLine(f.Param2, PrefixNick(f.Prefix), f.Param1, f.Trailing);
        break;
    case 't':
        if (CommandIs(c, "TOPIC")) {
            if (AfterTopic) AfterTopic(f.Param1, PrefixNick(f.Prefix), f.Trailing);
            return;
        }
        break;
    case 'e':
        // "ERROR" is the server's last word, with why it drops us.
        if (CommandIs(c, "ERROR:") || CommandIs(c, "ERROR")) {
            if (OnServerError) OnServerError(line);
            return;
        }
        break;
    default:
        break;
    }
    if (c == "001") {
        welcomed_ = true;
        // Some servers welcome a placeholder nick first, or repeat the whole
        // welcome burst: every welcome names the own nick.
        if (!f.Param1.empty()) IrcOptions.MyNick = std::string(f.Param1);
        return;
    }
    // The next line reads three characters as digits without a check and relies on this test to
    // let nothing else through. "353" becomes 300 + 50 + 3.
    if (!IsKnownNumeric(c)) return;
    const int code = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
    Numeric(line, code, f.Prefix, f.Param1, f.Param2, f.Trailing);
}

void TRizizu::Numeric(sv line, int code, sv prefix, sv param1, sv param2, sv trailing) {
    switch (code) {
    case 250: case 251: case 252: case 253: case 254: case 255: case 265: case 266:
    case 372: case 373: case 375: case 376:
        if (OnMOTD) OnMOTD(trailing, code == 376);
        break;
    case 301: case 311: case 312: case 313: case 317: case 318: case 319:
        if (OnWhois) OnWhois(trailing, code == 318);
        break;
    case 303:
        if (OnNotify) OnNotify(trailing);
        break;
    case 315:
        if (OnWho) OnWho("End of /Who", {}, {}, {}, {}, {}, {}, {}, true);
        break;
    case 352:
        WhoReply(line, param2);
        break;
    case 321:
    case 322:
        ListEntry(param2, trailing);
        break;
    case 323:
        if (OnList) OnList({}, {}, 0, true);
        break;
    case 324:
    case 329:
        if (OnMode) OnMode(PrefixNick(prefix), param1, trailing);
        break;
    case 332:
        // Reply 332 states the topic without saying who set it, so the nick is passed empty; a
        // TOPIC line passes one.
        if (AfterTopic) AfterTopic(param2, {}, trailing);
        break;
    case 353:
        NamesReply(line);
        break;
    case 366: {
        // Some servers end a NAMES reply naming "*": it ends the reply
        // whose names came last.
        const std::string last = std::exchange(namesChannel_, {});
        // After names for "#chat", a 366 that names "*" closes "#chat". If that channel has no
        // record, the usual handling below runs instead.
        if (param2.find('#') == sv::npos && !last.empty()) {
            if (int index = FindChannel(last); index >= 0) {
                channels_[index]->EndNames();
                if (OnNames) OnNames("End of /Names", last, true);
                break;
            }
        }
        if (int index = FindChannel(param2); index >= 0) channels_[index]->EndNames();
        if (OnNames) {
            // Takes the name from the first '#' to the next blank. The handler is called even for
            // a channel without a record, as after NAMES for a channel one is not in.
            sv channel = line.substr(line.find('#') == sv::npos ? 0 : line.find('#'));
            OnNames("End of /Names", channel.substr(0, channel.find(' ')), true);
        }
        break;
    }
    case 401:
        if (OnNoSuchNickChannel) OnNoSuchNickChannel(prefix);
        break;
    case 433:
        if (OnNickInUse) OnNickInUse(param2);
        break;
    default:
        break;
    }
}

void TRizizu::WhoReply(sv line, sv param2) {
    if (!OnWho) return;
    // Drops the first four words. From ":srv 352 me #chat id host srv2 ann H :0 Ann Lee" this
    // leaves "id host srv2 ann H :0 Ann Lee", where the part after the colon gives the name "Ann
    // Lee".
    sv rest = LessWords(line, 4);
    size_t colon = rest.find(':');
    sv name;
    if (colon == sv::npos) {
        name = TrimIrc(rest.size() > 1 ? rest.substr(1) : sv{});
    } else {
        // The real name follows the hop count, which may have several digits.
        sv hopsAndName = rest.substr(colon + 1);
        size_t blank = hopsAndName.find(' ');
        name = TrimIrc(blank == sv::npos ? sv{} : hopsAndName.substr(blank + 1));
    }
    // Each call takes one word off the front of rest, so the calls must stay in the order of the
    // reply, and the name has to be found before them.
    sv ident = TakeWord(rest);
    sv host = TakeWord(rest);
    sv server = TakeWord(rest);
    sv nick = TakeWord(rest);
    sv status = TakeWord(rest);
    sv hops = TakeWord(rest);
    OnWho(param2, nick, ident, host, name, server, status, hops, false);
}

void TRizizu::ListEntry(sv param2, sv trailing) {
    if (!OnList) return;
    // Splits at the first colon, so later colons stay in the topic: "12 :Help: ask here" gives 12
    // and "Help: ask here". Without a colon the whole text is the topic, and a missing count
    // becomes 0.
    size_t p = trailing.find(':');
    sv topic = p == sv::npos ? trailing : trailing.substr(p + 1);
    sv count = p == sv::npos ? sv{} : TrimIrc(trailing.substr(0, p));
    OnList(param2, topic, ParseIrcInt(count).value_or(0), false);
}

// From ":srv 353 me = #chat :@ann bob" come the channel "#chat" and the names "@ann bob"; the
// handler gets them as "@ann,bob". A long list arrives as several such lines, so the names are
// merged into the record until 366 calls EndNames.
void TRizizu::NamesReply(sv line) {
    size_t hash = line.find('#');
    sv channel = line.substr(hash == sv::npos ? 0 : hash);
    channel = channel.substr(0, channel.find(' '));
    size_t mark = line.find(" :");
    sv names = line.substr(mark == sv::npos ? std::min<size_t>(1, line.size()) : mark + 2);
    if (OnNames) {
        sv afterColon = names;
        if (size_t c = afterColon.find(':'); c != sv::npos) afterColon.remove_prefix(c + 1);
        std::string text(afterColon);
        for (char& ch : text) ch = ch == ' ' ? ',' : ch; // no branch to mispredict
        OnNames(text, channel, false);
    }
    int index = FindChannel(channel);
    if (index >= 0) channels_[index]->MergeNames(names);
    namesChannel_ = std::string(channel);
}

void TRizizu::JoinLine(sv nick, sv userHost, sv channel) {
    if (IsMyNick(nick)) {
        // How the server shows us to others: what it puts before our lines.
        if (!userHost.empty()) ownUserHost_ = std::string(userHost);
        // The handler runs before the record exists, so on a first join ChannelNicks called from
        // it still answers "unknown channel".
        if (AfterJoined) AfterJoined(channel);
        AddChannel(channel);
        return;
    }
    if (AfterUserJoin) AfterUserJoin(nick, userHost, channel);
    int index = FindChannelExact(channel);
    if (index >= 0) channels_[index]->AddNick(nick);
}

void TRizizu::PartLine(sv line, sv nick, sv userHost) {
    size_t hash = line.rfind('#');
    sv channel = hash == sv::npos ? line : line.substr(hash);
    // Cuts off the reason and the blank before it: in "#chat :bye" the colon is at 6, so five
    // characters remain. A colon at 0 leaves an empty name instead of letting c - 1 wrap around.
    if (size_t c = channel.find(':'); c != sv::npos) channel = channel.substr(0, c == 0 ? 0 : c - 1);
    sv reason;
    if (size_t first = line.find(':'); first != sv::npos) {
        // The first colon opens the prefix and the second the reason: ":ann!a@host PART #chat
        // :bye" gives "bye". Without a second colon the reason stays empty.
        size_t second = line.find(':', first + 1);
        if (second != sv::npos) reason = line.substr(second + 1);
    }
    if (IsMyNick(nick)) {
        if (AfterParted) AfterParted(channel);
        // Looked up after the handler, since the handler may change channels_ and make an earlier
        // index wrong.
        int index = FindChannelExact(channel);
        if (index >= 0) ForgetChannel(index);
        return;
    }
    if (AfterUserPart) AfterUserPart(nick, userHost, channel, reason);
    int index = FindChannelExact(channel);
    if (index >= 0) channels_[index]->RemoveNick(nick);
}

void TRizizu::KickLine(sv kicked, sv kicker, sv channel, sv reason) {
    if (IsMyNick(kicked)) {
        int index = FindChannel(channel);
        if (index < 0) return;
        // Here the record goes before the handler is called, the reverse of a PART, so AfterKicked
        // no longer finds the channel. A kick from a channel without a record is not reported.
        ForgetChannel(index);
        if (AfterKicked) AfterKicked(kicker, channel, reason);
        return;
    }
    if (AfterUserKick) AfterUserKick(kicked, kicker, channel, reason);
}

void TRizizu::NickLine(sv oldNick, sv newNick) {
    if (BeforeNickChange) BeforeNickChange(oldNick, newNick);
    // BeforeNickChange has seen the records with the old nick; the later handlers see the new one.
    // MyNick changes only after IsMyNick has compared it with the old nick.
    for (auto& channel : channels_) channel->RenameNick(oldNick, newNick);
    if (IsMyNick(oldNick)) {
        IrcOptions.MyNick = std::string(newNick);
        if (AfterNickChanged) AfterNickChanged(oldNick, newNick);
        return;
    }
    if (AfterUserNickChange) AfterUserNickChange(oldNick, newNick);
}

void TRizizu::Message(sv prefix, sv target, sv content) {
    // A leading 0x01 marks a CTCP request or action, which takes its own path whether it was sent
    // to a channel or to the user.
    if (content[0] == '\x01') return CtcpMessage(PrefixNick(prefix), target, content);
    const bool toChannel = !target.empty() && target[0] == '#';
    // Without a handler for this kind of message the prefix is not even split.
    if (toChannel ? !OnChannelMessage : !AfterPrivateMessage) return;
    const PrefixParts from = SplitPrefix(prefix, scratch_);
    if (toChannel) OnChannelMessage(target, content, from.Nick, from.Ident, from.Host);
    else AfterPrivateMessage(from.Nick, from.Ident, from.Host, content);
}

// ---- Registry ---------------------------------------------------------

int TRizizu::FindChannel(sv name) const {
    // The first match wins. The index is good only until channels_ changes, as ForgetChannel moves
    // later records down by one.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (SameTextAnsi(channels_[i]->Name, name)) return static_cast<int>(i);
    return -1;
}

// JOIN and PART use this comparison byte for byte, while NAMES, KICK and ChannelNicks use
// FindChannel, which ignores case.
int TRizizu::FindChannelExact(sv name) const {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->Name == name) return static_cast<int>(i);
    return -1;
}

void TRizizu::AddChannel(sv name) { channels_.push_back(std::make_unique<TChannels>(std::string(name))); }

void TRizizu::ForgetChannel(int index) {
    // A failed search gives -1, which is ignored here, so callers may pass a result on unchecked.
    if (index >= 0 && index < static_cast<int>(channels_.size()))
        channels_.erase(channels_.begin() + index);
}

std::string TRizizu::ChannelNicks(sv Channelname) {
    int index = FindChannel(Channelname);
    // An unknown channel is answered with this fixed text, not with an empty string or an
    // exception.
    if (index < 0) return "unknown channel";
    return channels_[index]->GetNames();
}

} // namespace vantalo
