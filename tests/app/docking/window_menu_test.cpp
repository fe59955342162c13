// The "Window" menu on a bare main window with two stand-in tool windows:
// showing and hiding, docking back (the way to dock where dragging cannot),
// resetting the layout, and the layout saved after each still loading.
// ctest runs it offscreen and on Wayland (headless weston).
#include "app/docking/docking.h"
#include "app/docking/window_menu.h"
#include "app/platform/screen_fit.h"
#include "core/docking/layout_text.h"
#include "support/dock_layouts.h"
#include "support/docked_main_window.h"
#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vantalo;

namespace {

// Drives the Window menu through its actions and checks what happens to the tool windows. Each
// test starts from the default layout in a shown main window, and Choose stands for a user's
// click: it announces that the menu opens, which brings the entries up to date, and then triggers
// one. ExpectSavedLayoutLoads is called after a change to prove that the new arrangement can still
// be saved and loaded. The mnemonic test at the end needs no window and calls WithMnemonic
// directly.
class WindowMenuTest : public test::DockedMainWindowTest {
  protected:
    void SetUp() override {
        Build();
        // The menu is given the handler by reference, so Build must have created it first.
        menu = new TWindowMenu(new QMenu(&main), *handler);
        main.show();
        Restore(std::nullopt);
    }

    // As the user does it: the menu opens (its entries follow the windows),
    // then the entry is chosen.
    void Choose(QAction* action) {
        // A failed ASSERT leaves only this helper: the calling test runs on with the failure
        // recorded, but the null action is not used.
        ASSERT_NE(action, nullptr);
        // The signal is emitted by hand, so no popup opens. It must come before the isEnabled
        // check, which would otherwise see the state from the last opening.
        emit menu->Menu()->aboutToShow();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        // trigger does nothing on a disabled action, which is why the state is asserted first; a
        // skipped click would show up only as a puzzling failure later.
        action->trigger();
        Settle();
    }

    // A layout saved now comes back the same after another arrangement.
    void ExpectSavedLayoutLoads() {
        const std::string text = handler->SaveLayout();
        // Visibility and dock area are noted before the layout is disturbed. Sizes and floating
        // positions are not compared here.
        const bool gamesShown = games->isVisible(), usersShown = users->isVisible();
        const Qt::DockWidgetArea gamesArea = main.dockWidgetArea(games);
        const Qt::DockWidgetArea usersArea = main.dockWidgetArea(users);
        handler->ResetLayout();
        users->FloatAt(QRect(100, 100, 150, 150));
        Settle();
        Restore(text);
        // The list is not cleared in this helper, so an error from an earlier step of the test
        // fails here too.
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(games->isVisible(), gamesShown);
        EXPECT_EQ(users->isVisible(), usersShown);
        EXPECT_EQ(main.dockWidgetArea(games), gamesArea);
        EXPECT_EQ(main.dockWidgetArea(users), usersArea);
    }

