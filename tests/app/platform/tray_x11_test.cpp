// The tray icon on a real X11 desktop that has a tray (Xvfb with trayer,
// started by tests/support/with-x11-tray): real clicks, by xdotool, on the
// icon and on its balloon while the balloon shows. Elsewhere (offscreen, no
// tray) the test is skipped.
#include "app/chat/mainform.h"
#include "app/platform/tray.h"
#include "app/program/program.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::WaitUntil;

QWidget* TopLevel(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
            return w;
    return nullptr;
}
// The balloon and the icon's own window (embedded into the tray).
QWidget* Balloon() { return TopLevel("QBalloonTip"); }
QWidget* IconWindow() { return TopLevel("QSystemTrayIconSys"); }

// Where the X server has a window: without a window manager Qt does not
// learn where the tray put the icon, so ask the server.
QRect OnScreen(QWidget* w) {
    if (!w) return {};
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {"getwindowgeometry", "--shell", QString::number(w->winId())});
    if (!p.waitForFinished(5000)) return {};
    QMap<QString, int> v;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0) v[QString::fromLatin1(line.left(eq))] = line.mid(eq + 1).toInt();
    }
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}
QPoint IconCentre() { return OnScreen(IconWindow()).center(); }

// xdotool with its arguments; true when it ran.
bool Xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool ClickAt(const QPoint& p, int button) {
    return Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                    QString::number(button)});
}

TEST(TrayOnX11, RealClicksOnTheIconAndItsBalloonLeaveTheProgramRunning) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 desktop with a tray (tests/support/with-x11-tray)";
    if (!WaitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
        GTEST_SKIP() << "this desktop has no tray";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
    qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
    TestPrompts prompts;
    TProgram program(prompts);
    program.forms().EndProgram = [] {};
    program.Start();
    TfrmMain& main = program.frmMain();
    TTrayIcon& tray = main.CoolTrayIcon1();

    auto toTray = [&] {
        main.show();
        main.setWindowState(Qt::WindowNoState);
        test::Spin(200);
        main.CoolTrayIcon1MinimizeToTray();
        return WaitUntil([&] { return OnScreen(IconWindow()).isValid() && Balloon(); }, 5000);
    };
    auto restored = [&] { return WaitUntil([&] { return main.isVisible() && !main.InTray(); }, 5000); };

    // Right-click on the icon while its balloon shows (the balloon lies over
    // the icon, so it takes the click), then Escape for a menu if one came.
    ASSERT_TRUE(toTray());
    ASSERT_TRUE(ClickAt(IconCentre(), 3));
    test::Spin(500);
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    test::Spin(300);
    if (main.InTray()) ASSERT_TRUE(ClickAt(IconCentre(), 1));
    EXPECT_TRUE(restored());

    // A left click where the icon is, balloon showing; then two clicks in a row.
    ASSERT_TRUE(toTray());
    ASSERT_TRUE(ClickAt(IconCentre(), 1));
    EXPECT_TRUE(restored());
    ASSERT_TRUE(toTray());
    ASSERT_TRUE(ClickAt(IconCentre(), 3));
    ASSERT_TRUE(ClickAt(IconCentre(), 1));
    test::Spin(300);
    if (main.InTray()) ASSERT_TRUE(ClickAt(IconCentre(), 1));
    EXPECT_TRUE(restored());

    // With the balloon gone: the icon's own menu, and "Restore" in it.
    ASSERT_TRUE(toTray());
    Balloon()->close();
    test::Spin(200);
    ASSERT_TRUE(ClickAt(IconCentre(), 3));
    ASSERT_TRUE(WaitUntil([&] { return tray.Menu()->isVisible(); }, 3000));
    EXPECT_TRUE(main.InTray());
    ASSERT_TRUE(ClickAt(OnScreen(tray.Menu()).topLeft() +
                            tray.Menu()->actionGeometry(tray.Menu()->actions().at(0)).center(),
                        1));
    EXPECT_TRUE(restored());
    EXPECT_FALSE(main.ChatText().contains(QStringLiteral("Vantalo error")));
    qunsetenv("VANTALO_CONFIG_DIR");
    qunsetenv("VANTALO_WININI");
}

} // namespace
} // namespace vantalo
