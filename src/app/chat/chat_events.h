#pragma once
// The chat log side of the IRC engine's events: messages, actions, private
// messages, joins, parts, quits, kicks, nick changes, topics, modes,
// invitations and server errors, with highlights, buddies, the ignore list,
// sounds, the tray and the away bookkeeping. Each handler is named after
// the event it handles.
#include "app/chat/chat_links.h"
#include "core/chat/nick_retry.h"
#include "core/irc/rizizu.h"

#include <QString>

#include <string>
#include <vector>

namespace vantalo {

class TAwayMode;

class TChatEvents {
public:
    TChatEvents(ChatLinks links, TAwayMode& away);

    // Assigns the engine's events to the handlers below. The raw-line event
    // keeps a handler already assigned and runs it first.
    void Attach(TRizizu& irc);
    // Unassigns what Attach assigned (the engine may outlive this object).
    void Detach(TRizizu& irc);

    void ircChannelMessage(sv Channelname, sv Content, sv Nickname, sv Ident, sv Mask);
    void ircAfterPrivateMessage(sv Nickname, sv Ident, sv Mask, sv Content);
    void ircAfterAction(sv NickName, sv Content, sv Destination);
    void ircAfterUserJoin(sv Nickname, sv Hostname, sv Channel);
    void ircAfterUserPart(sv Nickname, sv Hostname, sv Channelname, sv Reason);
    void ircAfterUserQuit(sv Nickname, sv Reason);
    void ircAfterUserKick(sv KickedUser, sv Kicker, sv Channel, sv Reason);
    void ircAfterUserNickChange(sv Oldnick, sv Newnick);
    void ircAfterTopic(sv ChannelName, sv Nickname, sv Topic);
    void ircMode(sv Nickname, sv Destination, sv Mode);
    void ircAfterInvited(sv NickName, sv Channel);
    void ircNoSuchNickChannel(sv Value);
    void ircServerError(sv ErrorString);
    void ircNickInUse(sv Nickname);
    // Reply "432" for a nick we asked for (read from the raw line).
    void ircErroneousNick(sv Nickname);
    // The raw replies read here: "311" (user pictures) and the error
    // replies no other rule handles.
    void ircQuoteServer(sv Command);

    // Shared steps.
    void PlayEventSound(const QString& fileName);
    void TrayBalloon(const QString& text);
    void TrayBlink();
    // While the main window is not the active one (minimised, hidden,
    // behind another): the desktop's attention hint on the window, which
    // the desktop drops when the window is activated, and unless switched
    // off a desktop notification naming the sender with the start of the text.
    void Attention(const QString& summary, const QString& text);

private:
    bool Ignored(sv nick) const;
    bool IsBuddy(sv nick) const;
    bool Listed(sv nick) const;
    std::string TS() const;
    // The nick retry gave up: the user is told, the log-on ends unless it
    // had ended already.
    void NickRetryEnded();

    ChatLinks links_;
    TAwayMode& away_;
    TServerMsg previousQuoteServer_;
    std::string rejectedNick_; // of the last "433" reply
    TNickRetry nickRetry_;
};

} // namespace vantalo
