/*
 * Puts together the hosting and joining texts from the names and addresses passed in. The hosting
 * announcement exists twice, as a CTCP body and as a marked-up log line, so a change of wording
 * has to be made in both.
 */
#include "core/lobby/hosting_lines.h"

namespace vantalo {

std::string HostAnnounceCtcp(std::string_view registeredName) {
    std::string body = "ACTION is hosting a game: ";
    body += registeredName;
    // Only the closing CTCP delimiter is added here; the result does not begin with one.
    body += '\x01';
    return body;
}

std::string HostAnnounceLine(std::string_view timestampPrefix, TColor actions,
                             std::string_view nick, std::string_view registeredName) {
    std::string line(timestampPrefix);
    line += "<pcol=" + MarkupColor(actions) + "><i>* <b>";
    line += nick;
    line += " is hosting a game: ";
    line += registeredName;
    line += "</i></b></pcol>";
    return line;
}

std::string JoiningLine(TColor text1, std::string_view hoster, std::string_view address) {
    // The colour covers the hoster and the bracketed address, while the full stop stays outside
    // it.
    std::string line = "Joining <pcol=" + MarkupColor(text1) + ">";
    line += hoster;
    line += " (";
    line += address;
    line += ")</pcol>.";
    return line;
}

std::string HostAddressFromNetSettings(std::string_view localAddress,
                                       std::string_view hostingPort) {
    std::string a(localAddress);
    // The colon is added whatever the parts hold, so both should be set: "host" and "17011" give
    // "host:17011".
    a += ':';
    a += hostingPort;
    return a;
}

std::string NoAddressHint(std::string_view winIniPath) {
    std::string hint = "Set LocalAddress (and HostingPort) in the [NetSettings] section of ";
    hint += winIniPath;
    hint += " with \"Get IP and port from W:A\" on (Options > Settings... > Games), or the "
            "address lookup page IPLookupURL in Vantalo.reg.";
    return hint;
}

} // namespace vantalo
