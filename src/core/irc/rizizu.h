#pragma once
// TRizizu: the IRC engine. One connection to an IRC server, registration,
// the two-phase dispatcher that turns server lines into events, the send
// operations, automatic CTCP answers, DCC offers, the ident responder and
// the registry of joined channels.
//
// Events are plain callbacks; an unassigned one is skipped. Text arguments
// are views valid for the duration of the call: copy what you keep.
#include "core/irc/ctcp_answer_limit.h"
#include "core/irc/line_socket.h"
#include "core/irc/rizizu_channels.h"
#include "core/irc/send_queue.h"
#include "core/text/text_encoding.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

using sv = std::string_view;

// Option groups. The engine owns one of each for its life; change single
// fields, never the whole group (assignment is deleted).
class TIrcOptions {
public:
    TIrcOptions() = default;
    TIrcOptions(const TIrcOptions&) = delete;
    TIrcOptions& operator=(const TIrcOptions&) = delete;

    std::string ServerHost;
    std::string ServerPort;
    std::string MyNick;
    std::string Password;
    std::string UserName;
    std::string UserIdent;
    std::string DefaultQuitMessage;

    const std::string& GetServerHost() const { return ServerHost; }
    const std::string& GetServerPort() const { return ServerPort; }
    const std::string& GetUserNick() const { return MyNick; }
    const std::string& GetUserPass() const { return Password; }
    const std::string& GetUserName() const { return UserName; }
    const std::string& GetUserIdent() const { return UserIdent; }
    void SetServerHost(std::string v) { ServerHost = std::move(v); }
    void SetServerPort(std::string v) { ServerPort = std::move(v); }
    void SetUserNick(std::string v) { MyNick = std::move(v); }
    void SetUserPass(std::string v) { Password = std::move(v); }
    void SetUserName(std::string v) { UserName = std::move(v); }
    void SetUserIdent(std::string v) { UserIdent = std::move(v); }
};

class TCtcpOptions {
public:
    TCtcpOptions() = default;
    TCtcpOptions(const TCtcpOptions&) = delete;
    TCtcpOptions& operator=(const TCtcpOptions&) = delete;

    std::string VersionReply;
    std::string TimeReply; // empty: the current time of day
    std::string FingerReply;
    std::string PingReply; // kept; nothing reads it
    std::string ClientInfoReply; // the whole answer, "CLIENTINFO ..."
    bool ReplyOnPing = false;    // kept; nothing reads it
    bool AnswerCtcps = false;

    const std::string& GetVersionInfo() const { return VersionReply; }
    const std::string& GetTimeReply() const { return TimeReply; }
    const std::string& GetFingerReply() const { return FingerReply; }
    const std::string& GetPingReply() const { return PingReply; }
};

enum class TSocksAuthentication { socksNoAuthentication, socksAuthenticateUsercode };

class TSocksOptions {
public:
    TSocksOptions() = default;
    TSocksOptions(const TSocksOptions&) = delete;
    TSocksOptions& operator=(const TSocksOptions&) = delete;

    std::string SocksLevel; // "4", "4A" or "5"
    std::string SocksPort;
    std::string SocksServer;
    std::string SocksPassword;
    std::string SocksUserCode;
    TSocksAuthentication SocksAuthentication = TSocksAuthentication::socksNoAuthentication;
};

class TAuthOptions {
public:
    TAuthOptions() = default;
    TAuthOptions(const TAuthOptions&) = delete;
    TAuthOptions& operator=(const TAuthOptions&) = delete;

    std::string System;
    std::string Ident;
    bool Enabled = false; // answer with the user identity, else with an error
    bool UseAuth = false; // start the ident responder at the end of loading
    std::unique_ptr<LineListener> IdentListener;
};

// Event types, named after what they report.
using TAfterConnect = std::function<void()>;
using TAfterDisconnect = std::function<void()>;
using TError = std::function<void(LineSocket* Sender, int Error)>;
using TBGException = std::function<void(LineSocket* Sender, const std::exception& E, bool& CanClose)>;
using TServerMsg = std::function<void(sv Command)>;
using TAfterServerPing = std::function<void()>;
using TServerError = std::function<void(sv ErrorString)>;
using TAfterNotice = std::function<void(sv Nick, sv Content)>;
using TAfterMotd = std::function<void(sv Line, bool EndOfMotd)>;
using TAfterNickInUse = std::function<void(sv Nickname)>;
using TAfterNoSuchNick = std::function<void(sv Value)>;
using TAfterNames = std::function<void(sv Commanicks, sv Channel, bool endofnames)>;
using TAfterWho = std::function<void(sv Channel, sv Nickname, sv Username, sv Hostname, sv Name,
                                     sv Servername, sv status, sv other, bool EndOfWho)>;
