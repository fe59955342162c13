/*
 * Checks how window layouts are stored as text and read back. Each level, from a tool window
 * through hosts and panels to the whole dock layout, is a comma list of name=value items, and an
 * inner level is held as finished text inside its parent's value. Writing therefore runs from the
 * inside out and reading from the outside in, one call per level. Reading forgives bad values by
 * taking defaults, and text of another version goes to a legacy structure. The dock tree has a
 * compact notation of its own, whose reader throws on damage instead.
 */
#include "core/docking/dock_tree.h"
#include "core/docking/layout_text.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vantalo;

namespace {

const char kFloatingGames[] = "Left=300,Top=200,Width=120,Height=71,Visible=TRUE,Floating=TRUE";

} // namespace

TEST(LayoutText, NestedListsAreQuotedAtEveryLevel) {
    ToolWindowLayout games{300, 200, 120, 71, true, true};
    EXPECT_EQ(WriteToolWindowLayout(games), kFloatingGames);

    DockLayout layout;
    layout.FloatingDockForms.push_back({"frmdkGmList", WriteToolWindowLayout(games)});
    std::string text = WriteDockLayout(layout);
    // An item holding a comma is put in quotes, and quotes already inside it are doubled. The
    // form's list is quoted once within FloatingDockForms and again as an item of the outer list,
    // hence three quotes at its end.
    EXPECT_EQ(text, "\"FloatingDockForms=\"\"frmdkGmList=Left=300,Top=200,Width=120,Height=71,"
                    "Visible=TRUE,Floating=TRUE\"\"\",Version=1");

    ReadDockLayoutResult read = ReadDockLayout(text);
    // "Version=1" is what makes the result current; without it the layout part would not be used.
    ASSERT_TRUE(read.current);
    ASSERT_EQ(read.layout.FloatingDockForms.size(), 1u);
    EXPECT_EQ(read.layout.FloatingDockForms[0].name, "frmdkGmList");
    EXPECT_EQ(ReadToolWindowLayout(read.layout.FloatingDockForms[0].text), games);
}

TEST(LayoutText, SevenLevelsRoundTrip) {
    ToolWindowLayout users{-1280, 5, 150, 300, true, false};
    HostLayout host;
    host.DockedControls = {{"frmdkGmList", WriteToolWindowLayout({})},
                           {"frmdkNickList", WriteToolWindowLayout(users)}};
    host.ActivePage = "Users";
    host.Left = 10;
    host.Width = 400;
    host.Floating = false;
    PanelLayout panel;
    panel.DockClients = {{"PageControlHost", WriteHostLayout(host)}};
    panel.Width = 800;
    panel.Height = 180;
    panel.iWidth = 180;
    panel.DockingData = std::string("1;PageControlHost:180\0\xff", 22);
    DockLayout layout;
    layout.PageControlHosts = {{"PageControlHost", WriteHostLayout(host)},
                               {"PageControlHost_1", WriteHostLayout(HostLayout{})}};
    layout.DockPanels = {{"DockPanel4", WritePanelLayout(panel)},
                         {"DockPanel1", WritePanelLayout(PanelLayout{})}};

    ReadDockLayoutResult read = ReadDockLayout(WriteDockLayout(layout));
    ASSERT_TRUE(read.current);
    // Nested levels are compared here as texts alone. The steps below unpack one branch level by
    // level, to show that the inner texts still read back to the same values.
    EXPECT_EQ(read.layout, layout);
    PanelLayout panelBack = ReadPanelLayout(read.layout.DockPanels[0].text);
    EXPECT_EQ(panelBack, panel);
    HostLayout hostBack = ReadHostLayout(panelBack.DockClients[0].text);
    EXPECT_EQ(hostBack, host);
    EXPECT_EQ(ReadToolWindowLayout(hostBack.DockedControls[1].text), users);
}

