#pragma once
// What one line of the input line does: the message or slash command goes to
// the engine and its echo to the chat log. The window gathers what it reads
// from other windows into the hooks; the rest lives here, away from Qt.
#include "core/chat/colors.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

class TRizizu;

struct InputLineHooks {
    std::string OwnNick;
    TColor colText1 = clBlack;
    TColor colActions = clBlack;
    TColor colPrivate = clBlack;
    // Read when a line needs them.
    std::function<std::string()> Timestamp;
    std::function<std::string()> CurrentChannel;
    std::function<std::vector<std::string>()> Buddies;
    std::function<void(const std::string& markup)> AddRichLine;
    // Whether lines can go now (connected, log-on done); unassigned: yes.
    std::function<bool()> CanSend;
    // A line that was handed to the engine and then dropped unsent (the
    // connection closed, the user cancelled).
    std::function<void()> NotSent;
    std::function<void(std::string_view reason)> GoAway;
    // The page-fetching command's host (empty: not set) and the fetch. The
    // page comes later to `done`; a fetch that fails never calls it (the
    // fetcher tells the user why).
    std::function<std::string()> PageFetchHost;
    std::function<void(const std::string& url, std::function<void(const std::string& page)> done)>
        FetchPage;
    // "/reconnect": log on again at once.
    std::function<void()> Reconnect;
};

// Runs one line as typed. A text holding line breaks runs as its lines, and
// no target sent holds one, so every command goes out as exactly one line.
// What is sent is echoed when it leaves the send queue (with the time it
// left), never before. Without a connection nothing is sent, the chat says
// so, and false is returned (the caller keeps the text). Throws when no page
// host is set; nothing is sent then.
bool RunInputLine(TRizizu& irc, const InputLineHooks& hooks, std::string_view text);

} // namespace vantalo
