// The "Users" window with the real engine: server lines go in through the
// engine's socket side, what the window sends comes out of it.
#include "app/chat/nickdock.h"
#include "app/lobby/pictures.h"
#include "app/platform/qt_irc_platform.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/accessible_rows.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/recording_line_socket.h"
#include "support/wait_until.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::RecordingLineSocket;

struct Shown {
    std::string nick;
    int flag, rank;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.nick << " " << s.flag << " " << s.rank << "}";
}

std::vector<Shown> Rows(const TfrmdkNickList& list) {
    std::vector<Shown> out;
    for (const UserRow& r : list.Model().Users().Rows()) out.push_back({r.Nick, r.Flag, r.Rank});
    return out;
}

// Wires a nick list to an engine the way the main window does.
struct Window {
    QMainWindow site;
    QListWidget buddies, ignores;
    QLineEdit input;
    QString channel = "#c";
    QString caption;
    std::unique_ptr<TfrmdkNickList> list;

    explicit Window(TRizizu& irc) {
        list = std::make_unique<TfrmdkNickList>(
            &site, TfrmdkNickList::Links{irc, &buddies, ignores, input, [this] { return channel; },
                                         [this](const QString& c) { caption = c; }, {}});
        irc.OnNames = [this](sv n, sv c, bool e) { list->ircNames(n, c, e); };
        irc.OnWho = [this](sv c, sv n, sv u, sv h, sv name, sv s, sv st, sv o, bool e) {
            list->ircWho(c, n, u, h, name, s, st, o, e);
        };
        irc.OnQuoteServer = [this](sv line) {
            if (line.find(" 311 ") != sv::npos) list->Whois311(line);
        };
        irc.AfterUserJoin = [this](sv nick, sv, sv) { list->AddUser(nick); };
        irc.AfterUserPart = [this](sv nick, sv, sv, sv) { list->RemoveUser(nick); };
        irc.AfterUserQuit = [this](sv nick, sv) { list->RemoveUser(nick); };
        irc.AfterUserKick = [this](sv kicked, sv, sv, sv) { list->RemoveUser(kicked); };
        irc.AfterUserNickChange = [this](sv o, sv n) { list->RenameUser(o, n); };
        site.show();
        list->show();
    }
};

class NickList : public ::testing::Test {
protected:
    void SetUp() override {
        irc.IrcOptions.MyNick = "me";
        irc.IrcOptions.ServerHost = "127.0.0.1";
        irc.IrcOptions.ServerPort = "6667";
        irc.Connect();
        socket().RaiseConnected();
        irc.SetPhase(TRizizu::LinePhase::Main);
        socket().TakeLines();
        Receive(":me!u@h JOIN :#c");
    }
    RecordingLineSocket& socket() { return *shared->current; }
    void Receive(const std::string& line) { socket().RaiseLine(line); }
    // Fills the channel with NAMES and the end of NAMES.
    void Names(const std::string& names) {
        Receive(":srv 353 me = #c :" + names);
        Receive(":srv 366 me #c :End of /NAMES list.");
    }
    void Who(const std::string& channel, const std::string& nick, const std::string& realName) {
        Receive(":srv 352 me " + channel + " ~u host srv " + nick + " H :0 " + realName);
    }
    void Select(int row) {
        win.list->lvNicks->setCurrentIndex(win.list->Model().index(row, 2));
    }

    std::shared_ptr<RecordingLineSocket::Shared> shared =
        std::make_shared<RecordingLineSocket::Shared>();
    TRizizu irc{test::RecordingPlatform(shared), 1};
    Window win{irc};
};

TEST_F(NickList, NamesRefillShowsTheMergedNamesAndAllAt366) {
    // A server ends the reply with a blank: the registry keeps an empty
    // entry, which must not become an empty row.
    Receive(":srv 353 me = #c :@op +v bob ");
    EXPECT_TRUE(Rows(*win.list).empty()) << "the reply is merged after the refill";
    Receive(":srv 353 me = #c :carl ");
    EXPECT_EQ(Rows(*win.list), (std::vector<Shown>{{"op", 49, 74}, {"+v", 49, 74}, {"bob", 49, 74}}));
    Receive(":srv 366 me #c :End of /NAMES list.");
    std::vector<Shown> all{{"op", 49, 74}, {"+v", 49, 74}, {"bob", 49, 74}, {"carl", 49, 74}};
    EXPECT_EQ(Rows(*win.list), all);
    EXPECT_EQ(win.caption, "Vantalo - #c (4)");

    // A later NAMES is the whole list again: nobody is listed twice, and a
    // user gone meanwhile stays gone.
    Names("@op +v carl");
    EXPECT_EQ(Rows(*win.list), (std::vector<Shown>{{"op", 49, 74}, {"+v", 49, 74}, {"carl", 49, 74}}));
    EXPECT_EQ(win.caption, "Vantalo - #c (3)");

    // Replies for a channel we are not in, or for none, leave the list alone.
    for (const char* line : {":srv 366 me #nowhere :End of /NAMES list.",
                             ":srv 353 me = #nowhere :zed", ":srv 366 me * :End of /NAMES list.",
                             ":srv 366 me :End of /NAMES list."}) {
        Receive(line);
        EXPECT_EQ(win.list->Model().rowCount(), 3) << line;
    }
}

