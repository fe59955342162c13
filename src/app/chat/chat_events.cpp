/*
 * Turns IRC engine events into chat log lines, user list updates, sounds, speech and tray signals.
 * Attach points the engine's callbacks at this object and Detach takes them away again. Handlers
 * read the ignore list, buddies, colours and check boxes from the live widgets, so a changed
 * setting counts from the next event on. The raw-line handler works beside the parsed events: it
 * notes the nick a 433 reply rejected, which ircNickInUse then uses, and resets the retry state
 * shared by ircNickInUse and ircErroneousNick once a nick is accepted.
 */
#include "app/chat/chat_events.h"

#include "app/chat/away.h"
#include "app/chat/mainform.h"
#include "app/chat/spoken_lines.h"
#include "app/platform/desktop_notifier.h"
#include "app/platform/tray.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/event_lines.h"
#include "core/chat/words.h"
#include "core/irc/irc_line.h"
#include "core/text/ansi_case.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace vantalo {

namespace {

// Copies the entries as wire text, the form in which nicks arrive from the engine, so that
// NickListHas compares like with like. The list is read anew on each call.
std::vector<std::string> Items(const QListWidget& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) out.push_back(toWire(list.item(i)->text()));
    return out;
}

} // namespace

TChatEvents::TChatEvents(ChatLinks links, TAwayMode& away)
    : links_(std::move(links)), away_(away) {}

// The parameters are all string views, so a swapped order still compiles: the text is the second
// argument of a channel message but the fourth of a private one. Pair each call with Detach. A
// second Attach in a row would save this object's own raw-line lambda as the previous handler, and
// that lambda would then call itself without end.
void TChatEvents::Attach(TRizizu& irc) {
    irc.OnChannelMessage = [this](sv c, sv t, sv n, sv i, sv m) { ircChannelMessage(c, t, n, i, m); };
    irc.AfterPrivateMessage = [this](sv n, sv i, sv m, sv t) { ircAfterPrivateMessage(n, i, m, t); };
    irc.AfterAction = [this](sv n, sv c, sv d) { ircAfterAction(n, c, d); };
    irc.AfterUserJoin = [this](sv n, sv h, sv c) { ircAfterUserJoin(n, h, c); };
    irc.AfterUserPart = [this](sv n, sv h, sv c, sv r) { ircAfterUserPart(n, h, c, r); };
    irc.AfterUserQuit = [this](sv n, sv r) { ircAfterUserQuit(n, r); };
    irc.AfterUserKick = [this](sv k, sv by, sv c, sv r) { ircAfterUserKick(k, by, c, r); };
    irc.AfterUserNickChange = [this](sv o, sv n) { ircAfterUserNickChange(o, n); };
    irc.AfterTopic = [this](sv c, sv n, sv t) { ircAfterTopic(c, n, t); };
    irc.OnMode = [this](sv n, sv d, sv m) { ircMode(n, d, m); };
    irc.AfterInvited = [this](sv n, sv c) { ircAfterInvited(n, c); };
    irc.OnNoSuchNickChannel = [this](sv v) { ircNoSuchNickChannel(v); };
    irc.OnServerError = [this](sv e) { ircServerError(e); };
    irc.OnNickInUse = [this](sv n) { ircNickInUse(n); };
    // Kept in a member rather than in the lambda, because Detach has to hand the same handler back
    // to the engine.
    previousQuoteServer_ = irc.OnQuoteServer;
    irc.OnQuoteServer = [this](sv line) {
        if (previousQuoteServer_) previousQuoteServer_(line);
        ircQuoteServer(line);
    };
}

void TChatEvents::Detach(TRizizu& irc) {
    irc.OnChannelMessage = nullptr;
    irc.AfterPrivateMessage = nullptr;
    irc.AfterAction = nullptr;
    irc.AfterUserJoin = nullptr;
    irc.AfterUserPart = nullptr;
    irc.AfterUserQuit = nullptr;
    irc.AfterUserKick = nullptr;
    irc.AfterUserNickChange = nullptr;
    irc.AfterTopic = nullptr;
    irc.OnMode = nullptr;
    irc.AfterInvited = nullptr;
    irc.OnNoSuchNickChannel = nullptr;
    irc.OnServerError = nullptr;
    irc.OnNickInUse = nullptr;
    // The raw-line event gets its earlier handler back, while the events above end up empty:
    // Attach overwrote them without saving what they held.
    irc.OnQuoteServer = std::move(previousQuoteServer_);
}

