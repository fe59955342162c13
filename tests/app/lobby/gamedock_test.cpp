// The "Games" window against the local lobby service.
#include "app/lobby/gamedock.h"
#include "app/lobby/pictures.h"
#include "app/platform/lobby_http_client.h"
#include "app/platform/wire.h"
#include "support/accessible_rows.h"
#include "support/devlobby_server.h"
#include "support/qt_print.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::DevLobbyServer;

// Drives the games window against a local lobby service and checks what its model, view, menu and
// keys do. Tests register and close games by raw requests, ask the window to refresh or poll, wait
// until the HTTP client is idle and then read the rows. The window reaches its surroundings
// through callbacks that read or fill the fixture's members, so a test changes the channel by
// assigning to it and finds chat lines and joined games in vectors.
struct Shown {
    std::string name, hoster, address, id;
    int flag;
    bool passworded;
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by the argument's namespace and uses it to print rows when a comparison
// fails.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.name << " " << s.hoster << " " << s.address << " " << s.id << " " << s.flag
        << " " << s.passworded << "}";
}

class GameList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
        // The links are positional, so their order must match the struct. The callbacks capture
        // the fixture and look at its members when called, not when the window is built.
        list = std::make_unique<TfrmdkGmList>(
            &site, TfrmdkGmList::Links{http,
                                       [this] { return lobby.address(); },
                                       [this] { return channel; },
                                       [this](const std::string& l) { chat.push_back(l); },
                                       [] { return std::string("[ts] "); },
                                       [] { return std::string("clRed"); },
                                       [this](const GameRow& g) { joined.push_back(g.Id); },
                                       [this] { ++hostShown; },
                                       {}});
        site.show();
        list->show();
    }
    // Registers a game the way a hoster's client does; returns its id.
    std::string Create(const QString& name, const QString& flag, const QString& pass = "0") {
        // Name, flag and password go into the URL as given, so text outside ASCII must arrive
        // already percent-encoded. The hoster is derived from the name: alpha is hosted by
        // host_alpha.
        lobby.rawGet("/wormageddonweb/Game.asp?Cmd=Create&Name=" + name +
                     "&HostIP=10.0.0.5:17011&Nick=host_" + name + "&Chan=AnythingGoes&Loc=" +
                     flag + "&Type=0&Pass=" + pass);
        // The identifier is predicted, not read from the answer: the first game gets 1000, the
        // second 1001. This holds only while a test registers all its games through this method.
        return std::to_string(++lastId);
    }
    void Close(const std::string& id) {
        // The game is picked by its identifier, and the name sent along is a filler that need not
        // match.
        lobby.rawGet("/wormageddonweb/Game.asp?Cmd=Close&GameID=" + QString::fromStdString(id) +
                     "&Name=x&HostID=&GuestID=&GameType=0");
    }
    std::vector<Shown> Rows() const {
        std::vector<Shown> out;
        for (const GameRow& r : list->Model().Rows())
            out.push_back({r.Name, r.Hoster, r.Address, r.Id, r.Flag, r.Passworded});
        return out;
    }

    // A refresh or a poll, and its answer taken in.
    void Refreshed() {
        list->Refresh();
        Answered();
    }
    void Polled() {
        // Calling the timer's handler directly spares the test from waiting for the interval.
        list->tmrGamesTimer();
        Answered();
    }
    // This watches the HTTP client, not the window, so it returns at once if no request has
    // started. A timeout marks the test as failed but ends only this helper, and the test body
    // goes on.
    void Answered() { ASSERT_TRUE(test::WaitUntil([&] { return !http.isBusy(); })); }

    DevLobbyServer lobby;
    LobbyHttpClient http{LobbyHttpClient::Profile::Main};
    QMainWindow site;
    QString channel = "#AnythingGoes";
    std::vector<std::string> chat, joined;
    int hostShown = 0;
    int lastId = 999; // devlobby numbers games from 1000
    // Declared last and so destroyed first, while the HTTP client, the main window and the members
    // its callbacks use still exist.
    std::unique_ptr<TfrmdkGmList> list;
};

