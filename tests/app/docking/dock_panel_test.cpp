// Edge panels and tabbed hosts as the user sees them: thickness rules,
// host names, captions and dissolving.
#include "app/docking/docking.h"
#include "core/docking/layout_text.h"
#include "core/text/name_value.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vantalo;

namespace {

// Each test gets a fresh main window with its four panels and two forms, neither of which is
// docked by the setup. Tests place the forms themselves and call Settle() before they measure
// anything.
class DockPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.setCentralWidget(new QTextEdit);
        // Wide enough for a 200 pixel edge panel to open beside the central editor.
        main.resize(760, 560);
        panels = CreateDockPanels(&main);
        games = MakeForm("Games", "frmdkGmList");
        users = MakeForm("Users", "frmdkNickList");
        handler = GetDockHandler(&main);
        main.show();
        Settle();
    }

    TDockableForm* MakeForm(const char* caption, const char* name) {
        auto* form = new TDockableForm(caption, name, &main);
        form->setWidget(new QLabel(caption));
        return form;
    }

    // Layout work can post further events, so one pass over the queue may not finish it. Three
    // rounds with a short wait between them let sizes and tab states come to rest.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }

    // Index 2 follows the order right, top, left, bottom, which the first test pins.
    TDockPanel* Left() const { return panels[2]; }

    QMainWindow main;
    std::array<TDockPanel*, 4> panels{};
    TDockableForm* games = nullptr;
    TDockableForm* users = nullptr;
    TDockHandler* handler = nullptr;
};

TEST_F(DockPanelTest, PanelsAreTheFourEdgesWithTabsOnTop) {
    const char* names[] = {"DockPanel1", "DockPanel2", "DockPanel3", "DockPanel4"};
    // Same order as the names above: entry i of both arrays describes panels[i].
    Qt::DockWidgetArea areas[] = {Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                  Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panels[i]->objectName(), names[i]);
        EXPECT_EQ(panels[i]->Area(), areas[i]);
        EXPECT_EQ(panels[i]->RememberedSize, 200);
        EXPECT_EQ(panels[i]->Thickness(), 0) << "collapsed while empty";
        // QMainWindow puts dock tabs at the bottom by default, so North shows that the position
        // was set for each area.
        EXPECT_EQ(main.tabPosition(areas[i]), QTabWidget::North);
    }
}

TEST_F(DockPanelTest, HidingTheOnlyWindowCollapsesAndShowingRestoresThickness) {
    games->DockInto(Qt::LeftDockWidgetArea);
    games->show();
    Settle();
    EXPECT_EQ(Left()->Thickness(), 200) << "an empty panel opens at its remembered size";
    // Stands in for the user dragging the splitter. 130 differs from the initial 200, so the
    // checks below can tell a remembered width from the default one.
    main.resizeDocks({games}, {130}, Qt::Horizontal);
    Settle();
    EXPECT_EQ(Left()->Thickness(), 130);

    games->hide();
    Settle();
    EXPECT_EQ(Left()->Thickness(), 0);
    EXPECT_EQ(Left()->RememberedSize, 130);
    games->show();
    Settle();
    EXPECT_EQ(Left()->Thickness(), 130);
}

TEST_F(DockPanelTest, UndockingCollapsesAndDockingAgainTakesTheRememberedSize) {
    games->DockInto(Qt::LeftDockWidgetArea);
    games->show();
    Settle();
    main.resizeDocks({games}, {140}, Qt::Horizontal);
    Settle();
    // Floating takes the form out of the panel without hiding it, which is why docking it again
    // below needs no show().
    games->setFloating(true);
    Settle();
    EXPECT_EQ(Left()->Thickness(), 0);
    EXPECT_EQ(Left()->RememberedSize, 140);
    games->DockInto(Qt::LeftDockWidgetArea);
    Settle();
    EXPECT_EQ(Left()->Thickness(), 140);

    // Never thinner than the minimum.
    main.resizeDocks({games}, {20}, Qt::Horizontal);
    Settle();
    // 20 was asked for and 50 is what the panel gives.
    EXPECT_EQ(Left()->Thickness(), 50);
    games->setFloating(true);
    // A remembered size below the minimum, written straight into the field, is raised as well: 30
    // opens at 50.
    Left()->RememberedSize = 30;
    games->DockInto(Qt::LeftDockWidgetArea);
    Settle();
    EXPECT_EQ(Left()->Thickness(), 50);
}