// Empty texts and lists are left out, but a zero is written, since an absent number would read
// back as its default of 200.
TEST(LayoutText, EmptyValuesAreLeftOutAndDockingDataIsUpperHex) {
    PanelLayout panel;
    panel.Width = 0;
    panel.Height = 0;
    EXPECT_EQ(WritePanelLayout(panel), "Width=0,Height=0,iWidth=200");
    panel.DockingData = "\x01\xab";
    // Each byte becomes two hex digits, so 0x01 keeps its leading zero.
    EXPECT_EQ(WritePanelLayout(panel), "Width=0,Height=0,iWidth=200,DockingData=01AB");
    EXPECT_EQ(WriteHostLayout(HostLayout{}),
              "Left=0,Top=0,Width=200,Height=200,TabPos=0,Visible=TRUE,Floating=TRUE");
}

TEST(LayoutText, AbsentOrBadValuesTakeDefaults) {
    ToolWindowLayout l = ReadToolWindowLayout(
        "Left=abc,Top=-5,Width=,Height=12x,Visible=false,Floating=FALSE,Colour=red,junk");
    // A value must be a number as a whole, so "abc", "12x" and the empty Width take the defaults,
    // 0 for positions and 200 for sizes. The unknown Colour and the bare "junk" are passed over.
    EXPECT_EQ(l.Left, 0);
    EXPECT_EQ(l.Top, -5);
    EXPECT_EQ(l.Width, 200);
    EXPECT_EQ(l.Height, 200);
    EXPECT_TRUE(l.Visible) << "only FALSE in capitals is false";
    EXPECT_FALSE(l.Floating);

    EXPECT_EQ(ReadToolWindowLayout(""), ToolWindowLayout{});
    EXPECT_EQ(ReadHostLayout("TabPos=x,Visible=no"), HostLayout{});
    PanelLayout p = ReadPanelLayout("iWidth=1e3,DockingData=0aFfzz11");
    EXPECT_EQ(p.iWidth, 200);
    // "0a" and "Ff" are read, "zz" ends the reading, and the valid "11" behind it is lost too.
    EXPECT_EQ(p.DockingData, "\x0a\xff") << "hex stops at the first bad pair";

    // The fallback 99 equals no valid number in the table, so a refused text can't be mistaken for
    // a parsed one. Both ends of the int range are accepted, and one past the top falls back
    // instead of wrapping.
    struct {
        const char* text;
        int expected;
    } numbers[] = {{"12", 12},
                   {"-7", -7},
                   {"+3", 3},
                   {"", 99},
                   {"-", 99},
                   {"1.5", 99},
                   {" 5", 99},
                   {"99999999999", 99},
                   {"2147483647", INT_MAX},
                   {"-2147483648", INT_MIN},
                   {"2147483648", 99}};
    for (const auto& n : numbers)
        EXPECT_EQ(ReadLayoutInt(n.text, 99), n.expected) << n.text;
}

TEST(LayoutText, UnknownNamesAndItemsWithoutNameAreSkipped) {
    // Of five items, the one without "=" and the one without a name are dropped. "a" and "A" both
    // stay, in their order.
    NamedTexts items = ReadNamedItems("a=1,noequals,=orphan,\"b=x,y\",A=2");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], (NamedText{"b", "x,y"}));
    EXPECT_EQ(items[2], (NamedText{"A", "2"}));

    ReadDockLayoutResult read = ReadDockLayout("Version=1,Extra=zz,DockPanels=DockPanel9=Width=5");
    ASSERT_TRUE(read.current);
    ASSERT_EQ(read.layout.DockPanels.size(), 1u);
    // An item splits at its first "=", so "DockPanel9=Width=5" gives the name DockPanel9 and the
    // text "Width=5".
    EXPECT_EQ(read.layout.DockPanels[0].name, "DockPanel9");
}

