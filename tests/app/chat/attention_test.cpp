// Asking for attention while the main window is not the active one: the
// desktop notifications go over a private session bus (a dbus-daemon of the
// test's own) to a notification service of the test's own that records what
// it is sent; the attention hint is read off the real X11 window (ctest runs
// that case under Xvfb; elsewhere it is skipped).
#include "app/platform/desktop_notifier.h"
#include "support/chat_fixture.h"
#include "support/session_bus.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <QVariantMap>
#include <qpa/qplatformwindow.h>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::WaitUntil;

struct Notice {
    QString app, icon, summary, body;
};

// The desktop's notification service as far as the program uses it.
class RecordingNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QList<Notice> received;

public slots:
    uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        received.append({app, icon, summary, body});
        return uint(received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup")}; }
};

// The bus and the service, once for the whole program: Qt keeps the first
// session bus it connects to.
class Desktop : public ::testing::Environment {
public:
    void SetUp() override {
        up = bus.start();
        if (!up) return;
        QDBusConnection service =
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("notifications"));
        notices = std::make_unique<RecordingNotifications>();
        up = service.isConnected() &&
             service.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                    notices.get(), QDBusConnection::ExportAllSlots) &&
             service.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // While the application still runs: the bus connections end with it.
    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("vantalo-notifications"));
        notices.reset();
    }
    test::SessionBus bus;
    std::unique_ptr<RecordingNotifications> notices;
    bool up = false;
};
Desktop* desktop = static_cast<Desktop*>(::testing::AddGlobalTestEnvironment(new Desktop));

// The chat's handlers around the real engine, as the other chat tests have
// them; a buddy on the list, and the service's record emptied.
class Attention : public test::ChatTest {
protected:
    Attention() {
        settings.lbBuddies->addItem(QStringLiteral("Cid"));
        if (desktop->notices) desktop->notices->received.clear();
    }

    // Waits for what the service got, then a little longer for strays.
    QList<Notice> Received(int count) {
        WaitUntil([&] { return desktop->notices->received.size() >= count; }, 5000);
        test::Spin(200);
        return desktop->notices->received;
    }
};

TEST_F(Attention, NotificationsNameTheSenderAndShowTheStartOfTheText) {
    ASSERT_TRUE(desktop->up) << desktop->bus.error().toStdString();
    ASSERT_TRUE(settings.cbNotifications->isChecked()) << "on by default";
    ASSERT_FALSE(main().isActiveWindow());
    const std::string said = "<3 & \"you\" 'there' > ";
    Feed(":Ann!a@h PRIVMSG Bob :" + said + std::string(150, 'x'));
    Feed(":Dan!d@h PRIVMSG #Chan :hello Bob");
    Feed(":Eve!e@h PRIVMSG #Chan :\x01" "ACTION pokes Bob\x01");
    Feed(":Cid!c@h JOIN :#Chan");
    Feed(":Fay!f@h PRIVMSG #Chan :no name in here");
    const QList<Notice> got = Received(4);
    ASSERT_EQ(got.size(), 4);
    // The body is the first 100 characters, escaped for the service's mark-up.
    EXPECT_EQ(got[0].summary, QStringLiteral("Private message from Ann"));
    EXPECT_EQ(got[0].body,
              QStringLiteral("&lt;3 &amp; \"you\" 'there' &gt; ") +
                  QString(100 - int(said.size()), QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(got[0].app, QStringLiteral("Vantalo"));
    EXPECT_EQ(got[0].icon, QStringLiteral("vantalo"));
    EXPECT_EQ(got[1].summary, QStringLiteral("Dan highlighted you"));
    EXPECT_EQ(got[1].body, QStringLiteral("hello Bob"));
    EXPECT_EQ(got[2].summary, QStringLiteral("Eve highlighted you"));
    EXPECT_EQ(got[2].body, QStringLiteral("Eve pokes Bob"));
    EXPECT_EQ(got[3].summary, QStringLiteral("Cid logged on."));
    EXPECT_EQ(got[3].body, QString());
    // The tray balloon keeps its own words.
    EXPECT_EQ(main().CoolTrayIcon1().LastBalloon(), QStringLiteral("Cid logged on."));
}

// What must not notify is followed by what must: the bus keeps the order,
// so the one notice received shows that the first sent none.
TEST_F(Attention, TheSettingTurnsNotificationsOffAndTheActiveWindowGetsNone) {
    ASSERT_TRUE(desktop->up) << desktop->bus.error().toStdString();
    settings.cbNotifications->setChecked(false);
    Feed(":Ann!a@h PRIVMSG Bob :not shown");
    EXPECT_EQ(main().CoolTrayIcon1().LastBalloon(),
              QStringLiteral("You received a private message."));
    settings.cbNotifications->setChecked(true);
    Feed(":Ann!a@h PRIVMSG Bob :shown");
    QList<Notice> got = Received(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].body, QStringLiteral("shown"));

    desktop->notices->received.clear();
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    Feed(":Ann!a@h PRIVMSG Bob :seen in the chat");
    main().hide();
    Feed(":Ann!a@h PRIVMSG Bob :now away");
    got = Received(1);
    ASSERT_EQ(got.size(), 1) << "the player was looking";
    EXPECT_EQ(got[0].body, QStringLiteral("now away"));
}

// The attention hint of the platform's window: set by a message while the
// window is behind another, dropped when the window is activated.
TEST_F(Attention, TheWindowAsksForAttentionUntilActivated) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "the attention hint needs a real window system (ctest: under Xvfb)";
    QWidget other;
    other.resize(200, 100);
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(main().isActiveWindow());
    QPlatformWindow* window = main().windowHandle()->handle();
    ASSERT_FALSE(window->isAlertState());

    Feed(":Ann!a@h PRIVMSG Bob :psst");
    EXPECT_TRUE(window->isAlertState());
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    EXPECT_TRUE(WaitUntil([&] { return !window->isAlertState(); }, 5000));

    Feed(":Ann!a@h PRIVMSG Bob :in view");
    EXPECT_FALSE(window->isAlertState()) << "no hint for the window in use";
}

} // namespace
} // namespace vantalo

#include "attention_test.moc"
