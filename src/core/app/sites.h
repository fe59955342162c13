#pragma once
// Addresses and the lobby password the program uses. Each is a setting of
// the settings key; these are the values when none is stored. They have no
// control of their own, so nothing ever writes them.
#include "core/lobby/lobby_settings.h"

#include <string>

namespace vantalo {

class SettingsStore;

struct SiteSettings {
    static constexpr const char* kLoopbackHostName = "LoopbackServer";
    static constexpr const char* kMainServerName = "MainServer";

    // The built-in lobby servers of the log-on dialog. The main server is
    // also the one whose IRC server needs no WHO refresh.
    std::string loopbackHost = "localhost";
    std::string mainServer = "wormnet.vantalo.net";
    LobbySettings lobby;

    std::string DocumentationUrl() const { return lobby.ProductWebSite + "/content/Documentation"; }
};

// The stored ones; a value missing or of the wrong form keeps its default.
SiteSettings LoadSiteSettings(const SettingsStore& store);

} // namespace vantalo