TEST_F(GameList, RefreshShowsTheLobbysGamesInOrder) {
    const std::string a = Create("alpha", "48", "1");
    const std::string b = Create("beta", "61");
    const std::string c = Create("gamma", "0", "01");
    Refreshed();
    EXPECT_EQ(Rows(), (std::vector<Shown>{{"alpha", "host_alpha", "10.0.0.5:17011", a, 48, true},
                                          {"beta", "host_beta", "10.0.0.5:17011", b, 61, false},
                                          {"gamma", "host_gamma", "10.0.0.5:17011", c, 0, false}}));

    // Padlock and flag pictures, no text in the picture columns; address
    // and identifier hidden.
    const GameListModel& m = list->Model();
    // Pictures are compared as images, because QImage compares by content and QPixmap offers no
    // such comparison.
    auto picture = [&](int row, int col) {
        return qvariant_cast<QPixmap>(m.data(m.index(row, col), Qt::DecorationRole)).toImage();
    };
    EXPECT_EQ(picture(0, 0), PadlockPixmap(true).toImage());
    EXPECT_EQ(picture(1, 0), PadlockPixmap(false).toImage());
    EXPECT_EQ(picture(2, 0), PadlockPixmap(false).toImage()) << "only \"1\" is a password";
    EXPECT_EQ(picture(1, 1), FlagPixmap(61).toImage());
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::DisplayRole).isNull());
    EXPECT_TRUE(list->lvGames->isColumnHidden(GameListModel::AddressColumn));
    EXPECT_TRUE(list->lvGames->isColumnHidden(GameListModel::IdColumn));
    EXPECT_FALSE(list->lvGames->isColumnHidden(GameListModel::HosterColumn));
    EXPECT_EQ(list->windowTitle(), "Games");
    // The window refuses to close, so close() returns false.
    EXPECT_FALSE(list->close());

    // Another channel has its own games.
    channel = "#Other";
    Polled();
    EXPECT_TRUE(Rows().empty());
}

// Game names come as the hoster's client sent them: UTF-8, or its code page.
TEST_F(GameList, GameNamesShowInAnyScript) {
    SetWireEncoding(TextEncoding::Windows1251);
    // The encoding is shared by the whole process. The destructor puts the default back even when
    // an ASSERT leaves the test early, so later tests are not affected.
    struct Restore {
        ~Restore() { SetWireEncoding(kDefaultTextEncoding); }
    } restore;
    // These bytes are not valid UTF-8: 0xCF opens a two-byte sequence, but 0xF0 cannot continue
    // it. The name is therefore read in the code page.
    Create("%CF%F0%E8%E2%E5%F2", "48");    // "Привет" in Windows-1251
    // Valid UTF-8 is read as such even though Windows-1251 is the encoding set.
    Create("%C5%81%C3%B3d%C5%BA", "48");  // "Łódź" in UTF-8
    Refreshed();
    const GameListModel& m = list->Model();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0, GameListModel::NameColumn), Qt::DisplayRole).toString(),
              QString::fromUtf8("Привет"));
    EXPECT_EQ(m.data(m.index(0, GameListModel::HosterColumn), Qt::DisplayRole).toString(),
              QString::fromUtf8("host_Привет"));
    EXPECT_EQ(m.data(m.index(1, GameListModel::NameColumn), Qt::DisplayRole).toString(),
              QString::fromUtf8("Łódź"));
}

