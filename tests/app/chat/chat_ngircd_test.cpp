// The chat handlers over a real connection: a user away in a channel of a
// real ngircd, highlighted by another user, a refused join, and a flood.
#include "app/chat/away.h"
#include "app/chat/chanlistform.h"
#include "app/chat/chat_events.h"
#include "app/chat/input_line.h"
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/lobby/loginform.h"
#include "app/platform/qt_irc_platform.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "core/irc/engine_settings.h"
#include "core/settings/settings_store.h"
#include "support/irc_event_log.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/tcp_relay.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::WaitUntil;

void Prepare(TRizizu& irc, const test::NgircdServer& server, const std::string& nick) {
    ApplyProgramEngineSettings(irc);
    irc.IrcOptions.ServerHost = server.host().toStdString();
    irc.IrcOptions.ServerPort = std::to_string(server.port());
    irc.IrcOptions.MyNick = nick;
    irc.IrcOptions.UserName = "48 5 UK Vantalo2";
    irc.SocksOptions.SocksLevel = "5";
}

TEST(ChatNgircd, AwayUserAnswersThreeHighlightsOnceAndRefusedJoinsShow) {
    test::NgircdServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TestPrompts prompts;
    TProgram program(prompts);
    SettingsStore store;
    TfrmSettings settings(store, prompts);
    TfrmMessages messages;
    TRizizu bob(QtIrcPlatform(), 1), ann(QtIrcPlatform(), 2);
    Prepare(bob, server, "Bob");
    Prepare(ann, server, "Ann");
    std::vector<std::string> log;
    ChatLinks links{program.frmMain(),
                    settings,
                    bob,
                    [&](const std::string& line) { log.push_back(line); },
                    [] { return std::string(); },
                    [] { return std::string(); },
                    [] { return std::string("Bob"); },
                    [] { return std::string("#lobby"); },
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    {}};
    TAwayMode away(links, messages);
    TChatEvents events(links, away);
    events.Attach(bob);
    bool bobReady = false;
    bob.AfterJoined = [&](sv) { bobReady = true; };
    test::IrcEventLog annLog;
    annLog.Attach(ann);

    bob.Connect();
    ann.Connect();
    ASSERT_TRUE(WaitUntil([&] { return bob.Phase() == TRizizu::LinePhase::Main; }));
    ASSERT_TRUE(annLog.Contains("OnMOTD|End of MOTD command|1") ||
                WaitUntil([&] { return annLog.Contains("OnMOTD|End of MOTD command|1"); }));
    ann.Join("#lobby");
    ASSERT_TRUE(WaitUntil([&] { return annLog.Contains("AfterJoined|#lobby"); }));
    bob.Join("#lobby");
    ASSERT_TRUE(WaitUntil([&] { return bobReady; }));

    settings.cbSendAwayHiLite->setChecked(true);
    away.GoAway("at work");
    for (int i = 0; i < 3; ++i) ann.PrivateMessage("#lobby", "bob, game?");
    ASSERT_TRUE(WaitUntil([&] { return away.Book().Highlights() == 3; }));
    ASSERT_TRUE(WaitUntil(
        [&] { return annLog.Contains("AfterPrivateMessage|Bob|~Username|127.0.0.1|Away: at work"); }));
    test::Spin(300);
    int replies = 0;
    for (const auto& l : annLog.lines)
        if (l.rfind("AfterPrivateMessage|Bob|", 0) == 0) ++replies;
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(away.lblHiLites->text(), QStringLiteral("3"));
    EXPECT_EQ(messages.Lines().size(), 3);

    // A join refused by a channel key is never silent.
    ann.Join("#locked");
    ASSERT_TRUE(WaitUntil([&] { return annLog.Contains("AfterJoined|#locked"); }));
    ann.Quote("MODE #locked +k sesame");
    // Ann's lines wait their turn in her send queue.
    ASSERT_TRUE(WaitUntil([&] { return annLog.Contains("OnMode|Ann|#locked|sesame"); }, 30000))
        << ::testing::PrintToString(annLog.lines);
    log.clear();
    bob.Join("#locked");
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& l : log)
            if (l.rfind("IRC Error: #locked Cannot join channel (+k)", 0) == 0) return true;
        return false;
    }, 5000))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(bob.IsConnected());
    events.Detach(bob);
    bob.AfterJoined = nullptr;
}

