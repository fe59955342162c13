#pragma once
// A line socket for engine tests without a network: it records what the
// engine sends and lets the test raise the socket's notifications.
// Header-only, so core tests can use it.
#include "core/irc/line_socket.h"
#include "support/manual_clock.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantalo::test {

class RecordingLineSocket : public LineSocket {
public:
    struct Shared {
        RecordingLineSocket* current = nullptr; // the socket the engine made last
        int created = 0;
        std::vector<LineSocketSettings> connects;
        ManualClock clock; // the engine's clock, and its timers when paced
    };

    explicit RecordingLineSocket(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
        shared_->current = this;
        ++shared_->created;
    }
    ~RecordingLineSocket() override {
        if (shared_->current == this) shared_->current = nullptr;
    }

    void Connect(const LineSocketSettings& settings) override {
        shared_->connects.push_back(settings);
        connecting = true;
    }
    void Send(std::string_view bytes) override {
        if (!open) {
            lastError = socket_error::kNotConnected;
            errorsPending.push_back(lastError);
            return;
        }
        sent += bytes;
    }
    void Close() override { open = false; }
    void Abort() override {
        aborted = true;
        open = false;
    }
    int LastError() const override { return lastError; }

    // Test side: notifications as the real socket would deliver them.
    void RaiseConnected(int error = 0) {
        connecting = false;
        open = error == 0;
        if (events.connected) events.connected(error);
    }
    void RaiseLine(std::string_view line) {
        if (events.line) events.line(line);
    }
    void RaiseClosed() {
        open = false;
        if (events.closed) events.closed();
    }
    void RaiseError(int error) {
        lastError = error;
        if (events.error) events.error(error);
    }
    // A refused send is reported on a later turn of the loop, as the real
    // socket does: this delivers those reports.
    void DeliverPendingErrors() {
        for (int error : std::exchange(errorsPending, {})) RaiseError(error);
    }

    // The lines sent so far, each without its CR LF; clears the record.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t p; (p = sent.find("\r\n", start)) != std::string::npos; start = p + 2)
            lines.push_back(sent.substr(start, p - start));
        sent.erase(0, start);
        return lines;
    }

    std::string sent;
    bool connecting = false;
    bool open = false;
    bool aborted = false;
    int lastError = 0;
    std::vector<int> errorsPending;

private:
    std::shared_ptr<Shared> shared_;
};

// A platform whose sockets are recording ones; local address 192.168.0.10.
// Its clock is shared->clock. Unpaced, the send queue writes every line at
// once; paced, lines wait for the test to move the clock on.
inline IrcPlatform RecordingPlatform(const std::shared_ptr<RecordingLineSocket::Shared>& shared,
                                     bool paced = false) {
    IrcPlatform p;
    p.Now = [shared] { return shared->clock.now; };
    if (paced)
        p.NewTimer = [shared] { return std::make_unique<ManualClock::Timer>(shared->clock); };
    p.NewSocket = [shared] { return std::make_unique<RecordingLineSocket>(shared); };
    p.LocalAddresses = [] { return std::vector<std::string>{"192.168.0.10"}; };
    p.TimeOfDay = [] { return std::string("21:07:45"); };
    return p;
}

} // namespace vantalo::test