// A screen reader hears the padlock and the flag as words, and the whole
// game as the name cell's description.
TEST_F(GameList, RowsReadAsTextThroughTheAccessibleTable) {
    Create("alpha", "24", "1");
    Create("beta", "61");
    // A flag that is not a number must still be read out as a word, here Unknown.
    Create("gamma", "bad");
    Refreshed();
    const struct {
        int row;
        QStringList cells;
        QString description;
    } cases[] = {
        {0, {"Locked", "Ireland", "alpha", "host_alpha"}, "alpha, hosted by host_alpha, Ireland, locked"},
        {1, {"Open", "China", "beta", "host_beta"}, "beta, hosted by host_beta, China, open"},
        {2, {"Open", "Unknown", "gamma", "host_gamma"}, "gamma, hosted by host_gamma, Unknown, open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Column 2 is the game's name, the cell whose description carries the whole game.
        const test::AccessibleRow read = test::ReadAccessibleRow(*list->lvGames, c.row, 2);
        // The hidden address and game columns follow.
        EXPECT_EQ(read.cells.mid(0, 4), c.cells);
        EXPECT_EQ(read.description, c.description);
    }
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->lvGames);
    EXPECT_EQ(view->text(QAccessible::Name), "Game list");
    EXPECT_EQ(view->text(QAccessible::Description),
              "The Game List: A list of games on the current channel. Right-click for menu.");
}

TEST_F(GameList, SelectionKeepsItsRowNumber) {
    std::vector<std::string> ids;
    for (const char* n : {"g1", "g2", "g3", "g4", "g5"}) ids.push_back(Create(n, "1"));
    Refreshed();
    list->SelectRow(2);

    // Five games again, the first gone and another added: row 3 stays
    // selected, now showing another game.
    Close(ids[0]);
    Create("g6", "1");
    Polled();
    ASSERT_EQ(list->Model().rowCount(), 5);
    EXPECT_EQ(list->SelectedRow(), 2);
    // The rows are now g2 to g6, so index 2 holds g4 where it held g3 before.
    EXPECT_EQ(list->Model().Row(2).Name, "g4");

    // Two games: the remembered row is gone, nothing is selected.
    for (size_t i = 1; i < 4; ++i) Close(ids[i]);
    list->Update2->trigger();
    Answered();
    EXPECT_EQ(list->Model().rowCount(), 2);
    EXPECT_EQ(list->SelectedRow(), -1);
}

// A refresh changes rows in place: while the keyboard is elsewhere the
// list's current row never moves (which would tell a screen reader the focus
// went into the list), rows that stay raise nothing, and a selected row that
// goes is let go rather than moved onto a neighbour.
TEST_F(GameList, RefreshLeavesTheFocusAndTheCurrentRowAlone) {
    auto* input = new QLineEdit(&site);
    site.setCentralWidget(input);
    site.activateWindow();
    input->setFocus();
    // Without an active window Qt reports no focus widget, and the focus checks below would fail
    // for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&site));
    std::vector<std::string> ids;
    for (const char* n : {"g1", "g2", "g3"}) ids.push_back(Create(n, "1"));
    Refreshed();
    // The row is selected before the counters are connected, so this deliberate move of the
    // current row is not counted.
    list->SelectRow(1);
    ASSERT_EQ(list->SelectedRow(), 1);

    int currentMoves = 0, resets = 0, changedRows = 0;
    QObject::connect(list->lvGames->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&] { ++currentMoves; });
    QObject::connect(&list->Model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // A single signal may cover a range of rows, so its length is added: rows 0 to 2 count as
    // three.
    QObject::connect(&list->Model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { changedRows += b.row() - a.row() + 1; });
    Polled(); // the same games
    Create("g4", "2");
    Polled(); // one more at the end
    Close(ids[0]);
    Polled(); // every row shows another game now
    EXPECT_EQ(currentMoves, 0);
    EXPECT_EQ(resets, 0);
    // The repeated poll changes nothing, and the added g4 is an insertion, not a change. Closing
    // g1 turns g1, g2, g3, g4 into g2, g3, g4, which rewrites three rows and removes the last.
    EXPECT_EQ(changedRows, 3);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), input);

    // The selected row goes: nothing selected, and no neighbour made current.
    Close(ids[1]);
    Close(ids[2]);
    // Only g4 is left, in row 0, so the selected row 1 disappears. Qt's views tend to move the
    // current index to a neighbour when its row is removed, which must not happen here.
    Polled();
    EXPECT_EQ(list->Model().rowCount(), 1);
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_FALSE(list->lvGames->currentIndex().isValid());
    EXPECT_EQ(QApplication::focusWidget(), input);
}

