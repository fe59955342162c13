#pragma once
// A bare IRC client on a socket, for what the engine never sends (floods,
// smuggled line breaks): it logs on under a nick and gathers everything the
// server writes to it.
#include "support/ngircd_server.h"
#include "support/wait_until.h"

#include <QByteArray>
#include <QTcpSocket>

namespace vantalo::test {

class RawIrcClient {
public:
    // Connects and waits for the end of the welcome.
    bool LogOn(const NgircdServer& server, const QByteArray& nick) {
        socket_.connectToHost(server.host(), server.port());
        if (!socket_.waitForConnected(3000)) return false;
        socket_.write("NICK " + nick + "\r\nUSER m 0 * :m\r\n");
        return WaitFor(" 376 ");
    }
    void Write(const QByteArray& bytes) { socket_.write(bytes); }
    // Waits until the text has come.
    bool WaitFor(const QByteArray& text) {
        return WaitUntil([&] { return Received().contains(text); });
    }
    // Everything received so far.
    const QByteArray& Received() {
        socket_.waitForReadyRead(20);
        received_ += socket_.readAll();
        return received_;
    }

private:
    QTcpSocket socket_;
    QByteArray received_;
};

} // namespace vantalo::test