TEST_F(NickList, WhoAndWhoisGiveTheRightPictures) {
    Names("@op +v bob carl dave eve fay");
    struct Case {
        const char* nick;
        const char* realName;
        int flag, rank;
    } cases[] = {
        {"bob", "48 5 UK Vantalo2", 48, 67},
        {"carl", "70 15 UK x", 49, 74},     // outside the pictures: question marks
        {"dave", "hello world", 49, 74},    // not numbers
        {"eve", "61 11", 61, 73},
        {"fay", "3 -5", 3, 57},             // a rank of -5 shows picture 57, as it is
        {"nobody", "1 1", 0, 0},            // no row: nothing changes
    };
    for (const Case& c : cases) Who("#c", c.nick, c.realName);
    for (const Case& c : cases) {
        int row = win.list->FindListViewItem(c.nick);
        if (std::string(c.nick) == "nobody") {
            EXPECT_EQ(row, -1);
            continue;
        }
        ASSERT_GE(row, 0) << c.nick;
        EXPECT_EQ(Rows(*win.list)[row], (Shown{c.nick, c.flag, c.rank}));
    }

    // Replies for another channel, or the channel in other letter case, or
    // the end of WHO, change nothing.
    Who("#other", "op", "5 5");
    Who("#C", "op", "5 5");
    Receive(":srv 315 me #c :End of /WHO list.");
    EXPECT_EQ(Rows(*win.list)[0], (Shown{"op", 49, 74}));

    // The WHOIS user reply carries the descriptor after the "*".
    Receive(":srv 311 me op ~o 1.2.3.4 * :12 2 US Vantalo2");
    EXPECT_EQ(Rows(*win.list)[0], (Shown{"op", 12, 64}));
    Receive(":srv 311 me +v ~o 1.2.3.4 * :12 2 US Vantalo2");
    EXPECT_EQ(Rows(*win.list)[1], (Shown{"+v", 12, 64})) << "the voice mark stays in the name";

    // The view paints the pictures the rows name.
    QImage shot = win.list->lvNicks->viewport()->grab().toImage();
    QRect cell = win.list->lvNicks->visualRect(win.list->Model().index(0, 0));
    QImage flag = FlagPixmap(12).toImage();
    int y = cell.top() + (cell.height() - flag.height()) / 2;
    EXPECT_EQ(shot.pixelColor(cell.left() + 2 + 8, y + 5), flag.pixelColor(8, 5));
}

TEST_F(NickList, BuddyShownOverIgnored) {
    Names("bob carl dave");
    win.buddies.addItem("BOB");
    win.ignores.addItem("bob");
    win.ignores.addItem("Carl");
    for (const char* nick : {"bob", "carl", "dave"}) Who("#c", nick, "1 1");
    EXPECT_EQ(Rows(*win.list), (std::vector<Shown>{{"bob", 1, 75}, {"carl", 1, 76}, {"dave", 1, 63}}));
}

