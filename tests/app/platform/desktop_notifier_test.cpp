// A desktop notification while no session bus runs is lost quietly; once a
// bus and a notification service come up, the next notification reaches
// them: the failed first connection is not kept. ctest runs this with
// DBUS_SESSION_BUS_ADDRESS naming a socket where nothing listens yet
// (desktop_notifier_late_bus); the test starts a dbus-daemon of its own
// there and stops it by its process id.
#include "app/platform/desktop_notifier.h"
#include "support/qt_print.h"
#include "support/wait_until.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace vantalo {
namespace {

class RecordingNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList&, const QVariantMap&, int) {
        summaries.append(summary);
        return uint(summaries.size());
    }
};

TEST(DesktopNotifier, ABusThatComesUpLaterIsUsedByTheNextNotification) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString prefix = QStringLiteral("unix:path=");
    if (!address.startsWith(prefix) || !qEnvironmentVariableIsSet("VANTALO_LATE_BUS"))
        GTEST_SKIP() << "run by ctest with a bus address of its own (desktop_notifier_late_bus)";
    QFile::remove(address.mid(prefix.size()));

    DesktopNotify(QStringLiteral("first"), QStringLiteral("nobody hears this"));

    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                  QStringLiteral("--address=") + address});
    ASSERT_TRUE(daemon.waitForStarted(10000)) << daemon.errorString().toStdString();
    while (!daemon.canReadLine()) ASSERT_TRUE(daemon.waitForReadyRead(10000));
    RecordingNotifications service;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("service"));
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    DesktopNotify(QStringLiteral("second"), QStringLiteral("heard"));
    EXPECT_TRUE(test::WaitUntil([&] { return !service.summaries.isEmpty(); }, 5000));
    EXPECT_EQ(service.summaries, QStringList{QStringLiteral("second")});

    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("vantalo-notifications"));
    ::kill(static_cast<pid_t>(daemon.processId()), SIGTERM);
    daemon.waitForFinished(5000);
}

} // namespace
} // namespace vantalo

#include "desktop_notifier_test.moc"
