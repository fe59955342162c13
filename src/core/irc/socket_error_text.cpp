/*
 * Words a socket error code as a phrase without capital or full stop, which ConnectFailedLine fits
 * into a whole sentence after the host and port.
 */
#include "core/irc/socket_error_text.h"

#include "core/irc/line_socket.h"

namespace vantalo {

std::string SocketErrorText(int error) {
    namespace e = socket_error;
    switch (error) {
    case e::kConnectionRefused: return "the connection was refused";
    case e::kHostNotFound: return "the server's name was not found";
    case e::kTimedOut: return "the server did not answer in time";
    case e::kNetworkDown: return "the network is down";
    case e::kConnectionAborted: return "the connection was closed";
    case e::kConnectionReset: return "the connection was reset";
    case e::kAddressInvalid: return "the address or port is not valid";
    case e::kAccessDenied: return "access was denied";
    case e::kNoBuffers: return "the system is out of resources";
    case e::kAddressInUse: return "the address is in use";
    // An unlisted code keeps its number in the text, so it can still be looked up.
    default: return "socket error " + std::to_string(error);
    }
}

std::string ConnectFailedLine(const std::string& host, const std::string& port, int error) {
    const std::string where = "Could not connect to " + host + ":" + port;
    // kNone has no case in SocketErrorText and would be shown as a numbered error, so it is caught
    // here and the sentence ends after the port.
    return error == socket_error::kNone ? where + "." : where + ": " + SocketErrorText(error) + ".";
}

} // namespace vantalo
