// The main window's frame: error hook, close confirmation, tray, menu.
#include "app/chat/chanlistform.h"
#include "app/chat/rich_edit_url.h"
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/docking/docking.h"
#include "app/lobby/gamedock.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "app/lobby/loginform.h"
#include "app/platform/tahoma.h"
#include "app/platform/tray.h"
#include "app/settings/aboutform.h"
#include "app/program/program.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vantalo {
namespace {

// Exercises the main window through its actions, handlers and simulated mouse input, then reads
// the results from the chat text, status bar, tray icon and dialogs. The fixture replaces the
// program's exits to the outside: EndProgram only counts in ended, and OpenUrl only collects
// addresses in opened. Questions to the user end up in prompts.asked, with answers taken from
// prompts.confirmAnswers. The window starts out unshown, so a test that depends on what showing
// does calls show() itself.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : program(prompts) {
        // The handlers capture this and are set in the constructor's body, when ended and opened
        // are already initialised although they are declared after program.
        program.forms().EndProgram = [this] { ++ended; };
        program.forms().OpenUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    TfrmMain& main() { return program.frmMain(); }
    QString log() { return main().ChatText(); }

    // Declared before program, whose constructor takes it; members are destroyed in reverse order,
    // so it also outlives program.
    TestPrompts prompts;
    TProgram program;
    int ended = 0;
    std::vector<std::string> opened;
};

TEST_F(MainFormTest, ExceptionInASlotBecomesAnErrorLine) {
    QPushButton button(QStringLiteral("Go"));
    // The exception leaves the slot while Qt is delivering the click. It has to be caught on the
    // way, or it would come out of mouseClick and fail the test.
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw std::runtime_error("Disk on fire"); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The line carries the exception's text and, in brackets, the class of the object that was
    // handling the event.
    EXPECT_TRUE(log().endsWith(QStringLiteral("Vantalo error: Disk on fire [QPushButton]")))
        << log().toStdString();
    EXPECT_TRUE(prompts.asked.isEmpty()); // no message box
}

TEST_F(MainFormTest, ToolWindowsAreDockedRightAndShowingAppliesTheColours) {
    // Without a stored layout: "Games" above "Users" in the right panel.
    ASSERT_NE(main().frmdkGmList(), nullptr);
    ASSERT_NE(main().frmdkNickList(), nullptr);
    const auto docked = main().DockPanel(1)->DockedForms();
    // An ASSERT, because the next two lines index the result. Position 0 is the upper window.
    ASSERT_EQ(docked.size(), 2u);
    EXPECT_EQ(docked[0], main().frmdkGmList());
    EXPECT_EQ(docked[1], main().frmdkNickList());

    // The input line's own look before any colour setting is applied.
    EXPECT_EQ(main().Memo1->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(main().Memo1->palette().color(QPalette::Text), QColor(Qt::yellow));
    EXPECT_EQ(main().Memo1->font(), TahomaFont(8));

    TfrmSettings& settings = *program.forms().frmSettings;
    // Both colours are chosen before show(), since showing is what must carry them to the four
    // widgets. The checks above had to come earlier for the same reason: they see the input line's
    // initial black and yellow.
    settings.colBackground->setSelected(clNavy);
    settings.colText2->setSelected(clYellow);
    main().show();
    const QColor navy(0, 0, 0x80), yellow(0xFF, 0xFF, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{main().rechat, main().Memo1,
                                                      main().frmdkGmList()->lvGames,
                                                      main().frmdkNickList()->lvNicks}) {
        EXPECT_EQ(w->palette().color(QPalette::Base), navy) << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Text), yellow) << w->objectName().toStdString();
    }
    // Lines take "Text 2" as their default colour.
    main().AddRichLine("plain");
    EXPECT_EQ(main().rechat->DefaultColor(), clYellow);
}

TEST_F(MainFormTest, AnsweringNoToQuitLeavesEverythingAsItWas) {
    main().show();
    // Queues a single "no" for the one question expected; ended staying at 0 shows that the
    // refusal stopped the exit before EndProgram.
    prompts.confirmAnswers = {false};
    main().Exit1->trigger();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Do you really want to quit?"));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(ended, 0);
}

TEST_F(MainFormTest, StatusBarStartsConnectingAndShowsHints) {
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Connecting..."));
    // The user list's hint is requested by calling the handler directly. The input line's hint
    // comes from a simulated mouse move, so the window is shown first.
    main().lbnicksMouseMove();
    EXPECT_EQ(main().StatusText(1),
              QStringLiteral("User list: Users on the current channel are listed here."));
    main().show();
    QTest::mouseMove(main().Memo1);
    EXPECT_EQ(main().StatusText(1),
              QStringLiteral("Message field: Enter your message and press 'Return' to send."));
}

