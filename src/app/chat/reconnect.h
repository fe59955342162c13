#pragma once
// Gets a lost connection back. After a connection (or the attempt to make
// one) ends without the user asking for it, logs on again through the lobby
// after a back-off, with one chat line for each attempt, until one holds or
// the user quits, logs on anew, or a nick is refused. The user can also ask
// for it at once ("Reconnect"), with or without AutoReconnect.
#include "core/irc/reconnect_backoff.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>

namespace vantalo {

class TReconnect {
public:
    TReconnect();

    // Whether the user wants it (the AutoReconnect setting).
    std::function<bool()> Enabled;
    // Logs on again through the lobby; `done` gets an empty text once the
    // connection is being made, or why it could not be.
    std::function<void(std::function<void(const std::string& failure)> done)> LogOn;
    // A chat line, without the timestamp prefix.
    std::function<void(const std::string&)> AddLine;
    // Milliseconds per second of back-off and of session length: tests
    // shorten the waits.
    int SecondMs = 1000;

    // A connection is being made (the user's log-on or an attempt): its
    // failure or its loss brings the next attempt.
    void Starting();
    // The end of the message of the day: a session has begun.
    void Registered();
    // The connection, or an attempt, ended; `why` (may be empty) leads the
    // chat line.
    void Lost(const std::string& why = {});
    // The user quit or logged on anew, or the server refused the nick.
    void Stop();
    // The user's "Reconnect": logs on again at once, whatever waits.
    void Now();
    // An attempt is waiting for its turn.
    bool Waiting() const { return timer_.isActive(); }
    // A connection or a series of attempts is on: an attempt whose lobby
    // answer comes after Stop() must not connect.
    bool Armed() const { return armed_; }

private:
    void Attempt();

    QTimer timer_;
    QElapsedTimer session_; // valid while a registered session is on
    ReconnectBackoff backoff_;
    bool armed_ = false;      // a connection or a series of attempts is on
    bool attempting_ = false; // an attempt waits for the lobby
};

} // namespace vantalo
