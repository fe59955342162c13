/*
 * Launches dbus-daemon, takes the first line of its standard output as the bus address and exports
 * that to this process. The destructor asks the daemon to end and kills it if it lingers.
 */
#include "support/session_bus.h"

#include <csignal>

namespace vantalo::test {

bool SessionBus::start(int timeoutMs) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // Kept apart so that a warning on standard error is not read as the address.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // With --nofork the process started here stays the daemon itself, so its process id is the one
    // the destructor signals.
    process_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                    QStringLiteral("--address=unix:path=") + dir_.filePath(QStringLiteral("bus"))});
    if (!process_.waitForStarted(timeoutMs)) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + process_.errorString();
        return false;
    }
    // The daemon prints its address once it listens.
    while (!process_.canReadLine()) {
        // The timeout counts anew for each wait.
        if (!process_.waitForReadyRead(timeoutMs)) {
            error_ = QStringLiteral("dbus-daemon gave no address: ") +
                     QString::fromLocal8Bit(process_.readAllStandardError());
            return false;
        }
    }
    address_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toLocal8Bit());
    return true;
}

SessionBus::~SessionBus() {
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
}

} // namespace vantalo::test