// A screen reader hears each row as text: the pictures' names beside the
// nick, and the whole row as the name cell's description.
TEST_F(NickList, RowsReadAsTextThroughTheAccessibleTable) {
    Names("bob carl dave erin");
    win.buddies.addItem("Carl");
    win.ignores.addItem("dave");
    Who("#c", "bob", "55 7 MD Vantalo2");
    Who("#c", "carl", "0 2 UK Vantalo2");
    Who("#c", "dave", "41 11 RU Vantalo2");
    const struct {
        int row;
        QStringList cells;
        QString description;
    } cases[] = {
        {0, {"Moldova", "Two stars", "bob"}, "bob, Moldova, Two stars"},
        {1, {"United Kingdom", "Buddy", "carl"}, "carl, United Kingdom, Buddy"},
        {2, {"Russia", "Ignored", "dave"}, "dave, Russia, Ignored"},
        {3, {"Unknown", "Unknown rank", "erin"}, "erin, Unknown, Unknown rank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const test::AccessibleRow read = test::ReadAccessibleRow(*win.list->lvNicks, c.row, 2);
        EXPECT_EQ(read.cells, c.cells);
        EXPECT_EQ(read.description, c.description);
    }

    // A change of pictures reaches the row's description too.
    Receive(":srv 311 me erin ~e 1.2.3.4 * :13 0 FR Vantalo2");
    EXPECT_EQ(test::ReadAccessibleRow(*win.list->lvNicks, 3, 2).description,
              "erin, France, Red chevron");
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(win.list->lvNicks);
    EXPECT_EQ(view->text(QAccessible::Name), "User list");
    EXPECT_EQ(view->text(QAccessible::Description),
              "User list: Users on the current channel are listed here.");
}

TEST_F(NickList, DuplicateRowsAndTheFirstRowRule) {
    Names("bob Bob x BOB");
    EXPECT_EQ(win.list->FindListViewItem("bOb"), 0);
    Who("#c", "BOB", "7 1");
    EXPECT_EQ(Rows(*win.list)[0], (Shown{"bob", 7, 63}));
    EXPECT_EQ(Rows(*win.list)[1], (Shown{"Bob", 49, 74}));

    Receive(":bob!u@h PART #c");
    EXPECT_EQ(win.list->FindListViewItem("bob"), 0);
    EXPECT_EQ(Rows(*win.list)[0].nick, "Bob");
    EXPECT_EQ(win.caption, "Vantalo - #c (3)") << "a removal updates the count";

    // Only the nick column has text; an empty text finds nothing.
    EXPECT_EQ(win.list->FindListViewItem("x", 0), -1);
    EXPECT_EQ(win.list->FindListViewItem(""), -1);
    // A KICK without a reason names an empty nick: nothing happens, and the
    // connection stays.
    Receive(":op!u@h KICK #c");
    Receive(":op!u@h KICK #c :");
    EXPECT_EQ(win.list->Model().rowCount(), 3);
    EXPECT_TRUE(socket().open);
}

TEST_F(NickList, JoinPartQuitKickAndNickChange) {
    Names("@op bob");
    Who("#c", "bob", "20 4");
    socket().TakeLines();

    Receive(":dave!u@h JOIN :#c");
    EXPECT_EQ(Rows(*win.list).back(), (Shown{"dave", 49, 74}));
    EXPECT_EQ(socket().TakeLines(), (std::vector<std::string>{"WHOIS dave"}));

    Receive(":bob!u@h NICK :robert");
    EXPECT_EQ(Rows(*win.list)[1], (Shown{"robert", 20, 66})) << "pictures stay";
    EXPECT_EQ(win.list->FindListViewItem("bob"), -1);
    EXPECT_EQ(win.list->FindListViewItem("ROBERT"), 1);

    Receive(":robert!u@h QUIT :bye");
    Receive(":op!u@h KICK #c dave :out");
    EXPECT_EQ(Rows(*win.list), (std::vector<Shown>{{"op", 49, 74}}));
    Receive(":ghost!u@h QUIT :bye");
    EXPECT_EQ(win.list->Model().rowCount(), 1);
}

TEST_F(NickList, ContextMenuKeepsBuddiesAndIgnores) {
    Names("op bob");
    Who("#c", "bob", "20 4");
    socket().TakeLines();

    // With no row selected every item does nothing.
    for (QAction* a : win.list->PopupMenu()->actions()) a->trigger();
    EXPECT_EQ(win.buddies.count(), 0);
    EXPECT_EQ(win.ignores.count(), 0);
    EXPECT_TRUE(socket().TakeLines().empty());

    Select(1);
    win.list->Addtobuddylist1->trigger();
    win.list->Addtobuddylist1->trigger();
    EXPECT_EQ(win.buddies.count(), 2) << "added twice";
    EXPECT_EQ(Rows(*win.list)[1].rank, 75);

    win.list->Removefrombuddylist1->trigger();
    EXPECT_EQ(win.buddies.count(), 1) << "one entry removed";
    EXPECT_EQ(Rows(*win.list)[1].rank, 74);
    EXPECT_EQ(socket().TakeLines(), (std::vector<std::string>{"WHOIS bob"}));
    Receive(":srv 311 me bob ~b 1.2.3.4 * :20 4 UK Vantalo2");
    EXPECT_EQ(Rows(*win.list)[1].rank, 75) << "still a buddy";

    win.list->Removefrombuddylist1->trigger();
    win.list->Ignore1->trigger();
    EXPECT_EQ(win.ignores.count(), 1);
    EXPECT_EQ(Rows(*win.list)[1].rank, 76);
    socket().TakeLines();
    win.list->Unignore1->trigger();
    EXPECT_EQ(win.ignores.count(), 0);
    EXPECT_EQ(Rows(*win.list)[1].rank, 74);
    EXPECT_EQ(socket().TakeLines(), (std::vector<std::string>{"WHOIS bob"}));
    Receive(":srv 311 me bob ~b 1.2.3.4 * :20 4 UK Vantalo2");
    EXPECT_EQ(Rows(*win.list)[1].rank, 66);

    const QStringList captions{"&Private message", "&Add to Buddies", "&Remove from Buddies",
                               "&Ignore", "&Unignore"};
    QStringList shown;
    for (QAction* a : win.list->PopupMenu()->actions()) shown << a->text();
    EXPECT_EQ(shown, captions);
}

TEST_F(NickList, PrivateMessageAndDoubleClick) {
    Names("op bob");
    win.input.setText("draft");
    QTreeView* view = win.list->lvNicks;
    QRect bob = view->visualRect(win.list->Model().index(1, 2));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, bob.center());
    EXPECT_EQ(win.input.text(), "/msg bob ");
    EXPECT_EQ(win.input.cursorPosition(), win.input.text().size());

    // Below the last row nothing is selected: the input line is emptied.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       QPoint(bob.center().x(), bob.bottom() + 40));
    EXPECT_EQ(win.list->SelectedRow(), -1);
    EXPECT_EQ(win.input.text(), "");

    Select(0);
    win.list->Sendprivatemessage1->trigger();
    EXPECT_EQ(win.input.text(), "/msg op ");

    // Return in the list does the same.
    Select(1);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(win.input.text(), "/msg bob ");
}

