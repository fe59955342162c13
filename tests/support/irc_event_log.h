/*
 * Attach puts a handler on the engine's events, and each handler passes its arguments to Add,
 * which appends one line to a shared list. Tests then search that list with Contains or empty it
 * with Take. Lines stand in order of arrival, so the list also shows the sequence of events.
 */
#pragma once
// Records every event of an engine as one text "Event|arg|arg|...", booleans
// as 0/1, so tests can compare what arrived with a list of expected lines.
// Header-only, for core and app tests alike.
#include "core/irc/rizizu.h"

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace vantalo::test {

// The handlers hold a pointer to this object, so it must stay at its address for as long as the
// engine can raise events. A copy would receive nothing.
class IrcEventLog {
public:
    std::vector<std::string> lines;

    // Hooks every event of irc except OnQuoteServer (see quoteServer).
    void Attach(TRizizu& irc, bool quoteServer = false);

    // The views need to last only for this call, since their text is copied into the line.
    // Separators inside an argument are not escaped: one argument "a|b" gives the same line as the
    // two arguments "a" and "b". An event without arguments is just its name.
    void Add(std::string_view name, std::initializer_list<std::string_view> args) {
        std::string line(name);
        for (std::string_view a : args) {
            line += '|';
            line += a;
        }
        lines.push_back(std::move(line));
    }
    // Compares whole lines, so a part of a line or another letter case does not match.
    bool Contains(std::string_view line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // Leaves the list empty, so the next check sees only events that came after this call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Assigning replaces a handler that was set before. A test that needs its own handler for an event
// must set it after this call, and that event is then no longer logged.
inline void IrcEventLog::Attach(TRizizu& irc, bool quoteServer) {
    // The views point at string literals, so they stay valid after the lambda returns.
    auto b = [](bool v) { return std::string_view(v ? "1" : "0"); };
    irc.OnConnect = [this] { Add("OnConnect", {}); };
    irc.OnDisconnect = [this] { Add("OnDisconnect", {}); };
    // The temporary string lives until the Add call has finished, which is long enough for the
    // view of it.
    irc.OnError = [this](LineSocket*, int e) { Add("OnError", {std::to_string(e)}); };
    // The last argument is left unnamed and untouched, so logging does not alter the engine's own
    // value.
    irc.OnBgException = [this](LineSocket*, const std::exception& e, bool&) {
        Add("OnBgException", {e.what()});
    };
    if (quoteServer) irc.OnQuoteServer = [this](sv c) { Add("OnQuoteServer", {c}); };
    irc.AfterServerPing = [this] { Add("AfterServerPing", {}); };
    irc.OnServerError = [this](sv s) { Add("OnServerError", {s}); };
    irc.OnNotice = [this](sv n, sv c) { Add("OnNotice", {n, c}); };
    // The helper is captured by value because it is local to Attach and the handlers run after
    // Attach has returned. The closing event of a message of the day gives "OnMOTD|End of MOTD
    // command|1".
    irc.OnMOTD = [this, b](sv l, bool e) { Add("OnMOTD", {l, b(e)}); };
    irc.OnNickInUse = [this](sv n) { Add("OnNickInUse", {n}); };
    irc.OnNoSuchNickChannel = [this](sv v) { Add("OnNoSuchNickChannel", {v}); };
    irc.OnNames = [this, b](sv n, sv c, bool e) { Add("OnNames", {n, c, b(e)}); };
    irc.OnWho = [this, b](sv c, sv n, sv u, sv h, sv name, sv s, sv st, sv o, bool e) {
        Add("OnWho", {c, n, u, h, name, s, st, o, b(e)});
    };
    irc.OnWhois = [this, b](sv i, bool e) { Add("OnWhois", {i, b(e)}); };
    irc.OnNotify = [this](sv n) { Add("OnNotify", {n}); };
    // The number is written in decimal, so an expected line must carry it without padding.
    irc.OnList = [this, b](sv c, sv t, int u, bool e) {
        Add("OnList", {c, t, std::to_string(u), b(e)});
    };
    irc.OnMode = [this](sv n, sv d, sv m) { Add("OnMode", {n, d, m}); };
    irc.AfterUserJoin = [this](sv n, sv h, sv c) { Add("AfterUserJoin", {n, h, c}); };
    irc.AfterJoined = [this](sv c) { Add("AfterJoined", {c}); };
    irc.AfterUserPart = [this](sv n, sv h, sv c, sv r) { Add("AfterUserPart", {n, h, c, r}); };
    irc.AfterParted = [this](sv c) { Add("AfterParted", {c}); };
    irc.AfterUserQuit = [this](sv n, sv r) { Add("AfterUserQuit", {n, r}); };
    irc.AfterUserKick = [this](sv k, sv by, sv c, sv r) { Add("AfterUserKick", {k, by, c, r}); };
    irc.AfterKicked = [this](sv n, sv c, sv r) { Add("AfterKicked", {n, c, r}); };
    irc.AfterTopic = [this](sv c, sv n, sv t) { Add("AfterTopic", {c, n, t}); };
    irc.AfterInvited = [this](sv n, sv c) { Add("AfterInvited", {n, c}); };
    irc.BeforeNickChange = [this](sv o, sv n) { Add("BeforeNickChange", {o, n}); };
    irc.AfterUserNickChange = [this](sv o, sv n) { Add("AfterUserNickChange", {o, n}); };
    irc.AfterNickChanged = [this](sv o, sv n) { Add("AfterNickChanged", {o, n}); };
    irc.OnChannelMessage = [this](sv c, sv t, sv n, sv i, sv m) {
        Add("OnChannelMessage", {c, t, n, i, m});
    };
    irc.AfterPrivateMessage = [this](sv n, sv i, sv m, sv t) {
        Add("AfterPrivateMessage", {n, i, m, t});
    };
    irc.AfterAction = [this](sv n, sv c, sv d) { Add("AfterAction", {n, c, d}); };
    irc.AfterCtcp = [this](sv n, sv c, sv d) { Add("AfterCtcp", {n, c, d}); };
    irc.OnDCCChat = [this](sv n, sv p, sv a) { Add("OnDCCChat", {n, p, a}); };
    irc.OnDCCFileReceive = [this](sv n, sv p, sv a, sv f, sv s) {
        Add("OnDCCFileReceive", {n, p, a, f, s});
    };
    irc.OnDCCFileResume = [this](sv n, sv f, sv p, sv pos) {
        Add("OnDCCFileResume", {n, f, p, pos});
    };
    // Before and After events share the one list, so their order relative to each other can be
    // checked as well.
    irc.BeforePrivateMessage = [this](sv d, sv c) { Add("BeforePrivateMessage", {d, c}); };
    irc.BeforeJoin = [this](sv c) { Add("BeforeJoin", {c}); };
    irc.BeforePart = [this](sv c) { Add("BeforePart", {c}); };
    irc.BeforeQuit = [this](sv r) { Add("BeforeQuit", {r}); };
    irc.AfterStarted = [this] { Add("AfterStarted", {}); };
}

} // namespace vantalo::test
