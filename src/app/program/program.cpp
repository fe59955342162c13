#include "app/program/program.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/lobby/loginform.h"
#include "app/platform/settings_locations.h"
#include "app/platform/wire.h"
#include "app/settings/aboutform.h"
#include "app/settings/preferform.h"
#include "core/lobby/game_launch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDesktopServices>
#include <QUrl>

namespace vantalo {

TProgram::TProgram(Prompts& prompts)
    : store_(ProgramSettingsStore()), storeErrors_(store_.Open()),
      forms_(prompts, store_) {
    forms_.sites = LoadSiteSettings(store_);
    // exit(), not quit(): quit() first asks every window to close, and a
    // tool window floating on its own refuses, so the program would go on.
    forms_.EndProgram = [] { QCoreApplication::exit(0); };
    forms_.OpenUrl = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(fromWire(url)));
    };
    // The order matters: the log-on dialog becomes the application's main
    // window, creating the main window installs the error hook and restores
    // the docking layout, and the log-on dialog's first showing needs all.
    login_ = std::make_unique<TfrmLogin>(forms_);
    forms_.frmLogin = login_.get();
    main_ = std::make_unique<TfrmMain>(forms_);
    forms_.frmMain = main_.get();
    about_ = std::make_unique<TfrmAbout>(forms_);
    forms_.frmAbout = about_.get();
    settings_ = std::make_unique<TfrmSettings>(store_, prompts);
    forms_.frmSettings = settings_.get();
    FillGameSite();
    joinGame_ = std::make_unique<TfrmJoinGame>(gameSite_);
    forms_.frmJoinGame = joinGame_.get();
    host_ = std::make_unique<TfrmHost>(gameSite_);
    forms_.frmHost = host_.get();
    chanList_ = std::make_unique<TfrmChanList>(forms_);
    forms_.frmChanList = chanList_.get();
    messages_ = std::make_unique<TfrmMessages>();
    forms_.frmMessages = messages_.get();
    // Now the chat can reach the settings and the away log.
    main_->AttachSettings(*settings_, *messages_);

    for (const std::string& line : storeErrors_)
        main_->ShowError(fromWire(line), QStringLiteral("SettingsStore"));
}

void TProgram::FillGameSite() {
    GameSite& s = gameSite_;
    s.LobbyServer = [this] { return forms_.frmLogin->ServerText(); };
    s.Channel = [this] { return forms_.frmLogin->Channel(); };
    s.UserName = [this] { return forms_.frmLogin->UserName(); };
    s.FlagNumber = [this] { return forms_.frmLogin->FlagIndex(); };
    // Every line of hosting and joining answers something the player did.
    s.AddRichLine = [this](const std::string& line) { forms_.frmMain->AddSpokenLine(line); };
    s.TimestampPrefix = [this] { return forms_.frmMain->TimestampPrefix(); };
    s.IsAway = [this] { return forms_.frmMain->Away; };
    s.SetGamesTimer = [this](bool on) {
        if (on) forms_.frmMain->tmrGames.start();
        else forms_.frmMain->tmrGames.stop();
    };
    s.Settings = [this] {
        SettingsValues v;
        forms_.frmSettings->getValues(v);
        return v;
    };
    s.Lobby = [this] { return forms_.sites.lobby; };
    s.Launch = [this] { return ReadGameLaunchSettings(store_); };
    s.MainHttp = &forms_.frmMain->http();
    s.Irc = &forms_.frmMain->irc;
    s.GoAway = [this](const std::string& reason) { forms_.frmMain->GoAway(reason); };
    s.RefreshGames = [this] { forms_.frmMain->RefreshGames(); };
    s.ShowError = [this](const std::string& message, const std::string& typeName) {
        forms_.frmMain->ShowError(fromWire(message), fromWire(typeName));
    };
    s.Launcher = &launcher_;
    forms_.gameSite = &gameSite_;
}

TProgram::~TProgram() {
    main_->DetachChat();
    forms_.frmMessages = nullptr;
    messages_.reset();
    forms_.frmChanList = nullptr;
    chanList_.reset();
    forms_.frmHost = nullptr;
    host_.reset();
    forms_.frmJoinGame = nullptr;
    joinGame_.reset();
    forms_.gameSite = nullptr;
    forms_.frmSettings = nullptr;
    settings_.reset();
    forms_.frmAbout = nullptr;
    about_.reset();
    forms_.frmMain = nullptr;
    main_.reset();
    forms_.frmLogin = nullptr;
    login_.reset();
}

void TProgram::Start() { forms_.frmLogin->show(); }

void TProgram::Finish() {
    QDeadlineTimer deadline(1000);
    while (main_->irc.IsConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace vantalo