std::string TChatEvents::TS() const { return links_.TimestampPrefix(); }

// Tested first in the message and action handlers, so an ignored nick causes no sound, log line or
// away entry and does not move up in the Tab order.
bool TChatEvents::Ignored(sv nick) const { return NickListHas(Items(*links_.main.lbIgnore), nick, WireEncoding()); }

bool TChatEvents::IsBuddy(sv nick) const {
    return NickListHas(Items(*links_.settings.lbBuddies), nick, WireEncoding());
}

// Guards the part, quit, kick and nick change handlers: a nick the user list does not hold gets no
// line and no list change. Without the hook the answer is true, so the lines still appear.
bool TChatEvents::Listed(sv nick) const {
    return links_.users.HasUser ? links_.users.HasUser(nick) : true;
}

// An empty file name means no sound is set for the event.
void TChatEvents::PlayEventSound(const QString& fileName) {
    // A file that cannot play is reported by the player as an error line;
    // the handler goes on and the connection stays.
    if (!fileName.isEmpty()) links_.settings.mp.play(fileName);
}

void TChatEvents::TrayBalloon(const QString& text) { links_.main.CoolTrayIcon1().ShowBalloon(text); }

void TChatEvents::TrayBlink() {
    if (links_.settings.cbBlink->isChecked()) links_.main.CoolTrayIcon1().StartBlink();
}

// The active-window test covers just the two desktop hints here. Balloon, blinking, sound and
// speech are started by the callers and come while the window is active too. The check box governs
// the notification alone, not the alert on the window.
void TChatEvents::Attention(const QString& summary, const QString& text) {
    if (links_.main.isActiveWindow()) return;
    QApplication::alert(&links_.main, 0);
    if (links_.settings.cbNotifications->isChecked()) DesktopNotify(summary, text);
}

// A highlight adds its signals to the normal handling: the message is logged in the chat either
// way. The key searched for is the log-on dialog's user name, not the engine's current nick. Log
// lines get the raw content, while speech and notification get PlainText of it.
void TChatEvents::ircChannelMessage(sv, sv Content, sv Nickname, sv, sv) {
    if (Ignored(Nickname)) return;
    if (IsHighlight(links_.LogonUser(), Content, WireEncoding())) {
        // The away log entry uses PlainTimestamp, whereas the chat line below carries the TS
        // prefix.
        if (away_.Book().Away())
            away_.Highlight(Nickname,
                            AwayHighlightLogLine(links_.PlainTimestamp(), Nickname, Content));
        TrayBlink();
        PlayEventSound(links_.settings.edsndHiLite->text());
        TrayBalloon(fromWire(Nickname) + QStringLiteral(" highlighted you."));
        links_.main.Speak(fromWire(Nickname) + QStringLiteral(": ") + PlainText(Content), true);
        Attention(fromWire(Nickname) + QStringLiteral(" highlighted you"), PlainText(Content));
    }
    links_.AddRichLine(
        ChannelMessageLine(TS(), links_.settings.colText1->selected(), Nickname, Content));
    if (links_.users.Spoke) links_.users.Spoke(Nickname);
}

// Same course as a channel message, but the nick is joined to the text by a space instead of a
// colon, so "bob" with "waves" is spoken as "bob waves".
void TChatEvents::ircAfterAction(sv NickName, sv Content, sv) {
    if (Ignored(NickName)) return;
    if (IsHighlight(links_.LogonUser(), Content, WireEncoding())) {
        if (away_.Book().Away())
            away_.Highlight(NickName, AwayActionLogLine(links_.PlainTimestamp(), NickName, Content));
        TrayBalloon(fromWire(NickName) + QStringLiteral(" highlighted you."));
        links_.main.Speak(fromWire(NickName) + QLatin1Char(' ') + PlainText(Content), true);
        Attention(fromWire(NickName) + QStringLiteral(" highlighted you"),
                  fromWire(NickName) + QLatin1Char(' ') + PlainText(Content));
        TrayBlink();
        PlayEventSound(links_.settings.edsndHiLite->text());
    }
    links_.AddRichLine(
        ActionLine(TS(), links_.settings.colActions->selected(), NickName, Content));
    if (links_.users.Spoke) links_.users.Spoke(NickName);
}

