#pragma once
// Gets a lost connection back. After a registered connection ends without
// the user asking for it, logs on again through the lobby after a back-off,
// with a chat line for each attempt, until one registers or the user quits,
// logs on anew, or a nick is refused.
#include "core/irc/reconnect_backoff.h"

#include <QTimer>

#include <functional>
#include <string>

namespace vantalo {

class TReconnect {
public:
    TReconnect();

    // Whether the user wants it (the AutoReconnect setting).
    std::function<bool()> Enabled;
    // Logs on again through the lobby and starts connecting; throws an
    // error whose text the chat shows when the lobby cannot be reached.
    std::function<void()> LogOn;
    // A chat line, without the timestamp prefix.
    std::function<void(const std::string&)> AddLine;
    // Milliseconds per second of back-off: tests shorten the waits.
    int SecondMs = 1000;

    // The end of the message of the day: the connection is registered.
    void Registered();
    // The connection, or an attempt, ended.
    void Lost();
    // The user quit or logged on anew, or the server refused the nick.
    void Stop();
    // An attempt is waiting for its turn.
    bool Waiting() const { return timer_.isActive(); }

private:
    void Attempt();

    QTimer timer_;
    ReconnectBackoff backoff_;
    bool armed_ = false; // a registered connection or a series of attempts is on
};

} // namespace vantalo
