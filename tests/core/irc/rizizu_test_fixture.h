#pragma once
// An engine wired to a recording socket, with every event logged.
#include "core/irc/rizizu.h"
#include "support/irc_event_log.h"
#include "support/recording_line_socket.h"

#include <gtest/gtest.h>

namespace vantalo::test {

class RizizuFixture : public ::testing::Test {
protected:
    // Paced: the send queue waits for the test to move shared->clock on.
    explicit RizizuFixture(bool paced = false) : irc(RecordingPlatform(shared, paced), 1) {
        irc.IrcOptions.MyNick = "me";
        log.Attach(irc);
    }

    // Connects and registers; the registration lines are taken from the record.
    void ConnectNow() {
        irc.Connect();
        ASSERT_NE(socket(), nullptr);
        socket()->RaiseConnected();
        socket()->TakeLines();
        log.Take();
    }
    void EnterMainPhase() {
        ConnectNow();
        irc.SetPhase(TRizizu::LinePhase::Main);
    }
    // Feeds one received line and returns the events it raised.
    std::vector<std::string> Feed(std::string_view line) {
        socket()->RaiseLine(line);
        return log.Take();
    }
    RecordingLineSocket* socket() { return shared->current; }
    std::vector<std::string> Sent() { return socket()->TakeLines(); }

    std::shared_ptr<RecordingLineSocket::Shared> shared =
        std::make_shared<RecordingLineSocket::Shared>();
    TRizizu irc;
    IrcEventLog log;
};

using Events = std::vector<std::string>;

} // namespace vantalo::test