TEST_F(MainFormTest, MenuShortcuts) {
    struct Case {
        QAction* action;
        QKeySequence keys;
    } cases[] = {
        {main().Savechatlog1, QKeySequence(QStringLiteral("Ctrl+S"))},
        {main().Channellist1, QKeySequence(QStringLiteral("Ctrl+Alt+C"))},
        {main().Settings1, QKeySequence(QStringLiteral("Ctrl+Alt+S"))},
        {main().Joinhost1, QKeySequence(QStringLiteral("Ctrl+Alt+H"))},
        {main().Host1, QKeySequence(QStringLiteral("Ctrl+H"))},
        {main().Help1, QKeySequence(QStringLiteral("F1"))},
        {main().About1, QKeySequence(QStringLiteral("F2"))},
    };
    // The action's text is printed because a failure in any row reports this same line.
    for (const Case& c : cases) EXPECT_EQ(c.action->shortcut(), c.keys) << c.action->text().toStdString();
    EXPECT_TRUE(main().Autologin1->isCheckable());
    EXPECT_TRUE(main().Exit1->shortcut().isEmpty());
}

TEST_F(MainFormTest, HelpOpensTheDocumentationPage) {
    main().Help1->trigger();
    ASSERT_EQ(opened.size(), 1u);
    // The expected address is built from the configured site, so changing ProductWebSite does not
    // break the test.
    EXPECT_EQ(opened[0], program.forms().sites.lobby.ProductWebSite + "/content/Documentation");
}

TEST_F(MainFormTest, WithoutATrayMinimisingIsAnOrdinaryMinimise) {
    // Replaces the check for a tray, so the outcome does not depend on the desktop the test runs
    // on.
    main().CoolTrayIcon1().TrayAvailable = [] { return false; };
    main().show();
    main().showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main().InTray());
    // Qt counts a minimised window as visible; only hiding it, as the tray case does, makes
    // isVisible() false.
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(main().CoolTrayIcon1().LastBalloon().isEmpty());
}

TEST_F(MainFormTest, MinimisingGoesToTheTrayAndAClickBringsItBack) {
    TTrayIcon& tray = main().CoolTrayIcon1();
    tray.TrayAvailable = [] { return true; };
    main().show();
    main().showMinimized();
    // Lets pending events from the minimise be handled before the state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main().InTray());
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(tray.Visible());
    EXPECT_EQ(tray.LastBalloon(), QStringLiteral("Vantalo has been minimized to the tray."));

    tray.StartBlink();
    // Starting from picture 0, 1100 ms covers the first step at about 1000 ms and ends well before
    // the second at about 2000 ms, so the index must be 1.
    QTest::qWait(1100); // the cycle moves once a second
    EXPECT_EQ(tray.PictureIndex(), 1);
    EXPECT_TRUE(tray.Blinking());

    // One click has to undo everything above: window back and not minimised, icon gone, blinking
    // stopped and the picture reset from 1 to 0.
    main().CoolTrayIcon1Click();
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(main().isMinimized());
    EXPECT_FALSE(tray.Visible());
    EXPECT_FALSE(tray.Blinking());
    EXPECT_EQ(tray.PictureIndex(), 0);
    EXPECT_TRUE(main().tmrGames.isActive()); // showing again runs FormShow
}

TEST_F(MainFormTest, AboutBoxShowsTheBuildsVersion) {
    TfrmAbout& about = *program.forms().frmAbout;
    about.show();
    // The expected text uses the build's own macros, so a new version number needs no change here.
    EXPECT_EQ(about.Label3->text(), QStringLiteral("Version %1 build %2")
                                        .arg(QStringLiteral(VANTALO_VERSION))
                                        .arg(VANTALO_BUILD_NUMBER));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Vantalo - About"));
}

TEST_F(MainFormTest, ChannelListJoinWithoutASelectionOnlyBeeps) {
    TfrmChanList& list = *program.forms().frmChanList;
    main().Channellist1->trigger();
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.PartBeforeJoin);
    // The row is added but not selected, so the list is not empty and the missing selection alone
    // must keep Button1Click from joining and closing the window.
    list.AddRow("#AnythingGoes", "12", "Welcome");
    list.Button1Click();
    EXPECT_TRUE(list.isVisible());
}

} // namespace
} // namespace vantalo
