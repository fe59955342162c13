// The real end of the program: each way out runs the program's own event
// loop and must see it return, whatever the tool windows do and whether
// the settings can be saved.
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/loginform.h"
#include "app/platform/tray.h"
#include "app/program/program.h"
#include "core/docking/layout_text.h"
#include "core/settings/registry_data.h"
#include "support/dock_layouts.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantalo {
namespace {

class ProgramEndTest : public ::testing::Test {
protected:
    ProgramEndTest() {
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
    }
    ~ProgramEndTest() override {
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    QString settingsFile() const { return dir.filePath("Vantalo.reg"); }

    void StoreLayout(const std::string& dockData) {
        SettingsStore store(settingsFile().toStdString());
        ASSERT_TRUE(store.Open().empty());
        SetRegistryData(store, kSettingsKey, RegData(dockData), RegDataKind::Text, "dockData");
    }

    // Starts the program as main() does, with its own EndProgram.
    void Start() {
        program = std::make_unique<TProgram>(prompts);
        program->forms().OpenUrl = [](const std::string&) {};
        program->Start();
    }

    // Runs the program's event loop with `steps` queued, as the user would
    // act once it runs. A program that does not end would hang the test:
    // a guard ends the loop with another code.
    int RunUntilEnd(std::function<void()> steps) {
        QTimer::singleShot(0, std::move(steps));
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(30000);
        return QApplication::exec();
    }

    TfrmMain& main() { return program->frmMain(); }
    TfrmLogin& login() { return program->frmLogin(); }
    std::vector<QDockWidget*> toolWindows() {
        return {main().frmdkGmList(), main().frmdkNickList()};
    }
    int ErrorLines() { return main().ChatText().count(QStringLiteral("Vantalo error: ")); }

    QTemporaryDir dir;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

std::string FloatingForms(bool games, bool users) {
    DockLayout layout;
    if (games)
        layout.FloatingDockForms.push_back(
            {"frmdkGmList", WriteToolWindowLayout({40, 40, 200, 150, true, true})});
    if (users)
        layout.FloatingDockForms.push_back(
            {"frmdkNickList", WriteToolWindowLayout({300, 40, 150, 200, true, true})});
    return WriteDockLayout(layout);
}


// Floating tool windows used to refuse the close that quitting asks of every
// window, so neither "Yes" nor cancelling the log-on ended the program. They
// also showed before the log-on.
TEST_F(ProgramEndTest, EveryLayoutEndsAndFloatingWindowsWaitForTheMainWindow) {
    const struct {
        const char* what;
        std::string layout;
        int floating; // tool windows in a window of their own once shown
    } layouts[] = {
        {"Games floating", FloatingForms(true, false), 1},
        {"Users floating", FloatingForms(false, true), 1},
        {"both floating", FloatingForms(true, true), 2},
        {"floating tabbed host", test::FloatingTabbedHost("Users", "PageControlHost_1"), 2},
    };
    enum class Way { Yes, CancelAfterRejectedNick };
    for (const auto& c : layouts) {
        for (Way way : {Way::Yes, Way::CancelAfterRejectedNick}) {
            SCOPED_TRACE(std::string(c.what) + (way == Way::Yes ? ", Yes" : ", Cancel"));
            StoreLayout(c.layout);
            Start();
            for (QDockWidget* w : toolWindows()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

            int floatingShown = -1;
            const int code = RunUntilEnd([&] {
                main().show();
                // They follow the main window once it is on the screen.
                QApplication::processEvents();
                floatingShown = 0;
                for (QDockWidget* w : toolWindows())
                    if (w->isVisible() && w->window() != &main()) ++floatingShown;
                if (way == Way::Yes) {
                    main().close();
                } else {
                    // A rejected nick hides the chat and shows the log-on
                    // dialog again; the user gives up there.
                    main().hide();
                    login().show();
                    login().Button2Click();
                }
            });
            EXPECT_EQ(code, 0);
            EXPECT_EQ(floatingShown, c.floating);
            EXPECT_EQ(ErrorLines(), 0) << main().ChatText().toStdString();
            program.reset();
        }
    }
}

// A settings file that cannot be written (here: a folder took its place
// while the program ran) is reported once, and "Yes" still ends.
TEST_F(ProgramEndTest, AnUnwritableSettingsFileIsReportedOnceAndYesStillEnds) {
    Start();
    const int code = RunUntilEnd([&] {
        main().show();
        ASSERT_TRUE(QDir(dir.path()).mkdir("Vantalo.reg"));
        main().close();
    });
    EXPECT_EQ(code, 0);
    const QString chat = main().ChatText();
    EXPECT_EQ(ErrorLines(), 1) << chat.toStdString();
    EXPECT_TRUE(chat.contains(QStringLiteral("the settings were not saved. [TfrmMain]")))
        << chat.toStdString();
}

TEST_F(ProgramEndTest, TheTrayMenuRestoresAndQuits) {
    Start();
    TTrayIcon& tray = main().CoolTrayIcon1();
    tray.TrayAvailable = [] { return true; };
    QStringList items;
    for (QAction* a : tray.Menu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Restore", "Quit"}));

    bool restored = false;
    const int code = RunUntilEnd([&] {
        main().show();
        main().CoolTrayIcon1MinimizeToTray();
        tray.Menu()->actions().at(0)->trigger();
        // The menu's choice is carried out once its signal has returned.
        QTimer::singleShot(50, [&] {
            restored = main().isVisible() && !main().InTray() && !tray.Visible();
            main().CoolTrayIcon1MinimizeToTray();
            tray.Menu()->actions().at(1)->trigger();
        });
    });
    EXPECT_TRUE(restored);
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(prompts.asked.isEmpty());
    EXPECT_EQ(prompts.asked.back().text, QStringLiteral("Do you really want to quit?"));
}

// Every click on the icon or its balloon, in the order a desktop reports
// them, in every state: the icon (and the balloon's widget) is never hidden
// while its own signal is still being delivered, and the program goes on.
TEST_F(ProgramEndTest, TrayClicksInAnyOrderNeverHideTheIconInsideItsOwnSignal) {
    Start();
    TTrayIcon& tray = main().CoolTrayIcon1();
    tray.TrayAvailable = [] { return true; };
    QSystemTrayIcon& icon = tray.Icon();
    // Receivers after the program's own: the icon must still be up for them.
    int hiddenInsideSignal = 0;
    auto look = [&] {
        if (!tray.Visible()) ++hiddenInsideSignal;
    };
    QObject::connect(&icon, &QSystemTrayIcon::activated, [&](auto) { look(); });
    QObject::connect(&icon, &QSystemTrayIcon::messageClicked, [&] { look(); });
    using R = QSystemTrayIcon::ActivationReason;
    const std::vector<std::function<void()>> clicks = {
        [&] { emit icon.activated(R::Context); },     // right-click while the balloon shows
        [&] { emit icon.messageClicked(); },          // the balloon itself
        [&] { emit icon.activated(R::Trigger); },     // left-click
        [&] { emit icon.activated(R::DoubleClick); }, // the second click of a double click
        [&] { emit icon.activated(R::MiddleClick); },
    };
    int restoredTimes = 0;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        main().show();
        main().CoolTrayIcon1MinimizeToTray(); // the icon up, its balloon showing
        ASSERT_TRUE(tray.Visible());
        hiddenInsideSignal = 0;
        clicks[i]();
        if (i + 1 < clicks.size()) clicks[i + 1](); // and the next right after it
        EXPECT_EQ(hiddenInsideSignal, 0);
        test::Spin(50);
        if (main().isVisible() && !main().InTray()) ++restoredTimes;
    }
    EXPECT_EQ(restoredTimes, int(clicks.size()));
    EXPECT_EQ(ErrorLines(), 0) << main().ChatText().toStdString();
}

} // namespace
} // namespace vantalo
