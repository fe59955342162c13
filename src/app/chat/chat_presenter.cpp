#include "app/chat/chat_presenter.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/lobby/loginform.h"
#include "app/platform/prompts.h"
#include "app/settings/preferform.h"
#include "app/program/forms.h"
#include "core/chat/words.h"
#include "core/irc/socket_error_text.h"
#include "core/text/name_value.h"

#include <QCheckBox>
#include <QPointer>

namespace vantalo {

TChatPresenter::TChatPresenter(Forms& forms, TfrmMain& main) : forms_(forms), main_(main) {
    reconnect.Enabled = [this] {
        return !forms_.frmSettings || forms_.frmSettings->cbAutoReconnect->isChecked();
    };
    reconnect.LogOn = [this](std::function<void(const std::string&)> done) {
        if (!forms_.frmLogin) return done("No log-on dialog.");
        forms_.frmLogin->ConnectThroughLobby(std::move(done), [this] { return reconnect.Armed(); });
    };
    reconnect.AddLine = [this](const std::string& line) {
        main_.AddSpokenLine(main_.TimestampPrefix() + line);
    };
}

void TChatPresenter::Attach(TRizizu& irc) {
    irc.OnConnect = [this] { ircConnect(); };
    irc.OnDisconnect = [this] { ircDisconnect(); };
    irc.OnError = [this](LineSocket*, int error) { ircError(error); };
    irc.OnMOTD = [this](sv line, bool end) { ircMOTD(line, end); };
    irc.AfterJoined = [this](sv channel) { ircAfterJoined(channel); };
    irc.OnQuoteServer = [this](sv line) { ircQuoteServer(line); };
    irc.BeforeQuit = [this](sv reason) { ircBeforeQuit(reason); };
}

void TChatPresenter::ConnectionStarting() {
    linkUp_ = false;
    nickRefused_ = false;
    connectFailure_.clear();
    // The last connection's users are not this one's.
    ClearUsers();
    main_.SetStatusText(0, QStringLiteral("Connecting..."));
    reconnect.Starting();
}

void TChatPresenter::ircConnect() {
    joined_ = false;
    linkUp_ = true;
    main_.SetStatusText(0, QStringLiteral("Connected."));
    main_.Speak(QStringLiteral("Connected."), false);
}

void TChatPresenter::ircError(int Error) {
    // Errors of an attempt are said with its end; those of a connection
    // that stood are followed by its closing.
    if (!linkUp_)
        connectFailure_ = ConnectFailedLine(main_.irc.IrcOptions.ServerHost,
                                            main_.irc.IrcOptions.ServerPort, Error);
}

void TChatPresenter::ircDisconnect() {
    if (!main_.tmrGames.isActive()) main_.tmrGames.start();
    ClearUsers();
    if (!linkUp_) {
        // There was no connection to lose: one line saying why.
        main_.SetStatusText(0, QStringLiteral("Not connected."));
        reconnect.Lost(connectFailure_.empty()
                           ? ConnectFailedLine(main_.irc.IrcOptions.ServerHost,
                                               main_.irc.IrcOptions.ServerPort, 0)
                           : connectFailure_);
        return;
    }
    linkUp_ = false;
    main_.SetStatusText(0, QStringLiteral("Disconnected."));
    // The end of a session the program quit (a refused nick, the user's
    // new log-on) is no loss: nothing of it reaches the next session's chat.
    if (main_.irc.Quitting()) return;
    main_.AddSpokenLine(main_.TimestampPrefix() + "You have been disconnected.");
    reconnect.Lost();
}

void TChatPresenter::ClearUsers() {
    if (TfrmdkNickList* users = main_.frmdkNickList()) users->ClearUsers();
}

void TChatPresenter::ircMOTD(sv, bool EndOfMotd) {
    // Some servers send the welcome burst twice: one join per log-on.
    if (!EndOfMotd || joined_) return;
    joined_ = true;
    reconnect.Registered();
    main_.irc.Join(forms_.frmLogin->Channel());
    if (RefreshGames) RefreshGames();
}

void TChatPresenter::ircAfterJoined(sv Channelname) {
    TAutomaticLines automatic(main_.irc);
    main_.irc.Quote("WHO " + std::string(Channelname));
}

void TChatPresenter::ircBeforeQuit(sv) {
    // Whoever quits (the user, or the program on a refused nick) means it.
    reconnect.Stop();
}

void TChatPresenter::OfferChannelList() {
    TfrmChanList* list = forms_.frmChanList;
    if (!list) return;
    list->Clear();
    list->show();
    {
        // Asked by a server reply, not the user: it waits behind typed
        // lines, and a burst of replies asks once while it waits.
        TAutomaticLines automatic(main_.irc);
        main_.irc.Quote("LIST");
    }
    list->PartBeforeJoin = false;
}

void TChatPresenter::ircQuoteServer(sv Command) {
    TWords words(Command);
    const std::string reply = words.Word(1);
    // Some servers answer a JOIN of a channel we are in with 403: nothing to offer.
    if (reply == "403" && main_.irc.FindChannel(words.Word(3)) >= 0) return;
    // Servers echo the command word of 461 as it was sent ("Join").
    if (reply == "403" || reply == "437" ||
        (reply == "461" && SameTextAscii(words.Word(3), "JOIN"))) {
        OfferChannelList();
    } else if (reply == "322") {
        std::string topic = words.WordsFrom(5);
        if (const auto colon = topic.find(':'); colon != std::string::npos) topic.erase(colon, 1);
        if (forms_.frmChanList) forms_.frmChanList->AddRow(words.Word(3), words.Word(4), topic);
    }
}

void TChatPresenter::NickRefused(const QString& message) {
    // A server may repeat the refusal many times over, and go on after the
    // QUIT: the session has ended with the first, so the rest of this
    // connection's refusals change nothing (no further QUIT, no second box).
    if (nickRefused_) return;
    nickRefused_ = true;
    main_.irc.Quit();
    main_.hide();
    forms_.frmLogin->show();
    // Raised by a server line: the box comes once its handler has returned.
    QPointer<TfrmLogin> login(forms_.frmLogin);
    Prompts& prompts = forms_.prompts;
    QMetaObject::invokeMethod(
        forms_.frmLogin,
        [login, &prompts, message] {
            if (login) prompts.message(login, QStringLiteral("Vantalo"), message);
        },
        Qt::QueuedConnection);
}

} // namespace vantalo