    TWindowMenu* menu = nullptr;
};

TEST_F(WindowMenuTest, EntriesForEveryToolWindowWithMnemonicsOfTheirOwn) {
    QStringList texts;
    for (QAction* a : menu->Menu()->actions())
        if (!a->isSeparator()) texts << a->text();
    // No letter may serve twice. Games takes g, Users takes u and "Dock Games back" takes d; for
    // "Dock Users back" both d and u are gone, so it falls to the b of its last word.
    EXPECT_EQ(texts, QStringList({"&Games", "&Users", "&Dock Games back", "Dock Users &back",
                                  "&Reset layout"}));
    // Both docked at the start: shown, nothing to dock back.
    emit menu->Menu()->aboutToShow();
    for (TDockableForm* form : {games, users}) {
        EXPECT_TRUE(menu->ShowAction(form)->isChecked());
        EXPECT_FALSE(menu->DockBackAction(form)->isEnabled());
    }
}

TEST_F(WindowMenuTest, HidingAndShowingThroughTheMenu) {
    // The same action hides a shown window and shows a hidden one, so choosing it twice returns to
    // the start.
    Choose(menu->ShowAction(users));
    EXPECT_TRUE(users->isHidden());
    EXPECT_TRUE(games->isVisible());
    emit menu->Menu()->aboutToShow();
    EXPECT_FALSE(menu->ShowAction(users)->isChecked());
    EXPECT_TRUE(menu->ShowAction(games)->isChecked());

    Choose(menu->ShowAction(users));
    EXPECT_TRUE(users->isVisible());
    EXPECT_TRUE(DockedIn(users, Qt::RightDockWidgetArea));
    EXPECT_TRUE(menu->ShowAction(users)->isChecked());

    // A hidden floating window comes back where it floated.
    games->FloatAt(QRect(200, 150, 180, 120));
    Choose(menu->ShowAction(games));
    EXPECT_TRUE(games->isHidden());
    Choose(menu->ShowAction(games));
    EXPECT_TRUE(games->isVisible());
    EXPECT_TRUE(games->isFloating());
    EXPECT_EQ(games->size(), QSize(180, 120));
    // Where the desktop places windows itself, as on Wayland, a program cannot set their position,
    // so only the size is checked there.
    if (!WindowPositionsFixedByDesktop())
        EXPECT_EQ(games->geometry().topLeft(), QPoint(200, 150));
    ExpectSavedLayoutLoads();
}

TEST_F(WindowMenuTest, AFloatedToolWindowDocksBackIntoItsLastPanel) {
    users->DockInto(Qt::LeftDockWidgetArea);
    Settle();
    users->setFloating(true);
    Settle();
    ASSERT_TRUE(users->isWindow());
    EXPECT_EQ(panels[2]->Thickness(), 0) << "the left panel collapsed";
    emit menu->Menu()->aboutToShow();
    // Games never left its panel, so it has nothing to dock back to even while Users floats.
    EXPECT_FALSE(menu->DockBackAction(games)->isEnabled());

    Choose(menu->DockBackAction(users));
    // Left and not the default right: the window returns to the panel it was last docked in.
    EXPECT_TRUE(DockedIn(users, Qt::LeftDockWidgetArea));
    EXPECT_TRUE(users->isVisible());
    // The panel had collapsed to 0, so docking back must open it to a usable size. Only the lower
    // bound is fixed here.
    EXPECT_GE(panels[2]->Thickness(), TDockHandler::MinimumSize);
    EXPECT_FALSE(menu->DockBackAction(users)->isEnabled());
    ExpectSavedLayoutLoads();
}

TEST_F(WindowMenuTest, AToolWindowOfAFloatingTabGroupDocksBackAlone) {
    Restore(test::FloatingTabbedHost("Users", "PageControlHost"));
    // A member of a floating group is a child of the group's window, so isWindow is false just as
    // for a docked form. The parent has to be compared as well to tell the two apart.
    ASSERT_FALSE(games->isWindow());
    ASSERT_NE(games->parentWidget(), &main) << "in the group's window";

    Choose(menu->DockBackAction(games));
    // Restored floating, it was never docked: the default panel takes it.
    EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
    EXPECT_TRUE(games->isVisible());
    EXPECT_TRUE(users->isVisible());
    // Docking one member must not pull the other along; PanelOf gives null for a form that is in
    // no panel.
    EXPECT_EQ(handler->PanelOf(users), nullptr) << "Users still floats";

    Choose(menu->DockBackAction(users));
    EXPECT_TRUE(DockedIn(users, Qt::RightDockWidgetArea));
    ExpectSavedLayoutLoads();
}

TEST_F(WindowMenuTest, ResetAfterAChangedLayoutGivesTheDefault) {
    // Changes everything that the reset has to undo: Games gets another area and size and is then
    // hidden, and Users floats.
    games->DockInto(Qt::BottomDockWidgetArea);
    main.resizeDocks({games}, {170}, Qt::Vertical);
    users->FloatAt(QRect(300, 200, 150, 150));
    Settle();
    main.resizeDocks({games}, {120}, Qt::Vertical);
    Settle();
    // Games is shown at this point, so choosing its entry hides it.
    Choose(menu->ShowAction(games));
    ASSERT_TRUE(games->isHidden());

    Choose(menu->ResetAction());
    EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
    EXPECT_TRUE(DockedIn(users, Qt::RightDockWidgetArea));
    EXPECT_TRUE(games->isVisible());
    EXPECT_TRUE(users->isVisible());
    EXPECT_LT(games->y(), users->y()) << "Games first";
    EXPECT_EQ(panels[0]->Thickness(), TDockPanel::InitialSize);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(panels[i]->Thickness(), 0) << i;
    EXPECT_TRUE(menu->ShowAction(games)->isChecked());
    ExpectSavedLayoutLoads();

    // From a floating tab group too.
    Restore(test::FloatingTabbedHost("Games", "PageControlHost"));
    // Makes sure that the group really floats before the reset; otherwise the checks after it
    // would hold without any work being done.
    ASSERT_EQ(handler->PanelOf(games), nullptr);
    Choose(menu->ResetAction());
    EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
    EXPECT_TRUE(DockedIn(users, Qt::RightDockWidgetArea));
    EXPECT_TRUE(games->isVisible() && users->isVisible());
    EXPECT_TRUE(errors.empty());
}

TEST(WindowMenuMnemonic, TakesAFreeLetterWordStartsFirst) {
    // Each row gives the letters already taken, the text, the expected label and the letters taken
    // afterwards. In the row with nearly the whole alphabet, each letter of the text is taken, so
    // no mnemonic is set and the list stays as it was.
    const struct {
        QString used, text, expected, usedAfter;
    } cases[] = {
        {"", "Games", "&Games", "g"},
        {"g", "Dock Games back", "&Dock Games back", "gd"},
        {"dgu", "Dock Users back", "Dock Users &back", "dgub"},
        {"dsb", "Dock Users back", "Dock &Users back", "dsbu"},
        {"abcdeghiklmnorstuy", "Dock Games back", "Dock Games back", "abcdeghiklmnorstuy"},
        {"", "R&D", "&R&&D", "r"},
        {"r", "R&D", "R&&&D", "rd"},
    };
    // Starts of words are tried in order and without regard to case. With "r" taken, "R&D" cannot
    // use R and takes D; its own ampersand is doubled so that Qt shows it, which gives "R&&"
    // followed by "&D".
    for (const auto& c : cases) {
        // WithMnemonic adds the chosen letter to its second argument, so it gets a copy and the
        // constant table stays unchanged.
        QString used = c.used;
        EXPECT_EQ(WithMnemonic(c.text, used), c.expected) << c.text.toStdString();
        EXPECT_EQ(used, c.usedAfter) << c.text.toStdString();
    }
}

} // namespace
