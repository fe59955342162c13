#include "app/chat/chat_presenter.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/platform/prompts.h"
#include "app/program/forms.h"
#include "core/chat/words.h"
#include "core/text/name_value.h"

namespace vantalo {

TChatPresenter::TChatPresenter(Forms& forms, TfrmMain& main) : forms_(forms), main_(main) {}

void TChatPresenter::Attach(TRizizu& irc) {
    irc.OnConnect = [this] { ircConnect(); };
    irc.OnDisconnect = [this] { ircDisconnect(); };
    irc.OnMOTD = [this](sv line, bool end) { ircMOTD(line, end); };
    irc.AfterJoined = [this](sv channel) { ircAfterJoined(channel); };
    irc.OnQuoteServer = [this](sv line) { ircQuoteServer(line); };
}

void TChatPresenter::ircConnect() { main_.SetStatusText(0, QStringLiteral("Connected.")); }

void TChatPresenter::ircDisconnect() {
    main_.SetStatusText(0, QStringLiteral("Disconnected."));
    main_.AddRichLine("You have been disconnected.");
    if (!main_.tmrGames.isActive()) main_.tmrGames.start();
}

void TChatPresenter::ircMOTD(sv, bool EndOfMotd) {
    if (!EndOfMotd) return;
    main_.irc.Join(forms_.frmLogin->Channel());
    if (RefreshGames) RefreshGames();
}

void TChatPresenter::ircAfterJoined(sv Channelname) {
    main_.irc.Quote("WHO " + std::string(Channelname));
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
    // Servers echo the command word of 461 as it was sent ("Join").
    if (reply == "403" || reply == "437" ||
        (reply == "461" && SameTextAscii(words.Word(3), "JOIN"))) {
        OfferChannelList();
    } else if (reply == "322") {
        std::string topic = words.WordsFrom(5);
        if (const auto colon = topic.find(':'); colon != std::string::npos) topic.erase(colon, 1);
        if (forms_.frmChanList) forms_.frmChanList->AddRow(words.Word(3), words.Word(4), topic);
    } else if (reply == "432") {
        forms_.prompts.message(&main_, QStringLiteral("Vantalo"),
                               QStringLiteral("Invalid nickname. Please choose another."));
        main_.irc.Quit();
        main_.hide();
        forms_.frmLogin->show();
    }
}

} // namespace vantalo
