#pragma once
// What the chat's event handlers, input line and away mode work with: the
// main window, the settings dialog's live controls, the engine, and a few
// values read from other windows at the moment of use. All of it is owned
// elsewhere and outlives the users of this record.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

class TfrmMain;
class TfrmSettings;
class TRizizu;

// The user list side of the channel events (the "Users" window).
// Unassigned hooks are skipped; without HasUser every nick counts as listed.
struct UserListHooks {
    std::function<bool(std::string_view nick)> HasUser;
    std::function<void(std::string_view nick)> AddUser; // asks WHOIS too
    std::function<void(std::string_view nick)> RemoveUser;
    std::function<void(std::string_view oldNick, std::string_view newNick)> RenameUser;
    std::function<void(std::string_view line)> Whois311; // raw "311" reply
    // A WHOIS ended (318) or was refused (421): true when it was one the
    // list sent by itself.
    std::function<bool()> OwnWhoisEnded;
    // Tab in the input line: a user spoke in the channel, and the nicks Tab
    // offers (UTF-8, who spoke last first).
    std::function<void(std::string_view nick)> Spoke;
    std::function<std::vector<std::string>()> CompletionNicks;
};

struct ChatLinks {
    TfrmMain& main;
    TfrmSettings& settings;
    TRizizu& irc;
    // The chat log (the main window's AddRichLine) and the timestamp
    // prefixes: TimestampPrefix for chat lines, PlainTimestamp ("[" time
    // "] " or empty) for the away log.
    std::function<void(const std::string& markup)> AddRichLine;
    std::function<std::string()> TimestampPrefix;
    std::function<std::string()> PlainTimestamp;
    // The log-on dialog's user name (the highlight key) and channel, as wire text.
    std::function<std::string()> LogonUser;
    std::function<std::string()> CurrentChannel;
    // One game list refresh at once.
    std::function<void()> RefreshGames;
    // The host of the hidden page-fetching command (empty: not set), and
    // the fetch itself with the main lobby client: the page comes later to
    // `done`; a failure becomes the error line instead.
    std::function<std::string()> PageFetchHost;
    std::function<void(const std::string& url, std::function<void(const std::string& page)> done)>
        FetchPage;
    UserListHooks users;
    // A Yes/No question of the program; unassigned, the answer is Yes.
    std::function<bool(const std::string& question)> Confirm;
    // The nick retry gave up before the log-on completed: tell the user,
    // end the session and show the log-on dialog.
    std::function<void(const std::string& message)> NickRejected;
    // "/reconnect": log on again at once.
    std::function<void()> Reconnect;
};

} // namespace vantalo
