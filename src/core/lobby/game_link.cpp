#include "core/lobby/game_link.h"

#include "core/text/name_value.h"
#include "core/text/percent_encode.h"

namespace vantalo {

namespace {

constexpr std::string_view kScheme = "wa://";

// The parts are views, so a temporary such as LinkField's result must be built inside the call's
// braces, where it lives until the whole expression ends.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

std::string PortPart(std::string_view port) {
    return port.empty() ? std::string() : Cat({":", port});
}

} // namespace

std::string LinkField(std::string_view value) {
    // "," stays: a scheme such as "Pf,Be" is one field for the game.
    return PercentEncode(value, ",");
}

std::string HostingLink(std::string_view gameId, std::string_view scheme) {
    return Cat({kScheme, "?gameid=", LinkField(gameId), "&scheme=", LinkField(scheme)});
}

bool IsLinkHostText(std::string_view address) {
    if (address.empty())
        return false;
    for (char ch : address) {
        auto c = static_cast<unsigned char>(ch);
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
        if (!ok)
            return false;
    }
    return true;
}

bool IsGameLinkText(std::string_view text) {
    if (text.size() < kScheme.size() || !SameTextAscii(text.substr(0, kScheme.size()), kScheme))
        return false;
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up pass; as negative chars they would count as below
        // 0x20.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::string JoiningLink(std::string_view address, std::string_view scheme,
                        std::string_view gameId) {
    // The address is not encoded, because LinkField would turn the ":" before a port into "%3A".
    // This check stands in for encoding and must come before the link is built.
    if (!IsLinkHostText(address))
        throw GameLinkError("The game's address \"" + std::string(address) +
                            "\" is not a host address.");
    return Cat({kScheme, address, "?scheme=", LinkField(scheme), "&gameid=", LinkField(gameId)});
}

std::string DirectGoLink(const DirectLinkFields& f) {
    std::string_view port = f.port == kDefaultPortText ? std::string_view() : f.port;
    return Cat({kScheme, f.host, PortPart(port), "?gameid=", f.gameId, "&scheme=", f.scheme});
}

std::string DirectShownLink(const DirectLinkFields& f, std::string_view localAddress,
                            std::string_view hostingPort) {
    std::string_view host = f.host.empty() ? localAddress : std::string_view(f.host);
    // Only the placeholder takes hostingPort; an emptied port field stays empty, and PortPart then
    // adds no ":".
    std::string_view port = f.port == kDefaultPortText ? hostingPort : std::string_view(f.port);
    std::string link = Cat({kScheme, host, PortPart(port)});
    if (!f.gameId.empty() || !f.scheme.empty())
        link += Cat({"?gameid=", f.gameId, "&scheme=", f.scheme});
    return link;
}

} // namespace vantalo