// The main window's rules for refused joins and a refused nick, on the
// program's own engine. ngircd's replies come from real commands (it echoes
// the command word of 461 as sent: "Join"); forms only other servers use are
// fed to the engine as they send them.
TEST(ChatNgircd, RefusedJoinsOfferTheChannelListAndARefusedNickGoesBackToLogOn) {
    test::NgircdServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    TestPrompts prompts;
    TProgram program(prompts);
    TfrmMain& main = program.frmMain();
    TfrmChanList& list = *program.forms().frmChanList;
    TfrmLogin& login = program.frmLogin();
    Prepare(main.irc, server, "Tester");
    // Someone else's channel, so each LIST that goes out brings a row back.
    TRizizu ann(QtIrcPlatform(), 2);
    Prepare(ann, server, "Ann");
    test::IrcEventLog annLog;
    annLog.Attach(ann);
    ann.Connect();
    ASSERT_TRUE(WaitUntil([&] { return annLog.Contains("OnMOTD|End of MOTD command|1"); }));
    ann.Join("#busy");
    ASSERT_TRUE(WaitUntil([&] { return annLog.Contains("AfterJoined|#busy"); }));

    const auto hasRow = [&](const char* channel) {
        return !list.lvChans->findItems(QString::fromLatin1(channel), Qt::MatchExactly).isEmpty();
    };
    const std::string me = server.name().toStdString();
    struct Case {
        const char* what;
        std::function<void()> cause;
        bool offersList;
    } cases[] = {
        // An empty channel box: the join after the MOTD has no channel.
        {"461 Join from ngircd", [&] { main.irc.Connect(); }, true},
        {"403 from ngircd", [&] { main.irc.Join("nochannel"); }, true},
        {"461 JOIN", [&] { main.irc.ReceiveLine(":" + me + " 461 Tester JOIN :Not enough parameters"); }, true},
        {"437", [&] { main.irc.ReceiveLine(":" + me + " 437 Tester #held :Nick/channel is temporarily unavailable"); }, true},
        {"461 for another command", [&] { main.irc.ReceiveLine(":" + me + " 461 Tester PRIVMSG :Syntax error"); }, false},
    };
    ASSERT_TRUE(login.Channel().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.hide();
        list.Clear();
        list.AddRow("#stale", "9", "");
        list.PartBeforeJoin = true;
        c.cause();
        if (!c.offersList) {
            EXPECT_FALSE(list.isVisible());
            EXPECT_TRUE(hasRow("#stale"));
            EXPECT_TRUE(list.PartBeforeJoin);
            continue;
        }
        // Shown and emptied at once; the LIST went out when the server's rows come back.
        ASSERT_TRUE(WaitUntil([&] { return list.isVisible(); })) << main.ChatText().toStdString();
        EXPECT_FALSE(hasRow("#stale"));
        EXPECT_FALSE(list.PartBeforeJoin);
        EXPECT_TRUE(WaitUntil([&] { return hasRow("#busy"); }));
    }
    EXPECT_TRUE(prompts.asked.isEmpty());

    // 432: the box, QUIT, and back to the log-on dialog.
    main.show();
    ASSERT_TRUE(main.isVisible());
    int quits = 0;
    main.irc.BeforeQuit = [&](sv) { ++quits; };
    main.irc.NickChange("b@d");
    ASSERT_TRUE(WaitUntil([&] { return !prompts.asked.isEmpty(); }));
    EXPECT_EQ(prompts.asked.back().text, QStringLiteral("Invalid nickname. Please choose another."));
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(WaitUntil([&] { return !main.irc.IsConnected(); }));
    main.irc.BeforeQuit = nullptr;
}

// A server that pours lines in (a message of the day of 30,000 lines) does
// not keep the window from its input: a line typed into the input line while
// the flood runs leaves the program before the flood ends, and reaches
// another user. The client's bytes are watched on their way to the server,
// which reads them only once its own output has drained.
TEST(ChatNgircd, LineTypedDuringAFloodIsSentBeforeItEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString motd = dir.filePath("motd.txt");
    {
        QFile file(motd);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 30000; ++i)
            file.write(QByteArray("flood line ") + QByteArray::number(i) +
                       " of the message of the day, long enough to look like chat\n");
    }
    test::NgircdServer::Options options;
    options.motdFile = motd;
    test::NgircdServer server(options);
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    test::IrcPeer ann(server, "Ann");
    ASSERT_TRUE(ann.ConnectAndWait());
    test::TcpRelay relay(server.port());
    ASSERT_TRUE(relay.Listen());

    bool floodEnded = false;
    int floodLines = 0;
    bool sentBeforeEnd = false;
    relay.OnClientBytes = [&](const QByteArray& sent) {
        if (!floodEnded) sentBeforeEnd = sent.contains("PRIVMSG Ann :typed while flooded\r\n");
    };
    TestPrompts prompts;
    TProgram program(prompts);
    TfrmMain& main = program.frmMain();
    Prepare(main.irc, server, "Bob");
    main.irc.IrcOptions.ServerPort = std::to_string(relay.port());
    main.show();
    auto presenterMotd = main.irc.OnMOTD;
    main.irc.OnMOTD = [&](sv line, bool end) {
        floodEnded = floodEnded || end;
        presenterMotd(line, end);
    };
    auto chatQuote = main.irc.OnQuoteServer;
    main.irc.OnQuoteServer = [&](sv line) {
        ++floodLines;
        chatQuote(line);
    };
    main.irc.Connect();
    ASSERT_TRUE(WaitUntil([&] { return floodLines > 100; }));
    ASSERT_FALSE(floodEnded);

    // The typed line's Return goes through the event queue, as a key press does.
    main.Memo1->setText(QStringLiteral("/msg Ann typed while flooded"));
    QCoreApplication::postEvent(main.Memo1,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    ASSERT_TRUE(WaitUntil([&] { return floodEnded; }, 60000));
    EXPECT_TRUE(sentBeforeEnd) << floodLines << " lines of the flood seen; sent: "
                               << relay.fromClient().toStdString();
    EXPECT_TRUE(ann.Saw("AfterPrivateMessage|Bob|~Username|127.0.0.1|typed while flooded", 10000))
        << ::testing::PrintToString(ann.log.lines);
    main.irc.OnMOTD = presenterMotd;
    main.irc.OnQuoteServer = chatQuote;
}

} // namespace
} // namespace vantalo
