/*
 * Lays stored values over the built-in defaults one setting at a time, so an unusable entry
 * affects only itself. Plain texts, the password and the timeout differ in what counts as usable.
 */
#include "core/app/sites.h"

#include "core/settings/registry_data.h"

#include <variant>

namespace vantalo {

namespace {

// Leaves the target untouched when the value is missing, not text, or empty: an empty
// LoopbackServer entry still gives "localhost".
void LoadText(const SettingsStore& store, const char* name, std::string& into) {
    RegData d = GetRegistryData(store, kSettingsKey, name);
    if (std::holds_alternative<std::string>(d) && !std::get<std::string>(d).empty())
        into = std::get<std::string>(d);
}

} // namespace

SiteSettings LoadSiteSettings(const SettingsStore& store) {
    SiteSettings s;
    LoadText(store, SiteSettings::kLoopbackHostName, s.loopbackHost);
    LoadText(store, SiteSettings::kMainServerName, s.mainServer);
    LoadText(store, LobbySettings::kProductWebSiteName, s.lobby.ProductWebSite);
    LoadText(store, LobbySettings::kServerListUrlName, s.lobby.ServerListURL);
    LoadText(store, LobbySettings::kAddressLookupUrlName, s.lobby.IPLookupURL);
    LoadText(store, LobbySettings::kPageFetchHostName, s.lobby.PageFetchHost);
    // The password may be stored empty on purpose (a server without one).
    RegData pass = GetRegistryData(store, kSettingsKey, LobbySettings::kIrcPasswordName);
    if (std::holds_alternative<std::string>(pass)) s.lobby.IRCPassword = std::get<std::string>(pass);
    RegData timeout = GetRegistryData(store, kSettingsKey, LobbySettings::kHttpTimeoutName);
    if (!std::holds_alternative<std::monostate>(timeout)) {
        try {
            // A throw from the conversion skips the assignment, so HttpTimeout is still intact
            // when the handler swallows the exception.
            s.lobby.HttpTimeout = DataToInteger(timeout);
        } catch (const std::exception&) {
            // keeps the default
        }
    }
    return s;
}

} // namespace vantalo
