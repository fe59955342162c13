#pragma once
// The program's windows: one instance of each, created at start in a fixed
// order and living until the end. Each window is handed this record and
// reaches the others through it.
#include "core/app/sites.h"

#include <functional>

namespace vantalo {

class Prompts;
class SettingsStore;
class TfrmLogin;
class TfrmMain;
class TfrmAbout;
class TfrmSettings;
class TfrmJoinGame;
class TfrmHost;
class TfrmChanList;
class TfrmMessages;
struct GameSite;

struct Forms {
    Forms(Prompts& p, SettingsStore& s) : prompts(p), store(s) {}

    Prompts& prompts;
    // The settings key; the windows load from it once and write at the
    // save points.
    SettingsStore& store;
    SiteSettings sites;

    TfrmLogin* frmLogin = nullptr;
    TfrmMain* frmMain = nullptr;
    TfrmAbout* frmAbout = nullptr;
    TfrmSettings* frmSettings = nullptr;
    TfrmJoinGame* frmJoinGame = nullptr;
    TfrmHost* frmHost = nullptr;
    TfrmChanList* frmChanList = nullptr;
    TfrmMessages* frmMessages = nullptr;
    // What hosting and joining reach (the program fills it).
    GameSite* gameSite = nullptr;

    // Ends the program (the application's event loop).
    std::function<void()> EndProgram;
    // Opens a URL in the desktop's browser; failures are not reported.
    std::function<void(const std::string& url)> OpenUrl;
};

} // namespace vantalo