// Needs no highlight test: a private message from a nick that is not ignored signals every time,
// and while away it is counted and logged as a message, not a highlight. Spoke is left out because
// that hook tracks who spoke in the channel.
void TChatEvents::ircAfterPrivateMessage(sv Nickname, sv, sv, sv Content) {
    if (Ignored(Nickname)) return;
    PlayEventSound(links_.settings.edsndMsg->text());
    if (away_.Book().Away())
        away_.Message(Nickname, AwayMessageLogLine(links_.PlainTimestamp(), Nickname, Content));
    TrayBalloon(QStringLiteral("You received a private message."));
    links_.main.Speak(QStringLiteral("Private message from ") + fromWire(Nickname) + QStringLiteral(": ") +
                          PlainText(Content),
                      true);
    Attention(QStringLiteral("Private message from ") + fromWire(Nickname), PlainText(Content));
    TrayBlink();
    links_.AddRichLine(
        PrivateMessageLine(TS(), links_.settings.colPrivate->selected(), Nickname, Content));
}

// The buddy signals do not depend on cbJoins, which controls the log line alone. The user list is
// updated in either case, since the later part, quit and nick change handlers look the nick up
// there.
void TChatEvents::ircAfterUserJoin(sv Nickname, sv, sv) {
    if (IsBuddy(Nickname)) {
        PlayEventSound(links_.settings.edsndBuddy->text());
        TrayBlink();
        TrayBalloon(fromWire(Nickname) + QStringLiteral(" logged on."));
        links_.main.Speak(fromWire(Nickname) + QStringLiteral(" logged on."), false);
        Attention(fromWire(Nickname) + QStringLiteral(" logged on."), QString());
    }
    if (links_.settings.cbJoins->isChecked())
        links_.AddRichLine(JoinLine(TS(), links_.settings.colJoins->selected(), Nickname));
    if (links_.users.AddUser) links_.users.AddUser(Nickname);
}

// The list is asked before the nick is removed; in the other order Listed would turn the event
// away. Switching off cbParts hides the line but still removes the nick.
void TChatEvents::ircAfterUserPart(sv Nickname, sv, sv, sv) {
    if (!Listed(Nickname)) return;
    if (links_.settings.cbParts->isChecked())
        links_.AddRichLine(PartLine(TS(), links_.settings.colParts->selected(), Nickname));
    if (links_.users.RemoveUser) links_.users.RemoveUser(Nickname);
}

void TChatEvents::ircAfterUserQuit(sv Nickname, sv Reason) {
    if (!Listed(Nickname)) return;
    if (links_.settings.cbQuits->isChecked())
        links_.AddRichLine(
            QuitLine(TS(), links_.settings.colQuits->selected(), Nickname, Reason));
    if (links_.users.RemoveUser) links_.users.RemoveUser(Nickname);
}

// Unlike parts and quits, a kick is shown whatever the check boxes say; it borrows the colour of
// the quit lines.
void TChatEvents::ircAfterUserKick(sv KickedUser, sv Kicker, sv, sv Reason) {
    // A KICK without a reason names nobody: nobody is listed under an empty nick.
    if (KickedUser.empty() || !Listed(KickedUser)) return;
    links_.AddRichLine(
        KickLine(TS(), links_.settings.colQuits->selected(), KickedUser, Kicker, Reason));
    if (links_.users.RemoveUser) links_.users.RemoveUser(KickedUser);
}

// The old nick has to be looked up before RenameUser runs, because afterwards the list knows the
// user under the new one. The line has no check box and uses the colour of the joins.
void TChatEvents::ircAfterUserNickChange(sv Oldnick, sv Newnick) {
    if (!Listed(Oldnick)) return;
    if (links_.users.RenameUser) links_.users.RenameUser(Oldnick, Newnick);
    links_.AddRichLine(
        NickChangeLine(TS(), links_.settings.colJoins->selected(), Oldnick, Newnick));
}

void TChatEvents::ircAfterTopic(sv ChannelName, sv Nickname, sv Topic) {
    links_.AddRichLine(TopicLine(TS(), ChannelName, Nickname, Topic));
}

void TChatEvents::ircMode(sv Nickname, sv Destination, sv Mode) {
    links_.AddRichLine(ModeLine(TS(), Nickname, Destination, Mode));
}

void TChatEvents::ircAfterInvited(sv NickName, sv Channel) {
    links_.AddRichLine(InviteLine(TS(), NickName, Channel));
}

