// The docking system on a bare main window with two stand-in tool windows.
#include "app/docking/docking.h"
#include "core/docking/layout_text.h"
#include "core/settings/registry_data.h"
#include "core/text/name_value.h"
#include "support/dock_layouts.h"
#include "support/docked_main_window.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTabBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vantalo;

namespace {

// Arranges two tool windows, saves the arrangement as text, disturbs it, loads the text back and
// checks that places, tab hosts and panel thicknesses return. Tests on this fixture share a shown
// main window, its handler, four panels and a list of error lines that a good load must leave
// empty. The usual path is arrange, Settle, SaveLayout, ApplyDefaultLayout, Restore; the switch to
// the default in between keeps a load that does nothing from passing. Settle comes before geometry
// is saved or compared, because Qt finishes laying out docks while events are processed. Loading
// into a window that is still hidden is covered at the end, on main windows built by hand.
class DockLayoutTest : public test::DockedMainWindowTest {
  protected:
    void SetUp() override {
        Build();
        main.show();
        Settle();
    }

    // These accessors rest on the order of the panels: index 0 is the right one and index 3 the
    // bottom one.
    TDockPanel* Right() const { return panels[0]; }
    TDockPanel* Bottom() const { return panels[3]; }

    // The main window must already be shown, since isVisible is false for a child of a hidden
    // window. Both windows share the right area, Games having the smaller y, and the three other
    // panels are collapsed to thickness 0.
    void ExpectDefaultLayout() {
        EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
        EXPECT_TRUE(DockedIn(users, Qt::RightDockWidgetArea));
        EXPECT_TRUE(games->isVisible());
        EXPECT_TRUE(users->isVisible());
        EXPECT_LT(games->y(), users->y()) << "Games first";
        EXPECT_EQ(Right()->Thickness(), 200);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(panels[i]->Thickness(), 0) << i;
    }
};

TEST_F(DockLayoutTest, NoStoredLayoutGivesTheDefault) {
    // nullopt means that nothing is stored, which is no error. An empty text is a different case:
    // it gives the default too, but with an error line.
    Restore(std::nullopt);
    EXPECT_FALSE(handler->LayoutLoaded);
    ExpectDefaultLayout();
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockLayoutTest, FloatingUserListComesBackWhereItWas) {
    Restore(std::nullopt);
    users->FloatAt(QRect(300, 200, 120, 71));
    users->show();
    Settle();
    // The saved text is nested, so each level is unpacked by its own ReadCommaText: first the
    // whole layout, then the value of FloatingDockForms, in which frmdkNickList has the window's
    // geometry and flags as its value.
    std::string text = handler->SaveLayout();
    StringList whole = ReadCommaText(text);
    EXPECT_EQ(GetValue(whole, "Version"), "1");
    EXPECT_EQ(GetValue(ReadCommaText(GetValue(whole, "FloatingDockForms")), "frmdkNickList"),
              "Left=300,Top=200,Width=120,Height=71,Visible=TRUE,Floating=TRUE");

    // Takes Users out of its floating place, so the checks below can pass only if the load floats
    // it again.
    handler->ApplyDefaultLayout();
    Settle();
    Restore(text);
    EXPECT_TRUE(handler->LayoutLoaded);
    EXPECT_TRUE(users->isFloating());
    EXPECT_TRUE(users->isVisible());
    EXPECT_EQ(users->geometry(), QRect(300, 200, 120, 71));
    EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
    EXPECT_TRUE(games->isVisible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockLayoutTest, TabbedHostInBottomPanelKeepsTabOrderAndActiveTab) {
    games->DockInto(Qt::BottomDockWidgetArea);
    games->show();
    users->DockAsTab(games);
    users->show();
    // Tabbing leaves the first tab current, so Users has to be raised to become the active one. An
    // active second tab is what tells a restored choice from the docking's own.
    users->raise();
    Settle();
    main.resizeDocks({games}, {150}, Qt::Vertical);
    handler->ArrangePanels();
    Settle();
    TPageControlHost* host = handler->HostOf(games);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->objectName(), "PageControlHost");
    EXPECT_EQ(host->Caption(), "Users");
    // The thickness is read back and not taken as 150, because resizeDocks treats sizes as wishes
    // and Qt may adjust them to the limits of the docks.
    int thickness = Bottom()->Thickness();
    std::string text = handler->SaveLayout();

    handler->ApplyDefaultLayout();
    Settle();
    // The old host must be gone first; otherwise the lookup by name below could find it and prove
    // nothing about the load.
    EXPECT_TRUE(handler->Hosts().empty());
    Restore(text);

    // The earlier pointer belongs to a host that the default layout removed, so the host is looked
    // up again by the name it was saved under.
    host = handler->FindHost("PageControlHost");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Members(), (std::vector<TDockableForm*>{games, users}));
    EXPECT_EQ(host->ActiveForm(), users);
    EXPECT_EQ(host->Caption(), "Users");
    EXPECT_TRUE(DockedIn(games, Qt::BottomDockWidgetArea));
    EXPECT_TRUE(DockedIn(users, Qt::BottomDockWidgetArea));
    // The host's own record and Qt's tab bar are checked separately: members, active form and
    // caption above, tab order and current index here. Index 1 is Users, the second tab.
    QTabBar* bar = FindGroupTabBar(games);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), "Games");
    EXPECT_EQ(bar->tabText(1), "Users");
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(Bottom()->Thickness(), thickness);
    EXPECT_EQ(Right()->Thickness(), 0);
    EXPECT_EQ(bar->shape(), QTabBar::RoundedNorth);

    // Tabs saved on another side come back on it.
    for (auto [side, shape] : {std::pair{QTabWidget::South, QTabBar::RoundedSouth},
                               std::pair{QTabWidget::West, QTabBar::RoundedWest}}) {
        main.setTabPosition(Qt::BottomDockWidgetArea, side);
        text = handler->SaveLayout();
        // Going back to North after saving means that the side found after the load can only come
        // from the text.
        main.setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::North);
        handler->ApplyDefaultLayout();
        Settle();
        Restore(text);
        EXPECT_EQ(main.tabPosition(Qt::BottomDockWidgetArea), side);
        // The tab bar is fetched again after each load, since the group was taken apart in between
        // and the former pointer may no longer be valid.
        bar = FindGroupTabBar(games);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->shape(), shape);
    }
}

