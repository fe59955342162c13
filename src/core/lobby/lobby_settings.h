#pragma once
// Lobby-related settings that have no control of their own in the windows,
// with their stored names and defaults. The settings store loads and saves
// them like the other values of the key.
#include <string>

namespace vantalo {

struct LobbySettings {
    // Stored value names.
    static constexpr const char* kHttpTimeoutName = "HttpTimeout";
    static constexpr const char* kProductWebSiteName = "ProductWebSite";
    static constexpr const char* kServerListUrlName = "ServerListURL";
    static constexpr const char* kAddressLookupUrlName = "IPLookupURL";
    static constexpr const char* kPageFetchHostName = "PageFetchHost";
    static constexpr const char* kIrcPasswordName = "IRCPassword";

    static constexpr int kDefaultHttpTimeout = 30;
    static constexpr const char* kDefaultProductWebSite = "http://www.vantalo.net";
    static constexpr const char* kDefaultServerListUrl = "http://www.vantalo.net/serverlist.txt";
    static constexpr const char* kDefaultAddressLookupUrl = "http://www.vantalo.net/ip.php";
    // The lobby servers expect this word (twelve letters and a blank) as PASS.
    static constexpr const char* kDefaultIrcPassword = "KORVIMANDUTE ";

    // Seconds a lobby request may take before it fails like a broken
    // connection (stored as an integer; values below 1 mean the default).
    int HttpTimeout = kDefaultHttpTimeout;
    // Start page of the product web site (banner, help page).
    std::string ProductWebSite = kDefaultProductWebSite;
    // The server-list file fetched by the log-on dialog's Update.
    std::string ServerListURL = kDefaultServerListUrl;
    // The what-is-my-address page used when hosting.
    std::string IPLookupURL = kDefaultAddressLookupUrl;
    // Host (optionally with ":port") of the page the hidden input-line
    // command fetches; empty until the user sets it.
    std::string PageFetchHost;
    // Server password sent as PASS on connecting to the lobby's IRC server.
    std::string IRCPassword = kDefaultIrcPassword;
};

} // namespace vantalo
