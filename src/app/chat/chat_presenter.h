#pragma once
// How the chat window presents the IRC engine's events: status texts, the
// join at the end of the message of the day, the channel list's replies.
// Each handler is a member named after the event it handles.
#include "app/chat/reconnect.h"
#include "core/irc/rizizu.h"

#include <QString>

#include <functional>
#include <string>

namespace vantalo {

struct Forms;
class TfrmMain;

class TChatPresenter {
public:
    TChatPresenter(Forms& forms, TfrmMain& main);

    // Assigns the engine's events to the handlers below.
    void Attach(TRizizu& irc);

    // The log-on has the lobby's answer and the engine starts connecting.
    void ConnectionStarting();

    void ircConnect();
    void ircDisconnect();
    void ircError(int Error);
    void ircMOTD(sv Line, bool EndOfMotd);
    void ircAfterJoined(sv Channelname);
    void ircQuoteServer(sv Command);
    void ircBeforeQuit(sv Reason);

    // The server refused the nick for good: the message box, the end of
    // the session, and the log-on dialog to choose another. Once per
    // connection: repeats (while the box is open, or after) change nothing.
    void NickRefused(const QString& message);

    // One game list refresh, run at the end of the message of the day.
    std::function<void()> RefreshGames;

    // Logging on again after a lost connection.
    TReconnect reconnect;

private:
    // A failed join of the lobby channel: the channel list lets the user
    // pick another, without leaving a channel first.
    void OfferChannelList();

    void ClearUsers();

    Forms& forms_;
    TfrmMain& main_;
    bool joined_ = false; // the automatic join of this log-on went out
    bool linkUp_ = false; // the socket connected: a loss is a disconnect
    std::string connectFailure_; // why the last attempt did not connect
    bool nickRefused_ = false; // this connection's nick was refused for good
};

} // namespace vantalo
