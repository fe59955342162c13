#include "app/chat/chat_presenter.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/platform/prompts.h"
#include "app/settings/preferform.h"
#include "app/program/forms.h"
#include "core/chat/words.h"
#include "core/text/name_value.h"

#include <QCheckBox>

namespace vantalo {

TChatPresenter::TChatPresenter(Forms& forms, TfrmMain& main) : forms_(forms), main_(main) {
    reconnect.Enabled = [this] {
        return !forms_.frmSettings || forms_.frmSettings->cbAutoReconnect->isChecked();
    };
    reconnect.LogOn = [this] {
        if (forms_.frmLogin) forms_.frmLogin->ConnectThroughLobby();
    };
    reconnect.AddLine = [this](const std::string& line) {
        main_.AddRichLine(main_.TimestampPrefix() + line);
    };
}

void TChatPresenter::Attach(TRizizu& irc) {
    irc.OnConnect = [this] { ircConnect(); };
    irc.OnDisconnect = [this] { ircDisconnect(); };
    irc.OnMOTD = [this](sv line, bool end) { ircMOTD(line, end); };
    irc.AfterJoined = [this](sv channel) { ircAfterJoined(channel); };
    irc.OnQuoteServer = [this](sv line) { ircQuoteServer(line); };
    irc.BeforeQuit = [this](sv reason) { ircBeforeQuit(reason); };
}

void TChatPresenter::ircConnect() {
    joined_ = false;
    main_.SetStatusText(0, QStringLiteral("Connected."));
}

void TChatPresenter::ircDisconnect() {
    main_.SetStatusText(0, QStringLiteral("Disconnected."));
    main_.AddRichLine(main_.TimestampPrefix() + "You have been disconnected.");
    if (!main_.tmrGames.isActive()) main_.tmrGames.start();
    reconnect.Lost();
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
    main_.irc.Quote("LIST");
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
    } else if (reply == "432") {
        NickRefused(QStringLiteral("Invalid nickname. Please choose another."));
    }
}

void TChatPresenter::NickRefused(const QString& message) {
    forms_.prompts.message(&main_, QStringLiteral("Vantalo"), message);
    main_.irc.Quit();
    main_.hide();
    forms_.frmLogin->show();
}

} // namespace vantalo
