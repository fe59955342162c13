#pragma once
// The engine's platform on Qt: sockets, listener, local addresses, clocks, timer.
#include "core/irc/line_socket.h"

namespace vantalo {

IrcPlatform QtIrcPlatform();

// This machine's IPv4 addresses, the first non-loopback one first.
std::vector<std::string> LocalIpAddresses();

} // namespace vantalo