using TAfterWhois = std::function<void(sv Info, bool EndOfWhois)>;
using TAfterNotify = std::function<void(sv NotifyUsers)>;
using TAfterChannelList = std::function<void(sv ChannelName, sv Topic, int Users, bool EndOfList)>;
using TAfterMode = std::function<void(sv Nickname, sv Destination, sv Mode)>;
using TAfterJoin = std::function<void(sv Nickname, sv Hostname, sv Channel)>;
using TAfterJoined = std::function<void(sv Channelname)>;
using TAfterPart = std::function<void(sv Nickname, sv Hostname, sv Channelname, sv Reason)>;
using TAfterParted = std::function<void(sv Channelname)>;
using TAfterUserQuit = std::function<void(sv Nickname, sv Reason)>;
using TAfterUserKick = std::function<void(sv KickedUser, sv Kicker, sv Channel, sv Reason)>;
using TAfterKicked = std::function<void(sv Nickname, sv Channel, sv Reason)>;
using TAfterTopic = std::function<void(sv ChannelName, sv Nickname, sv Topic)>;
using TAfterInvited = std::function<void(sv NickName, sv Channel)>;
using TBeforeNickChange = std::function<void(sv Oldnick, sv Newnick)>;
using TAfterNickChange = std::function<void(sv Oldnick, sv Newnick)>;
using TAfterNickChanged = std::function<void(sv Oldnick, sv Newnick)>;
using TAfterChannelMsg = std::function<void(sv Channelname, sv Content, sv Nickname, sv Ident, sv Mask)>;
using TAfterPrivmsg = std::function<void(sv Nickname, sv Ident, sv Mask, sv Content)>;
using TAfterIrcAction = std::function<void(sv NickName, sv Content, sv Destination)>;
using TAfterCtcp = std::function<void(sv Nickname, sv Command, sv Destination)>;
using TDccChatIncoming = std::function<void(sv Nickname, sv Port, sv Address)>;
using TDccGet = std::function<void(sv Nickname, sv Port, sv Address, sv Filename, sv Filesize)>;
using TDccGetResume = std::function<void(sv Nickname, sv Filename, sv Port, sv Position)>;
using TBeforePrivmsg = std::function<void(sv Destination, sv Content)>;
using TBeforeJoin = std::function<void(sv Channelname)>;
using TBeforePart = std::function<void(sv Channelname)>;
using TBeforeQuit = std::function<void(sv Reason)>;
using TStartEvent = std::function<void()>;
using TSendQueueChange = std::function<void(int Typed, int Automatic)>;
// What became of one line of a send operation (TWhenSent): written (true)
// or dropped unsent, with the text it carried (a part of a long message).
using TPartSent = std::function<void(bool sent, sv part)>;

class TRizizu {
public:
    enum class LinePhase { Registration, Main };

    // Creation defaults are applied here; the random generator draws the
    // number of the default nick.
    explicit TRizizu(IrcPlatform platform = {});
    TRizizu(IrcPlatform platform, std::uint32_t seed);
    ~TRizizu();
    TRizizu(const TRizizu&) = delete;
    TRizizu& operator=(const TRizizu&) = delete;

    TIrcOptions IrcOptions;
    TCtcpOptions CtcpOptions;
    TSocksOptions SocksOptions;
    TAuthOptions AuthOptions;

    const std::string& GetCurrentServer() const { return currentServer_; }
    bool IsConnected() const { return connected_; }
    // The server welcomed us (001) on this connection: it takes commands.
    bool IsWelcomed() const { return welcomed_; }
    // The program sent QUIT on this connection: what the server says until
    // it closes, and the close itself, are the end the program asked for.
    bool Quitting() const { return quitting_; }
    // The nick length the server announced (005 NICKLEN); 0 when it did not.
    std::size_t NickLength() const { return nickLength_; }
    // The longest line, without CR LF, that the server can relay with the
    // prefix it puts in front of ours (":nick!user@host "): the own
    // user@host as the server showed it in our JOIN, else "~" + UserIdent
    // and a host of the longest usual length.
    std::size_t LineRoom() const;

    // The TextEncoding setting, read when a long message is cut into parts;
    // unassigned: Windows-1252.
    std::function<TextEncoding()> TextEncodingSetting;

