#pragma once
// The engine's view of the network: a TCP connection that delivers one
// received line per notification, and a listening socket. The Qt versions
// live in app/platform; tests may supply their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// Socket error codes as the engine reports them (Winsock numbering).
namespace socket_error {
constexpr int kNone = 0;
constexpr int kAccessDenied = 10013;    // WSAEACCES
constexpr int kAddressInUse = 10048;    // WSAEADDRINUSE
constexpr int kAddressInvalid = 10049;  // WSAEADDRNOTAVAIL
constexpr int kNetworkDown = 10050;     // WSAENETDOWN
constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;
constexpr int kNoBuffers = 10055;
constexpr int kNotConnected = 10057;    // WSAENOTCONN: a send without a connection
constexpr int kTimedOut = 10060;
constexpr int kConnectionRefused = 10061;
constexpr int kHostNotFound = 11001;
} // namespace socket_error

// What a connection attempt needs. Ports are texts as the settings hold them.
struct LineSocketSettings {
    std::string Host;
    std::string Port;
    std::string SocksLevel; // "4", "4A" (any case) or "5"; anything else is reported and ignored
    std::string SocksServer;
    std::string SocksPort;
    std::string SocksUserCode;
    std::string SocksPassword;
};

class LineSocket {
public:
    // Notifications, always delivered from the owner's event loop, one at a time.
    struct Events {
        // The attempt ended: error 0 is success. A failed attempt is followed
        // by `closed`.
        std::function<void(int error)> connected;
        // One received line without its line end. CR LF, a lone CR and a lone
        // LF each end a line, so a line never holds CR or LF.
        std::function<void(std::string_view line)> line;
        // The connection (or the attempt) is over.
        std::function<void()> closed;
        // A socket error; also an invalid SOCKS level (code 0 when nothing is
        // pending) and a send without a connection (10057).
        std::function<void(int error)> error;
    };

    virtual ~LineSocket() = default;

    Events events;

    // Starts connecting; the outcome arrives as notifications.
    virtual void Connect(const LineSocketSettings& settings) = 0;

    // Sends bytes as they are. Without a connection the socket records
    // 10057, drops an attempt in progress (`closed` follows) and reports
    // the error; the caller sees no failure.
    virtual void Send(std::string_view bytes) = 0;

    // Flushes what was sent, then closes; `closed` follows.
    virtual void Close() = 0;

    // Drops the connection at once; `closed` follows when one was open.
    virtual void Abort() = 0;

    virtual int LastError() const = 0;
};

class LineListener {
public:
    virtual ~LineListener() = default;

    // Called for each accepted connection. The connection is already
    // connected; the listener owns it and destroys it after it closes.
    std::function<void(LineSocket& connection)> accepted;

    // Binds and listens; false when that is refused (port taken, no right).
    virtual bool Listen(const std::string& address, const std::string& port) = 0;

    // The bound port, for a listener started on port "0".
    virtual int Port() const = 0;
};

// A one-shot timer on the owner's event loop: the send queue waits with it.
class LineTimer {
public:
    virtual ~LineTimer() = default;

    // Raised once when the time set by Start has passed.
    std::function<void()> fired;

    // Fires after ms milliseconds; a running timer starts over.
    virtual void Start(std::int64_t ms) = 0;
    virtual void Stop() = 0;
};

// What the engine needs from the machine. Unset parts give an engine that
// cannot connect (Connect leaves it idle) or listen.
struct IrcPlatform {
    std::function<std::unique_ptr<LineSocket>()> NewSocket;
    std::function<std::unique_ptr<LineListener>()> NewListener;
    // This machine's IP addresses in dotted form, the preferred one first.
    std::function<std::vector<std::string>()> LocalAddresses;
    // The current local time of day in the long time format ("21:07:45").
    std::function<std::string()> TimeOfDay;
    // A steady clock in milliseconds, and a timer to wait with. Without a
    // timer the send queue is not paced: lines go out as they are sent
    // (tools and tests that feed the engine directly).
    std::function<std::int64_t()> Now;
    std::function<std::unique_ptr<LineTimer>()> NewTimer;
};

} // namespace vantalo
