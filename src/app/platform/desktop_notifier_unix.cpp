#include "app/platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

namespace vantalo {

void DesktopNotify(const QString& summary, const QString& body) {
    // A connection of its own, made at the first notification (later ones
    // get the same): the session bus as it is then, whatever Qt's platform
    // code found at start.
    const QString name = QStringLiteral("vantalo-notifications");
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (!bus.isConnected()) {
        // Qt keeps a failed connection under its name: let it go, so the
        // next notification tries the bus again.
        QDBusConnection::disconnectFromBus(name);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The summary is plain text to every service; only the body is read
    // as mark-up, and NotificationBody escapes it.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vantalo"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    call << QStringLiteral("Vantalo") << uint(0) << QStringLiteral("vantalo")
         << summary << NotificationBody(body) << QStringList() << hints << int(-1);
    // Not waited for: an IRC event must not stop for the desktop, and a
    // desktop without the service simply shows nothing.
    bus.asyncCall(call);
}

} // namespace vantalo
