#pragma once
// The program put together: the settings store and the windows, created
// once in a fixed order and destroyed in reverse when the program ends.
#include "app/lobby/game_site.h"
#include "app/platform/game_launcher.h"
#include "app/program/forms.h"
#include "core/settings/settings_store.h"

#include <memory>
#include <string>
#include <vector>

namespace vantalo {

class TfrmLogin;
class TfrmMain;
class TfrmAbout;
class TfrmSettings;
class TfrmChanList;
class TfrmHost;
class TfrmJoinGame;
class TfrmMessages;

class TProgram {
public:
    // The settings are ProgramSettingsStore(): the file SettingsFilePath()
    // (VANTALO_CONFIG_DIR moves it), on Windows the registry.
    explicit TProgram(Prompts& prompts);
    ~TProgram();

    Forms& forms() { return forms_; }
    SettingsStore& store() { return store_; }
    TfrmLogin& frmLogin() { return *forms_.frmLogin; }
    TfrmMain& frmMain() { return *forms_.frmMain; }

    // Shows the application's main window, the log-on dialog.
    void Start();
    // After the event loop: gives a QUIT just sent a moment to reach the
    // server, which then closes the connection.
    void Finish();

    // What hosting and joining reach of the other windows.
    GameSite& gameSite() { return gameSite_; }

private:
    void FillGameSite();

    SettingsStore store_;
    std::vector<std::string> storeErrors_;
    Forms forms_;
    DesktopGameLauncher launcher_;
    GameSite gameSite_;
    std::unique_ptr<TfrmLogin> login_;
    std::unique_ptr<TfrmMain> main_;
    std::unique_ptr<TfrmAbout> about_;
    std::unique_ptr<TfrmSettings> settings_;
    std::unique_ptr<TfrmJoinGame> joinGame_;
    std::unique_ptr<TfrmHost> host_;
    std::unique_ptr<TfrmChanList> chanList_;
    std::unique_ptr<TfrmMessages> messages_;
};

} // namespace vantalo