    // Socket notifications.
    TAfterConnect OnConnect;
    TAfterDisconnect OnDisconnect;
    TError OnError;
    TBGException OnBgException;
    // Received lines.
    TServerMsg OnQuoteServer;
    TAfterServerPing AfterServerPing;
    TServerError OnServerError;
    TAfterNotice OnNotice;
    TAfterMotd OnMOTD;
    TAfterNickInUse OnNickInUse;
    TAfterNoSuchNick OnNoSuchNickChannel;
    TAfterNames OnNames;
    TAfterWho OnWho;
    TAfterWhois OnWhois;
    TAfterNotify OnNotify;
    TAfterChannelList OnList;
    TAfterMode OnMode;
    TAfterJoin AfterUserJoin;
    TAfterJoined AfterJoined;
    TAfterPart AfterUserPart;
    TAfterParted AfterParted;
    TAfterUserQuit AfterUserQuit;
    TAfterUserKick AfterUserKick;
    TAfterKicked AfterKicked;
    TAfterTopic AfterTopic;
    TAfterInvited AfterInvited;
    TBeforeNickChange BeforeNickChange;
    TAfterNickChange AfterUserNickChange;
    TAfterNickChanged AfterNickChanged;
    TAfterChannelMsg OnChannelMessage;
    TAfterPrivmsg AfterPrivateMessage;
    // CTCP and DCC.
    TAfterIrcAction AfterAction;
    TAfterCtcp AfterCtcp;
    TDccChatIncoming OnDCCChat;
    TDccGet OnDCCFileReceive;
    TDccGetResume OnDCCFileResume;
    // Send operations.
    TBeforePrivmsg BeforePrivateMessage;
    TBeforeJoin BeforeJoin;
    TBeforePart BeforePart;
    TBeforeQuit BeforeQuit;
    // End of loading.
    TStartEvent AfterStarted;
    // The number of lines waiting in the send queue changed.
    TSendQueueChange OnSendQueue;

    // Called once by the owner after applying its stored settings: starts
    // the ident responder when UseAuth is set, then raises AfterStarted.
    void Loaded();

    // Starts a new connection from the current settings; the outcome
    // arrives as events. Do not call from inside an event of this engine.
    void Connect();

    // Send operations. Texts go out unchanged; nothing is sent before the
    // first Connect; without a connection the socket reports 10057.
    // A message or CTCP request too long for LineRoom goes out as several
    // lines (message_split.h); a CTCP request repeats its command word
    // ("ACTION ") and closing 0x01 in each. BeforePrivateMessage comes
    // before each line with the part it carries.
    // Every line passes the send queue (send_queue.h) as a typed line, or
    // as an automatic one while a TAutomaticLines lives. Quit goes at once
    // and drops what still waits; so does the PONG to a server PING.
    void Quote(sv Line);
    void PrivateMessage(sv Destination, sv Content);
    void Whois(sv Nickname, sv Nickmask = {});
    void Join(sv Channelname, sv Key = {});
    void Part(sv Channelname, sv Reason = {});
    void Quit(sv Reason = {});
    void CtcpRequest(sv Destination, sv Body); // Body brings its own closing 0x01
    void CtcpReply(sv Destination, sv Body);
    void NickChange(sv Newnick);

    // The send queue: what waits in it, and dropping the typed lines that
    // wait (the user's cancel).
    int WaitingLines(TSendPriority priority) const {
        return static_cast<int>(queue_.Waiting(priority));
    }
    int CancelTypedLines();

    // The channel's nicks as comma text, or "unknown channel".
    std::string ChannelNicks(sv Channelname);

    // Registry.
    int FindChannel(sv name) const; // letter case ignored; -1 when absent
    void AddChannel(sv name);
    void ForgetChannel(int index);
    const std::vector<std::unique_ptr<TChannels>>& Channels() const { return channels_; }

    // One received line, as the socket's data notification hands it over,
    // handled in the current phase. Tests and tools feed lines here.
    void ReceiveLine(sv line);
    LinePhase Phase() const { return phase_; }
    void SetPhase(LinePhase phase) { phase_ = phase; }

    // Where the ident responder listens ("0.0.0.0", "113"); tests move it.
    std::string IdentAddress = "0.0.0.0";
    std::string IdentPort = "113";
    void StartIdent();

private:
    friend class TAutomaticLines;
    friend class TWhenSent;

    void ApplyCreationDefaults(std::uint32_t seed);
    void AttachSocket();

    // Notification wrappers: what escapes becomes OnBgException.
    template <class F> void Guarded(F&& work);
    void BackgroundFailure(LineSocket* sender, const std::exception& e);
    void HandleConnected(int error);
    void HandleClosed();
    void HandleError(int error);
    void Register();