// A saved active tab that names no tab leaves the one the docking made current
// (tabbing keeps the first tab current), docked or floating, even when the
// tab last active was another.
TEST_F(DockLayoutTest, AnActivePageMatchingNoTabKeepsTheDockingsChoice) {
    games->DockInto(Qt::BottomDockWidgetArea);
    games->show();
    users->DockAsTab(games);
    users->show();
    users->raise();
    Settle();
    handler->ArrangePanels();
    ASSERT_NE(handler->HostOf(games), nullptr);
    ASSERT_EQ(handler->HostOf(games)->ActiveForm(), users);
    std::string docked = handler->SaveLayout();
    const std::string saved = "ActivePage=Users";
    // Must hold before the replacement below: std::string::replace throws when its position is
    // npos. It also proves that Users was saved as the active page.
    ASSERT_NE(docked.find(saved), std::string::npos) << docked;
    docked.replace(docked.find(saved), saved.size(), "ActivePage=Gone");

    // The docked text is the edited save from above, the floating one comes from a helper. Both
    // name the page "Gone", which matches neither window, so Games at index 0 has to end up active
    // in both rounds.
    for (const std::string& text : {docked, test::FloatingTabbedHost("Gone", "PageControlHost")}) {
        SCOPED_TRACE(text);
        handler->ApplyDefaultLayout();
        Settle();
        Restore(text);
        TPageControlHost* restored = handler->FindHost("PageControlHost");
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->Members(), (std::vector<TDockableForm*>{games, users}));
        EXPECT_EQ(restored->ActiveForm(), games);
        EXPECT_EQ(restored->Caption(), "Games");
        QTabBar* bar = FindGroupTabBar(games);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->currentIndex(), 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockLayoutTest, SaveThenLoadKeepsTheArrangement) {
    games->DockInto(Qt::LeftDockWidgetArea);
    games->show();
    users->DockBeside(games, Qt::Horizontal);
    users->show();
    Settle();
    // Unequal widths, so that a load which simply split the area in half would not give the same
    // text in the final comparison.
    main.resizeDocks({games, users}, {90, 130}, Qt::Horizontal);
    Settle();
    handler->ArrangePanels();
    std::string text = handler->SaveLayout();

    handler->ApplyDefaultLayout();
    Settle();
    Restore(text);
    EXPECT_TRUE(DockedIn(games, Qt::LeftDockWidgetArea));
    EXPECT_TRUE(DockedIn(users, Qt::LeftDockWidgetArea));
    EXPECT_EQ(games->y(), users->y()) << "side by side";
    EXPECT_LT(games->x(), users->x());
    // Saving again must give exactly the same text. This also covers the sizes, which the checks
    // above leave out, and it requires that saving an unchanged arrangement yields the same output
    // each time.
    EXPECT_EQ(handler->SaveLayout(), text);
}

