/*
 * Builds the program's windows, links them through the shared forms_ table and takes them down
 * again. Each window is owned by a unique_ptr and published as a plain pointer in forms_, where
 * the callbacks look it up. Start shows the log-on dialog; Finish gives an open IRC connection a
 * moment to close while the windows still exist.
 */
#include "app/settings/program.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/lobby/loginform.h"
#include "app/platform/wire.h"
#include "app/settings/aboutform.h"
#include "app/settings/preferform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDesktopServices>
#include <QUrl>

namespace vantalo {

TProgram::TProgram(Prompts& prompts)
    : store_(SettingsStore::DefaultPath()), storeErrors_(store_.Open()),
      forms_(prompts, store_) {
    forms_.sites = LoadSiteSettings(store_);
    forms_.EndProgram = [] { QCoreApplication::quit(); };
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
    chanList_ = std::make_unique<TfrmChanList>(forms_);
    forms_.frmChanList = chanList_.get();
    main_->AttachSettings(*settings_);

    // Errors from opening the store arise before there is a chat log, so they are held until the
    // main window can show them.
    for (const std::string& line : storeErrors_) main_->AddRichLine(main_->TimestampPrefix() + line);

    // Both dialogs below are handed gameSite_, so its callbacks are set first.
    FillGameSite();
    host_ = std::make_unique<TfrmHost>(gameSite_);
    forms_.frmHost = host_.get();
    joinGame_ = std::make_unique<TfrmJoinGame>(gameSite_);
    forms_.frmJoinGame = joinGame_.get();
}

// The callbacks read forms_ when they are called, not here, and without a null check, so they may
// run only while the log-on and main windows exist.
void TProgram::FillGameSite() {
    GameSite& s = gameSite_;
    s.LobbyServer = [this] { return forms_.frmLogin->ServerText(); };
    s.Channel = [this] { return forms_.frmLogin->Channel(); };
    s.UserName = [this] { return forms_.frmLogin->UserName(); };
    s.FlagNumber = [this] { return forms_.frmLogin->FlagIndex(); };
    s.AddRichLine = [this](const std::string& line) { forms_.frmMain->AddRichLine(line); };
    s.TimestampPrefix = [this] { return forms_.frmMain->TimestampPrefix(); };
    s.IsAway = [this] { return forms_.frmMain->Away; };
    s.SetGamesTimer = [this](bool on) {
        if (on) forms_.frmMain->tmrGames.start();
        else forms_.frmMain->tmrGames.stop();
    };
    s.Launcher = &launcher_;
}

// Exact reverse of creation. Each forms_ pointer is cleared before its window is destroyed, so a
// lookup during the destruction finds null, not a dying window. The host and join dialogs go
// before the two windows their callbacks reach.
TProgram::~TProgram() {
    forms_.frmJoinGame = nullptr;
    joinGame_.reset();
    forms_.frmHost = nullptr;
    host_.reset();
    forms_.frmChanList = nullptr;
    chanList_.reset();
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

// Handles events until the connection is down or one second has passed, and returns at once if
// there is none. It does not ask for the disconnect itself.
void TProgram::Finish() {
    QDeadlineTimer deadline(1000);
    while (main_->irc.IsConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace vantalo
