#pragma once
// Addresses and the lobby password the program uses; each is a setting, and
// these are the values when none is stored.
#include <string>

namespace vantalo {

struct SiteSettings {
    // The built-in lobby servers of the log-on dialog.
    std::string loopbackHost = "localhost";
    std::string mainServer = "wormnet.example.net";
    // The product web site: the banner opens it, the documentation lives there.
    std::string productSite = "http://www.vantalo.example";
    std::string serverListUrl = "http://www.vantalo.example/serverlist.txt";
    // Sent as the IRC server password; the lobby's servers expect this value.
    std::string lobbyPassword = "KORVIMANDUTE ";

    std::string DocumentationUrl() const { return productSite + "/content/Documentation"; }
};

} // namespace vantalo
