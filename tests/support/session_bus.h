#pragma once
// A private D-Bus session bus for tests: dbus-daemon on a socket in a
// temporary folder, made this process's session bus through
// DBUS_SESSION_BUS_ADDRESS. Start it before anything in the process uses
// the session bus: Qt connects to it once. Stopped (by its process id) when
// the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vantalo::test {

class SessionBus {
public:
    SessionBus() = default;
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // False, with error() telling why, when the daemon does not come up.
    bool start(int timeoutMs = 10000);
    QString error() const { return error_; }
    QString address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString address_;
    QString error_;
};

} // namespace vantalo::test
