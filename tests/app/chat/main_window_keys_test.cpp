// The main window with the keyboard alone, real key events on the real
// windows offscreen: F6 through the parts, find with Ctrl+F and F3, context
// menus with Shift+F10 and the Menu key, the menu bar's mnemonics and F10.
#include "app/chat/find_dialog.h"
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/chat/rich_edit_url.h"
#include "app/lobby/gamedock.h"
#include "app/program/program.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

// Sends key clicks to whichever widget has the focus in a shown, active main window, and checks
// where focus, selection and menus end up. Each test has its own TProgram, built in SetUp after
// two environment variables are pointed into a temporary directory, and destroyed in TearDown
// before they are unset. Key aims at the focused widget, so a test places the focus before it
// presses anything.
class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        program = std::make_unique<TProgram>(prompts);
        // An empty handler, so that a call to EndProgram has no effect on the test process.
        program->forms().EndProgram = [] {};
        main().show();
        // focusWidget() is null while no window of the application is active, so Key depends on
        // this activation having gone through.
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    void TearDown() override {
        // Destroyed here and not with the fixture, whose members outlive TearDown, so the
        // program's destructors still run with both variables set.
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }
    TfrmMain& main() { return program->frmMain(); }
    // The focus is looked up afresh for each press. A failed ASSERT returns from this helper only;
    // the calling test goes on.
    void Key(int key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }

    QTemporaryDir dir;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(MainWindowKeys, F6WalksTheInputLineTheLogAndTheListsBothWays) {
    QWidget* input = main().Memo1;
    QWidget* log = main().rechat;
    QWidget* users = main().frmdkNickList()->lvNicks;
    QWidget* games = main().frmdkGmList()->lvGames;
    input->setFocus();
    std::vector<QWidget*> seen;
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_F6);
        seen.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(seen, (std::vector<QWidget*>{log, users, games, input}));
    // The fourth F6 wrapped round to the input line, so going back from there must wrap the other
    // way, to the games first.
    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), games);
    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), users);
}

TEST_F(MainWindowKeys, CtrlFFindsF3GoesOnShiftF3GoesBackAndTheDialogStaysOffTheHit) {
    TRichEditURL* log = main().rechat;
    // i = 3, 13 and 23 give the three hits, so there is room for one step forward and one back.
    for (int i = 0; i < 30; ++i)
        main().AddRichLine(i % 10 == 3 ? "look here " + std::to_string(i) : "line " + std::to_string(i));
    log->setFocus();
    log->SetSelection(0, 0);
    Key(Qt::Key_F, Qt::ControlModifier);
    FindDialog* find = log->findChild<FindDialog*>();
    if (!find) find = main().findChild<FindDialog*>();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isVisible());
    find->findEdit()->setText(QStringLiteral("look here"));
    // Ctrl+F brought up the dialog. Key follows the focus, so the log must have it again or F3
    // would go elsewhere.
    log->activateWindow();
    log->setFocus();
    Key(Qt::Key_F3);
    const long first = log->SelectionStart();
    EXPECT_EQ(log->SelectedText(), "look here");
    Key(Qt::Key_F3);
    EXPECT_GT(log->SelectionStart(), first);
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(log->SelectionStart(), first);
    // The dialog is never over the line it found.
    const QRect hit = log->PositionRect(log->SelectionStart());
    // An empty rectangle could make the overlap check below pass without proving anything.
    ASSERT_FALSE(hit.isEmpty());
    // PositionRect is in viewport coordinates and frameGeometry in screen coordinates, hence
    // mapToGlobal. The strip spans the log's full width, so a dialog beside the hit on the same
    // row fails too.
    const QRect line(log->viewport()->mapToGlobal(QPoint(0, hit.top())),
                     QSize(log->viewport()->width(), hit.height()));
    EXPECT_FALSE(find->frameGeometry().intersects(line));
}

TEST_F(MainWindowKeys, ShiftF10AndTheMenuKeyOpenTheContextMenus) {
    TRichEditURL* log = main().rechat;
    main().AddRichLine("a line");
    log->setFocus();
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(log->LastMenu(), nullptr);
    EXPECT_TRUE(log->LastMenu()->isVisible());
    log->LastMenu()->close();

    QTreeView* games = main().frmdkGmList()->lvGames;
    games->setFocus();
    Key(Qt::Key_Menu);
    EXPECT_TRUE(main().frmdkGmList()->pmGamePop->isVisible());
    main().frmdkGmList()->pmGamePop->close();

    QTreeView* users = main().frmdkNickList()->lvNicks;
    users->setFocus();
    Key(Qt::Key_F10, Qt::ShiftModifier);
    QMenu* open = nullptr;
    for (QMenu* m : main().frmdkNickList()->findChildren<QMenu*>())
        if (m->isVisible()) open = m;
    EXPECT_NE(open, nullptr);
    if (open) open->close();
}

// Every item of the main menu and of the context menus has a mnemonic of
// its own within its menu; Alt with a menu's letter and F10 open the menus.
TEST_F(MainWindowKeys, EveryMenuItemHasAMnemonicAndAltAndF10OpenTheMenus) {
    // The letter after the first '&' counts, in lower case: "&Find" and "&font" would both give
    // 'f' and clash. The set is new for each call, so different menus may share a letter. A failed
    // ASSERT ends the check of that menu only.
    const auto check = [](const QString& where, const QList<QAction*>& actions) {
        QSet<QChar> used;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            ASSERT_TRUE(at >= 0 && at + 1 < text.size()) << where.toStdString() << ": " << text.toStdString();
            const QChar key = text.at(at + 1).toLower();
            EXPECT_FALSE(used.contains(key)) << where.toStdString() << ": " << text.toStdString();
            used.insert(key);
        }
    };
    QMenuBar* bar = main().MainMenu1();
    check("menu bar", bar->actions());
    for (QAction* top : bar->actions()) check(top->text(), top->menu()->actions());
    check("game list", main().frmdkGmList()->pmGamePop->actions());
    check("user list", main().frmdkNickList()->PopupMenu()->actions());
    QMenu* logMenu = main().rechat->CreateLogMenu(nullptr);
    check("chat log", logMenu->actions());
    delete logMenu;

    // Menus are taken by position: F10 must open the first and Alt+O the second, so reordering the
    // bar affects this part.
    QMenu* files = bar->actions().at(0)->menu();
    QMenu* options = bar->actions().at(1)->menu();
    main().Memo1->setFocus();
    Key(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return options->isVisible(); }));
    options->close();
    main().Memo1->setFocus();
    Key(Qt::Key_F10);
    EXPECT_TRUE(test::WaitUntil([&] { return files->isVisible(); }));
    files->close();
}

} // namespace
} // namespace vantalo
