#pragma once
// The program put together: its windows, created once in a fixed order and
// destroyed in reverse when the program ends.
#include "app/lobby/game_site.h"
#include "app/platform/game_launcher.h"
#include "app/settings/forms.h"

#include <memory>

namespace vantalo {

class TfrmLogin;
class TfrmMain;
class TfrmAbout;
class TfrmChanList;
class TfrmHost;
class TfrmJoinGame;

class TProgram {
public:
    explicit TProgram(Prompts& prompts);
    ~TProgram();

    Forms& forms() { return forms_; }
    TfrmLogin& frmLogin() { return *forms_.frmLogin; }
    TfrmMain& frmMain() { return *forms_.frmMain; }

    // Shows the application's main window, the log-on dialog.
    void Start();

    // What hosting and joining reach of the other windows.
    GameSite& gameSite() { return gameSite_; }

private:
    void FillGameSite();

    Forms forms_;
    DesktopGameLauncher launcher_;
    GameSite gameSite_;
    std::unique_ptr<TfrmLogin> login_;
    std::unique_ptr<TfrmMain> main_;
    std::unique_ptr<TfrmAbout> about_;
    std::unique_ptr<TfrmChanList> chanList_;
    std::unique_ptr<TfrmHost> host_;
    std::unique_ptr<TfrmJoinGame> joinGame_;
};

} // namespace vantalo
