/*
 * Fills an IrcPlatform with factories and clock functions built on Qt, so its user gets sockets,
 * listeners and timers without naming Qt types. Each factory call makes a new object that the
 * caller owns through a unique_ptr.
 */
#include "app/platform/qt_irc_platform.h"

#include "app/platform/qt_line_listener.h"
#include "app/platform/qt_line_socket.h"
#include "app/platform/qt_line_timer.h"
#include "app/platform/wire.h"

#include <QLocale>
#include <QNetworkInterface>
#include <QTime>

namespace vantalo {

std::vector<std::string> LocalIpAddresses() {
    std::vector<std::string> outside, loopback;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
        (a.isLoopback() ? loopback : outside).push_back(a.toString().toStdString());
    }
    outside.insert(outside.end(), loopback.begin(), loopback.end());
    return outside;
}

IrcPlatform QtIrcPlatform() {
    IrcPlatform p;
    p.NewSocket = [] { return std::make_unique<QtLineSocket>(); };
    p.NewListener = [] { return std::make_unique<QtLineListener>(); };
    p.LocalAddresses = [] { return LocalIpAddresses(); };
    p.TimeOfDay = [] {
        // The long time format without the zone Qt adds to it.
        QString format = QLocale::system().timeFormat(QLocale::LongFormat);
        // Dropping "t" from "HH:mm:ss t" leaves a trailing blank, which trimmed() removes below.
        format.remove(QLatin1Char('t'));
        return toWire(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
    };
    p.Now = [] { return SteadyMilliseconds(); };
    p.NewTimer = [] { return std::make_unique<QtLineTimer>(); };
    return p;
}

} // namespace vantalo