void TChatEvents::ircNoSuchNickChannel(sv) { links_.AddRichLine(NoSuchNickLine(TS())); }

void TChatEvents::ircServerError(sv ErrorString) {
    // After our own QUIT the server's ERROR only confirms it.
    if (links_.irc.Quitting()) return;
    links_.AddRichLine(ServerErrorLine(TS(), ErrorString));
}

void TChatEvents::ircNickInUse(sv Nickname) {
    // Before registration ends the engine reports the nick it registered
    // with, so the rejected nick comes from the raw reply: a second
    // collision then adds the suffix again instead of asking for the same
    // taken nick for ever; a nick the server cut short shows its length.
    // A few collisions, or a nick too long for any retry to fit, end it.
    const std::string rejected = rejectedNick_.empty() ? std::string(Nickname) : rejectedNick_;
    // Cleared after the copy above is taken, so a nick from an earlier 433 cannot be mistaken for
    // the one rejected next time. With the member empty, the engine's own nick is used.
    rejectedNick_.clear();
    // An empty result from Next means no further attempt, and the retry ends below.
    if (auto next = nickRetry_.Next(Nickname, rejected, links_.irc.NickLength())) {
        links_.irc.NickChange(*next);
        return;
    }
    NickRetryEnded();
}

// AskedLast tells the two cases apart: a nick this object proposed is retried within the server's
// length limit, any other goes back to the user with a message.
void TChatEvents::ircErroneousNick(sv Nickname) {
    // A retry of ours too long for the server is asked shorter; the user's
    // own choice refused goes back to the log-on dialog.
    if (nickRetry_.AskedLast(Nickname)) {
        if (auto next = nickRetry_.Refused(Nickname, links_.irc.NickLength()))
            links_.irc.NickChange(*next);
        else
            NickRetryEnded();
        return;
    }
    if (links_.NickRejected) links_.NickRejected("Invalid nickname. Please choose another.");
}

// The engine's phase decides where the message goes. In the main phase it is just a log line and
// the session stays; before that the NickRejected hook takes it, and without that hook nothing is
// shown.
void TChatEvents::NickRetryEnded() {
    const std::string message = NickRejectedText(nickRetry_.First());
    if (links_.irc.Phase() == TRizizu::LinePhase::Main) {
        // Still logged on under the nick the server gave: nothing to end.
        links_.AddRichLine(TS() + message);
    } else if (links_.NickRejected) {
        links_.NickRejected(message);
    }
}

// Words count from 0 with the server prefix as word 0. In ":srv 433 * bob :in use", word 1 is
// "433" and word 3 is the refused nick "bob". The 432, 311 and own-WHOIS 421 cases return early,
// which keeps them from the error line at the end; the others run on to it.
void TChatEvents::ircQuoteServer(sv Command) {
    TWords words(Command);
    if (words.Word(1) == "433") rejectedNick_ = words.Word(3);
    if (words.Word(1) == "432") return ircErroneousNick(words.Word(3));
    // A nick was accepted: the welcome, or the server's NICK line for the own nick.
    if (words.Word(1) == "001") nickRetry_.Reset();
    // The prefix names who changed nick, so other users' changes leave the retry state alone.
    if (words.Word(1) == "NICK") {
        const IrcLine line = SplitIrcLine(Command);
        if (SameTextAnsi(PrefixNick(line.Prefix), links_.irc.IrcOptions.MyNick)) nickRetry_.Reset();
    }
    if (words.Word(1) == "311") {
        if (links_.users.Whois311) links_.users.Whois311(Command);
        return;
    }
    // Here the hook's answer is not needed, unlike for 421 below, where true drops the reply. The
    // order of the conditions there matters: the hook is called last, so a 421 about some other
    // command never reaches it.
    if (words.Word(1) == "318" && links_.users.OwnWhoisEnded) links_.users.OwnWhoisEnded();
    // A server without WHOIS refuses each one the user list asks: no news.
    if (words.Word(1) == "421" && SameTextAnsi(words.Word(3), "WHOIS") &&
        links_.users.OwnWhoisEnded && links_.users.OwnWhoisEnded())
        return;
    // A refused log-on or join is never silent.
    if (const auto text = UnhandledErrorReply(Command))
        links_.AddRichLine(ServerErrorLine(TS(), *text));
}

} // namespace vantalo