TEST(LayoutText, OtherVersionsReadAsLegacy) {
    std::string left = WriteCommaText({"Width=150", "Height=300", "TabIndex=1",
                                       std::string("frmdkGmList=") + kFloatingGames,
                                       "frmdkNickList=Visible=FALSE"});
    // MainForm is stored among the floating windows but is read into its own member, which leaves
    // one entry in Floating.
    std::string floating = WriteCommaText({"MainForm=Left=1", "frmdkNickList=Left=7"});
    std::string text = WriteCommaText(
        {"Floating=" + floating, "pcLeft=" + left, "pcTop=Width=1,Height=2,TabIndex=0"});
    // The version is compared as text: "01" is not "1", so it reads as legacy, just like a missing
    // one.
    for (std::string version : {"", ",Version=2", ",Version=01"}) {
        ReadDockLayoutResult read = ReadDockLayout(text + version);
        ASSERT_FALSE(read.current) << version;
        const LegacyDockLayout& legacy = read.legacy;
        EXPECT_EQ(legacy.MainForm, "Left=1");
        ASSERT_EQ(legacy.Floating.size(), 1u);
        EXPECT_EQ(legacy.Floating[0], (NamedText{"frmdkNickList", "Left=7"}));
        const LegacyEdge& l = legacy.edges[0];
        EXPECT_EQ(l.edge, "Left");
        EXPECT_TRUE(l.hasHost);
        EXPECT_EQ(l.Width, 150);
        EXPECT_EQ(l.Height, 300);
        EXPECT_EQ(l.TabIndex, 1);
        // pcLeft holds five items: Width, Height and TabIndex go to the number members, and the
        // other two are its forms.
        ASSERT_EQ(l.Forms.size(), 2u);
        EXPECT_EQ(l.Forms[0].text, kFloatingGames);
        EXPECT_FALSE(legacy.edges[1].hasHost) << "three items make no host";
        // This edge does not occur in the text at all and must still be there, without a host.
        EXPECT_FALSE(legacy.edges[3].hasHost);
    }
    // With nothing saved yet, the reader takes the legacy path and gives empty lists instead of
    // failing.
    ReadDockLayoutResult empty = ReadDockLayout("");
    EXPECT_FALSE(empty.current);
    EXPECT_TRUE(empty.legacy.Floating.empty());
}

TEST(DockTree, RoundTripsNestedSplits) {
    // A split has the kind 'H' or 'V' and no name; a leaf has kind 0 and a name. The number is the
    // node's size.
    DockTreeNode root{'H', "", 400, {}};
    root.children.push_back({0, "frmdkGmList", 150, {}});
    DockTreeNode column{'V', "", 250, {}};
    column.children.push_back({0, "PageControlHost_1", 120, {}});
    column.children.push_back({0, "frmdkNickList", 300, {}});
    root.children.push_back(column);
    std::string text = WriteDockTree(root);
    // After the "1;" a split is written as its letter, its size and its children in brackets, and
    // a leaf as name:size. The nested V250 is thus simply the second child of H400.
    EXPECT_EQ(text, "1;(H400:frmdkGmList:150,(V250:PageControlHost_1:120,frmdkNickList:300))");
    EXPECT_EQ(ReadDockTree(text), root);
    // Leaves are listed depth first in the order of the children, so the column's two windows
    // follow frmdkGmList.
    EXPECT_EQ(DockTreeLeaves(root),
              (std::vector<std::string>{"frmdkGmList", "PageControlHost_1", "frmdkNickList"}));
}

TEST(DockTree, DamagedArrangementsThrow) {
    // Forty splits are opened and none is closed; this too must end in DockTreeError.
    std::string deep = "1;";
    for (int i = 0; i < 40; ++i)
        deep += "(H1:";
    // The texts cover a wrong or missing version, a leaf without size or name, a negative size, an
    // unknown split letter, a split without children or without its closing bracket, and text left
    // over after the root.
    for (const std::string& bad :
         {std::string(""), std::string("2;a:1"), std::string("1;"), std::string("1;a"),
          std::string("1;a:"), std::string("1;a:-3"), std::string("1;(X1:a:1)"),
          std::string("1;(H1:)"), std::string("1;(H1:a:1"), std::string("1;a:1,b:2"),
          std::string("1;:5"), deep})
        EXPECT_THROW(ReadDockTree(bad), DockTreeError) << bad.substr(0, 20);
}
