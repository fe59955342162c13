// Windows the program restores land wholly on the screens there are now:
// the main window with a size saved on a bigger screen, floating tool windows
// and tab groups saved on a screen that is gone, the away log. The program's
// real windows, offscreen; ctest also runs this on the desktops of
// tests/support/screens (laptop, netbook, 2x, two screens) and on Wayland.
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/chat/nickdock.h"
#include "app/lobby/gamedock.h"
#include "app/platform/screen_fit.h"
#include "app/program/program.h"
#include "core/docking/layout_text.h"
#include "core/settings/registry_data.h"
#include "support/dock_layouts.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

// Every pixel of `frame` on some screen's available area (a window may
// stand across two screens side by side). On Wayland, where the compositor
// places windows, a screen it fits on.
bool OnTheScreens(const QRect& frame) {
    if (WindowPositionsFixedByDesktop()) {
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().width() >= frame.width() &&
                screen->availableGeometry().height() >= frame.height())
                return true;
        return false;
    }
    QRegion screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens += screen->availableGeometry();
    return QRegion(frame).subtracted(screens).isEmpty();
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class RestoredWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
    }
    void TearDown() override {
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    void StoreLayout(const std::string& dockData) {
        SettingsStore store(dir.filePath("Vantalo.reg").toStdString());
        ASSERT_TRUE(store.Open().empty());
        SetRegistryData(store, kSettingsKey, RegData(dockData), RegDataKind::Text, "dockData");
    }

    // The program as at start-up (the layout restored), its main window
    // shown as the log-on shows it.
    void Start(std::function<void(TfrmMain&)> beforeShow = {}) {
        program.reset();
        program = std::make_unique<TProgram>(prompts);
        program->forms().EndProgram = [] {};
        if (beforeShow) beforeShow(main());
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        test::Spin(30);
    }

    TfrmMain& main() { return program->frmMain(); }

    QTemporaryDir dir;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(RestoredWindowsTest, TheMainWindowComesOutWhollyOnTheScreen) {
    const struct {
        const char* what;
        QRect saved; // as stored: left, top, width, height
    } cases[] = {
        {"saved on a bigger screen", QRect(-217, -179, 1800, 1100)},
        {"saved at scale 1, now at scale 2", QRect(-520, -312, 2560, 1560)},
        {"saved on a screen on the left that is gone", QRect(-1900, 40, 900, 600)},
        {"the design size", QRect(10, 10, 702, 469)},
        {"a small window", QRect(0, 0, 500, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start([&](TfrmMain& m) {
            m.SetStoredGeometry(c.saved.height(), c.saved.top(), c.saved.left(), c.saved.width());
        });
        const QRect frame = main().frameGeometry();
        EXPECT_TRUE(OnTheScreens(frame)) << Describe(frame);
        // The menu and so the title bar above it are within reach.
        const QPoint menu = main().MainMenu1()->mapToGlobal(QPoint(0, 0));
        if (!WindowPositionsFixedByDesktop())
            EXPECT_TRUE(OnTheScreens(QRect(menu, QSize(1, 1)))) << menu.x() << "," << menu.y();
        const QRect screen = main().screen()->availableGeometry();
        const QSize frameAround = frame.size() - main().size();
        if (c.saved.width() + frameAround.width() <= screen.width() &&
            c.saved.height() + frameAround.height() <= screen.height())
            EXPECT_EQ(main().size(), c.saved.size()) << "a size that fits is kept";
    }
}

TEST_F(RestoredWindowsTest, FloatingToolWindowsAndTabGroupsLandOnAScreenOwnedByTheMainWindow) {
    DockLayout offScreen;
    offScreen.FloatingDockForms = {
        {"frmdkNickList", WriteToolWindowLayout({4000, 3000, 300, 2000, true, true})},
        {"frmdkGmList", WriteToolWindowLayout({-3000, 100, 250, 200, true, true})},
    };
    const struct {
        const char* what;
        std::string layout;
    } layouts[] = {
        {"two floating tool windows", WriteDockLayout(offScreen)},
        {"a floating tab group", test::FloatingTabbedHost("Users", "PageControlHost",
                                                          {-2500, -900, 3000, 400})},
    };
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.what);
        StoreLayout(c.layout);
        Start();
        for (QWidget* form : std::initializer_list<QWidget*>{main().frmdkNickList(), main().frmdkGmList()}) {
            SCOPED_TRACE(form->objectName().toStdString());
            QWidget* window = form->window();
            ASSERT_NE(window, &main()) << "restored floating";
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(OnTheScreens(window->frameGeometry())) << Describe(window->frameGeometry());
            // Shown before the main window had a window of its own, it must
            // still stay above it.
            ASSERT_NE(window->windowHandle(), nullptr);
            EXPECT_EQ(window->windowHandle()->transientParent(), main().windowHandle());
        }
    }
}

TEST_F(RestoredWindowsTest, TheAwayLogOpensOnTheScreen) {
    Start();
    TfrmMessages* log = program->forms().frmMessages;
    ASSERT_NE(log, nullptr);
    log->ShowLog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(log));
    EXPECT_TRUE(OnTheScreens(log->frameGeometry())) << Describe(log->frameGeometry());
    EXPECT_EQ(log->size(), QSize(425, 215));
    log->close();
}

} // namespace
} // namespace vantalo