TEST_F(DockLayoutTest, FloatingHostComesBackAsOneWindow) {
    Restore(test::FloatingTabbedHost("Games", "PageControlHost_3"));
    EXPECT_TRUE(errors.empty());

    // Tabbed floating docks are children of a window that Qt makes for the group. The parent must
    // therefore be a top-level window other than the main window, and the same one for both forms.
    QWidget* window = games->parentWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window, &main);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(users->parentWidget(), window);
    EXPECT_TRUE(window->isVisible());
    // The host has to keep the numbered name from the text, because the later save is searched for
    // that same name.
    TPageControlHost* restored = handler->FindHost("PageControlHost_3");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->IsFloating());
    EXPECT_EQ(restored->Caption(), "Games");
    EXPECT_EQ(window->windowTitle(), "Games");

    // And it saves as a floating host again.
    StringList hosts =
        ReadCommaText(GetValue(ReadCommaText(handler->SaveLayout()), "PageControlHosts"));
    HostLayout back = ReadHostLayout(GetValue(hosts, "PageControlHost_3"));
    EXPECT_TRUE(back.Floating);
    EXPECT_EQ(back.ActivePage, "Games");
    EXPECT_EQ(back.DockedControls.size(), 2u);
}

TEST_F(DockLayoutTest, UnusableLayoutGivesTheDefaultAndAnErrorLine) {
    // The tool window entry in this panel is well formed and only DockingData is damaged, so the
    // load must fail on the arrangement, and its error line must name DockPanel1.
    PanelLayout badPanel;
    badPanel.DockClients = {{"frmdkGmList", WriteToolWindowLayout({0, 0, 200, 200, true, false})}};
    badPanel.DockingData = "1;(Q";
    DockLayout bad;
    bad.DockPanels = {{"DockPanel1", WritePanelLayout(badPanel)}};
    struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"garbage", "\x01\x02 garbage ,,= \"", "no tool window"},
        {"damaged arrangement", WriteDockLayout(bad), "DockPanel1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly one error line, so lines from the case before must not be
        // counted.
        errors.clear();
        // Moves Users out of the default place; without this the default left by the previous case
        // would satisfy the check even if a failed load applied nothing.
        users->FloatAt(QRect(10, 10, 100, 100));
        Restore(c.text);
        ExpectDefaultLayout();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // The loading flag has to be down again when a load fails, not just when it succeeds.
        EXPECT_FALSE(handler->LayoutLoading);
    }
}

TEST_F(DockLayoutTest, LayoutGoesThroughTheSettingsStore) {
    SettingsStore store;
    handler->LoadLayoutFromRegistry(store, kSettingsKey);
    EXPECT_FALSE(handler->LayoutLoaded) << "nothing stored";
    handler->ApplyDefaultLayout();
    users->FloatAt(QRect(300, 200, 150, 90));
    Settle();
    handler->SaveLayoutToRegistry(store, kSettingsKey);
    // Looks at the stored value itself, so that a save and a load which merely agree with each
    // other on a wrong value name would not pass.
    EXPECT_NE(DataToText(GetRegistryData(store, kSettingsKey, "dockData")).find("frmdkNickList"),
              std::string::npos);

    handler->ApplyDefaultLayout();
    Settle();
    handler->LoadLayoutFromRegistry(store, kSettingsKey);
    Settle();
    EXPECT_TRUE(handler->LayoutLoaded);
    EXPECT_TRUE(users->isFloating());
    EXPECT_EQ(users->geometry(), QRect(300, 200, 150, 90));
    EXPECT_TRUE(errors.empty());

    // A value of another kind cannot be a layout.
    SetRegistryData(store, kSettingsKey, RegData(std::int32_t(5)), RegDataKind::Integer,
                    "dockData");
    handler->LoadLayoutFromRegistry(store, kSettingsKey);
    Settle();
    // The flag is true although the default layout was applied, so it must not be taken as proof
    // that the stored arrangement was used. The error line tells the two apart.
    EXPECT_TRUE(handler->LayoutLoaded);
    ExpectDefaultLayout();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a text"), std::string::npos);
}

TEST_F(DockLayoutTest, AFailedStoreWriteIsReported) {
    QTemporaryFile notAFolder;
    // The file must be open before its name is used, because QTemporaryFile has no file name until
    // then.
    ASSERT_TRUE(notAFolder.open());
    // The path treats a regular file as a folder, so the write fails whatever rights the user
    // running the test has.
    SettingsStore store((notAFolder.fileName() + "/Vantalo.reg").toStdString());
    EXPECT_THROW(handler->SaveLayoutToRegistry(store, kSettingsKey), RegistryError);
}

