#pragma once
// Socket error codes (as the engine reports them) in words for the chat.
#include <string>

namespace vantalo {

// "the connection was refused", ... ; unknown codes as "socket error N".
std::string SocketErrorText(int error);

// "Could not connect to HOST:PORT: " + SocketErrorText(error) + "."; with
// no error known (0), "Could not connect to HOST:PORT."
std::string ConnectFailedLine(const std::string& host, const std::string& port, int error);

} // namespace vantalo