// Two groups on different edges need two hosts at the same time, which forces the second one to
// take a numbered name.
TEST_F(DockPanelTest, TabGroupsGetHostsWithFreeNamesAndTheActiveCaption) {
    TDockableForm* extra = MakeForm("Extra", "frmExtra");
    TDockableForm* more = MakeForm("More", "frmMore");
    games->DockInto(Qt::RightDockWidgetArea);
    users->DockAsTab(games);
    extra->DockInto(Qt::LeftDockWidgetArea);
    more->DockAsTab(extra);
    for (TDockableForm* f : {games, users, extra, more})
        f->show();
    // Makes the active tab certain, since the caption checked below follows it.
    games->raise();
    Settle();

    TPageControlHost* right = handler->HostOf(games);
    TPageControlHost* left = handler->HostOf(extra);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(handler->HostOf(users), right);
    QStringList names{right->objectName(), left->objectName()};
    // Sorted because the test does not fix which group gets the plain name and which gets the
    // suffix.
    names.sort();
    EXPECT_EQ(names, (QStringList{"PageControlHost", "PageControlHost_1"}));
    EXPECT_EQ(right->Caption(), "Games");
    users->raise();
    Settle();
    EXPECT_EQ(right->Caption(), "Users");
    // Raising Users changed the caption but not the member order.
    EXPECT_EQ(right->Members(), (std::vector<TDockableForm*>{games, users}));
}

TEST_F(DockPanelTest, AHostLeftWithOneWindowDissolvesButStaysKnown) {
    games->DockInto(Qt::RightDockWidgetArea);
    users->DockAsTab(games);
    games->show();
    users->show();
    Settle();
    TPageControlHost* host = handler->HostOf(games);
    ASSERT_NE(host, nullptr);
    // Copied because the host is looked up by name again after the layout has been loaded, when
    // the old pointer may no longer be the right one.
    QString name = host->objectName();

    users->setFloating(true);
    Settle();
    // HostOf() asks which host holds a form, while FindHost() asks for a host by name. A dissolved
    // host answers only the second.
    EXPECT_EQ(handler->HostOf(games), nullptr);
    ASSERT_EQ(handler->FindHost(name.toStdString()), host);
    EXPECT_TRUE(host->Members().empty());
    EXPECT_FALSE(games->isWindow()) << "the remaining window keeps the place";
    EXPECT_EQ(main.dockWidgetArea(games), Qt::RightDockWidgetArea);

    // Saved as an empty hidden host, and created again so by the next load.
    std::string text = handler->SaveLayout();
    // The layout is nested: the outer comma text holds a PageControlHosts value, which is itself
    // comma text with one entry per host name, and that entry is read as a host layout.
    StringList hosts = ReadCommaText(GetValue(ReadCommaText(text), "PageControlHosts"));
    HostLayout saved = ReadHostLayout(GetValue(hosts, name.toStdString()));
    EXPECT_TRUE(saved.DockedControls.empty());
    EXPECT_FALSE(saved.Visible);
    // Loading its own saved text must leave both forms where they were: Users floating, Games on
    // the right.
    handler->LoadLayout(text);
    Settle();
    TPageControlHost* again = handler->FindHost(name.toStdString());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Members().empty());
    EXPECT_TRUE(users->isFloating());
    EXPECT_EQ(main.dockWidgetArea(games), Qt::RightDockWidgetArea);
}

} // namespace