TEST_F(GameList, ReturnJoinsTheSelectedGame) {
    const std::string a = Create("alpha", "1");
    const std::string b = Create("beta", "1");
    Refreshed();
    list->lvGames->setFocus();
    QTest::keyClick(list->lvGames, Qt::Key_Return);
    EXPECT_TRUE(joined.empty()) << "nothing selected, nothing joined";
    list->SelectRow(1);
    QTest::keyClick(list->lvGames, Qt::Key_Return);
    // The keypad's Enter has a key code of its own and is tried separately, hence the two joins
    // expected below.
    QTest::keyClick(list->lvGames, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(joined, (std::vector<std::string>{b, b}));
}

TEST_F(GameList, AFailingLobbyKeepsTheRows) {
    Create("stay", "5");
    Refreshed();
    ASSERT_EQ(list->Model().rowCount(), 1);
    list->SelectRow(0);
    // The service stops only after a row has been loaded and selected, so there is something to
    // lose when the requests fail.
    lobby.stop();
    list->tmrGamesTimer();
    list->Refresh();
    // This must be checked before events are processed, while the poll is still under way.
    EXPECT_TRUE(list->RefreshWaiting()) << "a poll went first; the refresh waits behind it";
    Answered();
    EXPECT_EQ(list->Model().rowCount(), 1);
    EXPECT_EQ(list->Model().Row(0).Name, "stay");
    EXPECT_EQ(list->SelectedRow(), 0);
}

TEST_F(GameList, ABadFlagWordShowsTheUnknownFlagAndTheListGoesOn) {
    struct Case {
        // Text, a negative number, 62 and a number with a trailing letter all give 49, so 7x is
        // not cut down to 7. Both 12 and 0 pass through, which shows that zero counts as a real
        // flag.
        const char* flag;
        int shown;
    } cases[] = {{"abc", 49}, {"62", 49}, {"-1", 49}, {"7x", 49}, {"12", 12}, {"0", 0}};
    for (const Case& c : cases) Create(QString("f_") + c.flag, c.flag);
    // Clearing the selection of a list that is still empty must do no harm to the refresh that
    // follows.
    list->SelectRow(-1);
    Refreshed();
    ASSERT_EQ(list->Model().rowCount(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(list->Model().Row(int(i)).Flag, cases[i].shown) << cases[i].flag;
        EXPECT_EQ(list->Model().Row(int(i)).Name, std::string("f_") + cases[i].flag);
    }
}

TEST_F(GameList, MenuDetailsJoinAndHost) {
    const std::string id = Create("duel", "3", "1");
    Refreshed();
    QStringList captions;
    // Separators have no caption, so a dash marks them and their places in the menu are checked
    // too.
    for (QAction* a : list->pmGamePop->actions()) captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions,
              (QStringList{"&Join this game", "View &details", "-", "&Update", "-", "&Host"}));

    // Nothing selected: no details, no join.
    list->Viewdetails1->trigger();
    list->Jointhisgame1->trigger();
    EXPECT_TRUE(chat.empty());
    EXPECT_TRUE(joined.empty());

    list->SelectRow(0);
    list->Viewdetails1->trigger();
    // Each line starts with the stamp from the time callback, and the colour callback's name wraps
    // each value taken from the game.
    EXPECT_EQ(chat, (std::vector<std::string>{
                        "[ts] <b>Details for <pcol=clRed>duel</pcol> by <pcol=clRed>host_duel"
                        "</pcol>:</b>",
                        "[ts] Hostname: <pcol=clRed>10.0.0.5:17011</pcol>",
                        "[ts] Game ID: <pcol=clRed>" + id + "</pcol>"}));

    QTreeView* view = list->lvGames;
    QRect row = view->visualRect(list->Model().index(0, GameListModel::NameColumn));
    // visualRect gives viewport coordinates, so the double click goes to the viewport and not to
    // the view itself.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    // Exactly one entry also confirms that the earlier join without a selection added nothing.
    EXPECT_EQ(joined, std::vector<std::string>{id});

    list->Host1->trigger();
    EXPECT_EQ(hostShown, 1);
}

} // namespace
} // namespace vantalo