    void ReceiveLineUnguarded(sv line);
    void RegistrationLine(sv line);
    void MainLine(sv line);
    void Numeric(sv line, int code, sv prefix, sv param1, sv param2, sv trailing);
    void WhoReply(sv line, sv param2);
    void ListEntry(sv param2, sv trailing);
    void NamesReply(sv line);
    void JoinLine(sv nick, sv userHost, sv channel);
    void PartLine(sv line, sv nick, sv userHost);
    void KickLine(sv kicked, sv kicker, sv channel, sv reason);
    void NickLine(sv oldNick, sv newNick);
    void Message(sv prefix, sv target, sv content);
    bool IsMyNick(sv nick) const;
    int FindChannelExact(sv name) const;

    // CTCP and DCC (rizizu_ctcp.cpp).
    void CtcpMessage(sv nick, sv target, sv content);
    bool DccOffer(sv nick, sv body);
    void AnswerCtcp(sv nick, sv target, sv body);

    // The one writer. Automatic answers built from received text go through
    // SendReply, which never lets CR or LF through. SendRaw queues, SendNow
    // goes past the queue; PumpQueue writes what the pace allows.
    void SendRaw(sv line);
    // head + part + tail for each part of text that fits LineRoom; before
    // runs ahead of each line.
    void SendParts(const std::string& head, sv text, sv tail,
                   const std::function<void(sv part)>& before = {});
    void Queue(std::string line, TSendQueue::OnDone done);
    void SendReply(sv line, bool now = false);
    void SendNow(sv line);
    void WriteLine(sv line);
    void PumpQueue();
    void ReportQueue();
    void ResetQueue();
    std::int64_t Now() const;

    IrcPlatform platform_;
    std::unique_ptr<LineSocket> socket_;
    std::vector<std::unique_ptr<LineSocket>> retired_; // replaced while in use
    std::vector<std::unique_ptr<TChannels>> channels_;
    std::string namesChannel_; // of the last NAMES reply (353) not ended yet
    std::string currentServer_;
    LinePhase phase_ = LinePhase::Registration;
    bool connected_ = false;
    bool welcomed_ = false;
    bool quitting_ = false;
    std::size_t nickLength_ = 0;
    std::string ownUserHost_; // from our JOIN on this connection
    int notifyDepth_ = 0;
    std::string scratch_;
    std::string scratch2_;

    TSendQueue queue_;
    std::unique_ptr<LineTimer> sendTimer_;
    TSendPriority priority_ = TSendPriority::Typed;
    TSendQueue::Condition condition_;
    TPartSent done_; // for the lines of the next send operation (TWhenSent)
    bool pumping_ = false;
    int shownTyped_ = 0;
    int shownAutomatic_ = 0;
    TCtcpAnswerLimit ctcpLimit_;
};

// While one lives, the engine's send operations queue the program's own
// automatic lines (WHOIS after a join, the WHO timer, away replies,
// announcements): they wait behind every line the user typed. A condition,
// when given, is asked when such a line's turn comes; false drops it.
class TAutomaticLines {
public:
    explicit TAutomaticLines(TRizizu& irc, TSendQueue::Condition stillWanted = {});
    ~TAutomaticLines();
    TAutomaticLines(const TAutomaticLines&) = delete;
    TAutomaticLines& operator=(const TAutomaticLines&) = delete;

private:
    TRizizu& irc_;
    TSendPriority priority_;
    TSendQueue::Condition condition_;
};

// While one lives, the lines the next send operation queues carry `done`:
// told, for each line with the text it carries (the part of a long
// message, the argument of a CTCP request, else the whole line), true once
// it is written to the server, false when it is dropped unsent (cancelled,
// the connection closed, no connection at all). The chat shows the user's
// lines as said only when they are, part by part.
class TWhenSent {
public:
    TWhenSent(TRizizu& irc, TPartSent done);
    ~TWhenSent();
    TWhenSent(const TWhenSent&) = delete;
    TWhenSent& operator=(const TWhenSent&) = delete;

private:
    TRizizu& irc_;
};

// The version of the engine itself, as its default answers give it.
constexpr const char* kRizizuMajor = "2";
constexpr const char* kRizizuMinor = "8";

// Dotted form of a DCC address word (a decimal number; its low 32 bits,
// most significant byte first). Empty when the word is no decimal number.
std::string LongIpToDotted(sv address);

// The ident answer for the options as they are now.
std::string IdentAnswer(const TAuthOptions& options);

} // namespace vantalo