TEST_F(DockLayoutTest, LegacyLayoutRestoresFloatingWindowsOnly) {
    std::string floating =
        WriteCommaText({"MainForm=Left=5", "frmdkNickList=Left=300,Top=200,Width=120,Height=71"});
    // frmdkNickList is named here as well as under Floating; the checks below expect its floating
    // place to win.
    std::string right = WriteCommaText(
        {"Width=150", "Height=300", "TabIndex=1", "frmdkGmList=Left=1", "frmdkNickList=Left=2"});
    std::string otherHosts;
    // MainForm is not one of the two tool windows. Its entry is expected to reach this callback
    // unchanged, as name and value.
    handler->OnLoadOtherHosts = [&](const std::string& text) { otherHosts = text; };
    Restore(WriteCommaText({"Floating=" + floating, "pcRight=" + right}));

    EXPECT_EQ(otherHosts, "MainForm=Left=5");
    // The old entry has only a position and a size, with no Visible or Floating, yet the window
    // must come back both floating and shown.
    EXPECT_TRUE(users->isFloating());
    EXPECT_TRUE(users->isVisible());
    EXPECT_EQ(users->geometry(), QRect(300, 200, 120, 71));
    // The panels are no longer called dpRight: the host stays empty and hidden.
    TPageControlHost* host = handler->FindHost("pcRight");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->Members().empty());
    // The game list, left nowhere, is not lost.
    EXPECT_TRUE(DockedIn(games, Qt::RightDockWidgetArea));
    EXPECT_TRUE(games->isVisible());
}

// At start the layout is loaded while the main window is still hidden.
TEST_F(DockLayoutTest, LoadingBeforeTheWindowIsShownGivesTheSameArrangement) {
    games->DockInto(Qt::BottomDockWidgetArea);
    users->DockAsTab(games);
    games->show();
    users->show();
    games->raise();
    Settle();
    main.resizeDocks({games}, {140}, Qt::Vertical);
    Settle();
    std::string text = handler->SaveLayout();

    QMainWindow fresh;
    fresh.setCentralWidget(new QTextEdit);
    fresh.resize(760, 560);
    auto freshPanels = CreateDockPanels(&fresh);
    // The text refers to tool windows by these names, so they must equal those of the fixture's
    // windows for the text to fit this second main window.
    auto* games2 = new TDockableForm("Games", "frmdkGmList", &fresh);
    auto* users2 = new TDockableForm("Users", "frmdkNickList", &fresh);
    TDockHandler* handler2 = GetDockHandler(&fresh);
    handler2->LoadStoredLayout(text);
    ASSERT_TRUE(handler2->LayoutLoaded);
    // The panels are arranged while the window is still hidden, so the thicknesses checked below
    // must survive the first show.
    handler2->ArrangePanels();
    fresh.show();
    Settle();
    EXPECT_EQ(fresh.dockWidgetArea(games2), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(games2->isWindow());
    EXPECT_FALSE(users2->isWindow());
    TPageControlHost* host = handler2->HostOf(users2);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Members(), (std::vector<TDockableForm*>{games2, users2}));
    EXPECT_EQ(host->Caption(), "Games");
    // Compared with the first window's panel and not with the requested 140, which Qt may have
    // adjusted.
    EXPECT_EQ(freshPanels[3]->Thickness(), Bottom()->Thickness());
    EXPECT_EQ(freshPanels[0]->Thickness(), 0);
}

// Uses no fixture, because DockLayoutTest shows its main window in SetUp and this case needs it
// hidden until the layout is in place.
TEST(DockLayoutHidden, DefaultLayoutBeforeTheWindowIsShown) {
    QMainWindow main;
    main.setCentralWidget(new QTextEdit);
    main.resize(760, 560);
    auto panels = CreateDockPanels(&main);
    auto* games = new TDockableForm("Games", "frmdkGmList", &main);
    auto* users = new TDockableForm("Users", "frmdkNickList", &main);
    TDockHandler* handler = GetDockHandler(&main);
    handler->LoadStoredLayout(std::nullopt);
    ASSERT_FALSE(handler->LayoutLoaded);
    // With nothing stored, LayoutLoaded stays false, and the default is applied here by an
    // explicit call before the panels are arranged.
    handler->ApplyDefaultLayout();
    handler->ArrangePanels();
    main.show();
    // Positions and visibility are final only once the show and layout events have run; the short
    // wait lets events posted meanwhile run too.
    QApplication::processEvents();
    QTest::qWait(10);
    EXPECT_EQ(main.dockWidgetArea(games), Qt::RightDockWidgetArea);
    EXPECT_TRUE(users->isVisible());
    EXPECT_LT(games->y(), users->y());
    EXPECT_EQ(panels[0]->Thickness(), 200);
}

} // namespace