// A new NAMES list keeps the selected user selected where the rows moved,
// without moving the list's current row while the keyboard is elsewhere;
// a user gone at the end of the burst is no longer selected.
TEST_F(NickList, NamesKeepTheSelectedUserAndLeaveTheFocusAlone) {
    Names("op bob carl dave");
    win.list->SelectRow(2);
    ASSERT_EQ(win.list->SelectedRow(), 2);
    win.input.setFocus();
    int currentMoves = 0, resets = 0;
    QObject::connect(win.list->lvNicks->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&] { ++currentMoves; });
    QObject::connect(&win.list->Model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    Receive(":srv 353 me = #c :bob");
    Receive(":srv 353 me = #c :carl dave eve");
    Receive(":srv 366 me #c :End of /NAMES list.");
    EXPECT_EQ(win.list->SelectedNick(), "carl");
    EXPECT_EQ(win.list->SelectedRow(), 1);
    Names("bob dave eve");
    EXPECT_EQ(win.list->SelectedRow(), -1);
    EXPECT_EQ(currentMoves, 0);
    EXPECT_EQ(resets, 0);
}

TEST_F(NickList, WhoTimerAsksForTheChannel) {
    win.channel = "#Other";
    win.list->tmrWhoCompatTimer();
    EXPECT_EQ(socket().TakeLines(), (std::vector<std::string>{"WHO #Other"}));
}

TEST_F(NickList, CannotBeClosed) {
    EXPECT_FALSE(win.list->close());
    EXPECT_TRUE(win.list->isVisible());
    EXPECT_EQ(win.list->windowTitle(), "Users");
}

// Against a real server: ngircd's NAMES and WHO fill the list of a second
// client with the flag and rank of the first.
TEST(NickListNgircd, RealServerFillsFlagsAndRanks) {
    test::NgircdServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    auto client = [&](const char* nick, const char* descriptor) {
        auto irc = std::make_unique<TRizizu>(QtIrcPlatform(), 3);
        ApplyProgramEngineSettings(*irc);
        irc->IrcOptions.ServerHost = server.host().toStdString();
        irc->IrcOptions.ServerPort = std::to_string(server.port());
        irc->IrcOptions.MyNick = nick;
        irc->IrcOptions.UserName = descriptor;
        irc->SocksOptions.SocksLevel = "5";
        return irc;
    };
    auto alice = client("Alice", "55 3 MD Vantalo2");
    auto bob = client("Bob", "48 11 UK Vantalo2");
    Window win(*bob);
    bool aliceIn = false, bobIn = false;
    alice->OnMOTD = [&](sv, bool end) {
        if (end) alice->Join("#c");
    };
    alice->AfterJoined = [&](sv) { aliceIn = true; };
    bob->OnMOTD = [&](sv, bool end) {
        if (end) bob->Join("#c");
    };
    alice->Connect();
    ASSERT_TRUE(test::WaitUntil([&] { return aliceIn; }));
    bob->AfterJoined = [&](sv channel) {
        bobIn = true;
        bob->Quote("WHO " + std::string(channel));
    };
    bob->Connect();
    ASSERT_TRUE(test::WaitUntil([&] {
        return bobIn && win.list->Model().rowCount() == 2 &&
               win.list->Model().Users().Row(win.list->FindListViewItem("alice")).Flag == 55 &&
               win.list->Model().Users().Row(win.list->FindListViewItem("bob")).Flag == 48;
    })) << ::testing::PrintToString(Rows(*win.list));
    EXPECT_EQ(Rows(*win.list)[win.list->FindListViewItem("Alice")], (Shown{"Alice", 55, 65}));
    EXPECT_EQ(Rows(*win.list)[win.list->FindListViewItem("Bob")], (Shown{"Bob", 48, 73}));
}

} // namespace
} // namespace vantalo
