// The engine over real sockets against a real ngircd on loopback.
#include "app/platform/qt_irc_platform.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/irc_event_log.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"
#include "support/refused_port.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantalo {
namespace {

using test::IrcEventLog;
using test::NgircdServer;
using test::WaitUntil;

using Client = test::IrcPeer;

// Each test gets its own fixture object and so its own freshly started ngircd: channels and nicks
// from one test cannot reach the next. Clients are locals of the test body, so they are destroyed
// before the server they talk to.
class RizizuNgircd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }
    NgircdServer server;
};

TEST_F(RizizuNgircd, TwoClientsTalkJoinPartAndQuit) {
    Client alice(server, "Alice"), bob(server, "Bob");
    for (Client* c : {&alice, &bob}) {
        c->irc.Connect();
        // The trailing 1 marks the end-of-list event; entries before it carry 0. Waiting for it
        // means login is complete before any command is sent.
        ASSERT_TRUE(c->Saw("OnMOTD|End of MOTD command|1")) << ::testing::PrintToString(c->log.lines);
        EXPECT_EQ(c->log.lines.front(), "OnConnect");
        EXPECT_TRUE(c->irc.IsConnected());
        EXPECT_EQ(c->irc.GetCurrentServer(), "irc.vantalo.test");
        EXPECT_EQ(c->irc.Phase(), TRizizu::LinePhase::Main);
    }
    // ngircd's WHO tells what USER sent: ident, address and real name.
    alice.irc.Join("#test");
    // Alice has to be in the channel before Bob joins: the first to enter creates it and becomes
    // operator, which the "@Alice" checks below rely on.
    ASSERT_TRUE(alice.Saw("AfterJoined|#test"));
    ASSERT_TRUE(alice.Saw("OnNames|End of /Names|#test|1"));
    EXPECT_TRUE(alice.log.Contains("OnNames|@Alice|#test|0"));
    EXPECT_EQ(alice.irc.ChannelNicks("#test"), "@Alice");

    bob.irc.Join("#test");
    ASSERT_TRUE(bob.Saw("OnNames|End of /Names|#test|1"));
    ASSERT_TRUE(alice.Saw("AfterUserJoin|Bob|~Username@127.0.0.1|#test"));
    EXPECT_EQ(alice.irc.ChannelNicks("#test"), "@Alice,Bob");
    const std::string bobNames = bob.irc.ChannelNicks("#test");
    // The order comes from the server's names reply, so both are accepted.
    EXPECT_TRUE(bobNames == "Bob,@Alice" || bobNames == "@Alice,Bob") << bobNames;

    bob.irc.Quote("WHO #test");
    ASSERT_TRUE(bob.Saw("OnWho|End of /Who||||||||1"));
    // "H@" means present and channel operator. The hop count keeps its leading colon, and the last
    // 0 says this is an entry, not the end of the list.
    EXPECT_TRUE(bob.log.Contains(
        "OnWho|#test|Alice|~Username|127.0.0.1|48 5 UK Vantalo2|irc.vantalo.test|H@|:0|0"))
        << ::testing::PrintToString(bob.log.lines);

    alice.irc.PrivateMessage("#test", "hello all");
    EXPECT_TRUE(bob.Saw("OnChannelMessage|#test|hello all|Alice|~Username|127.0.0.1"));
    EXPECT_TRUE(alice.log.Contains("BeforePrivateMessage|#test|hello all"));

    // The caller supplies the closing \x01 itself; the receiver gets the bare text "waves".
    alice.irc.CtcpRequest("#test", "ACTION waves\x01");
    EXPECT_TRUE(bob.Saw("AfterAction|Alice|waves|#test"));

    alice.irc.PrivateMessage("Bob", "psst");
    EXPECT_TRUE(bob.Saw("AfterPrivateMessage|Alice|~Username|127.0.0.1|psst"));

    // Answered automatically, to the sender, as a NOTICE.
    bob.irc.CtcpRequest("Alice", "VERSION\x01");
    EXPECT_TRUE(bob.Saw("OnNotice|Alice|\x01VERSION Vantalo 2.0.0 Final"));
    // Bob already holds the reply, so Alice has handled the request and the absence of this event
    // is meaningful.
    EXPECT_FALSE(alice.log.Contains("AfterCtcp|Bob|VERSION|Alice"));

    alice.irc.NickChange("Alicia");
    EXPECT_EQ(alice.irc.IrcOptions.MyNick, "Alice"); // until the server confirms
    ASSERT_TRUE(alice.Saw("AfterNickChanged|Alice|Alicia"));
    EXPECT_TRUE(alice.log.Contains("BeforeNickChange|Alice|Alicia"));
    EXPECT_EQ(alice.irc.IrcOptions.MyNick, "Alicia");
    EXPECT_TRUE(bob.Saw("AfterUserNickChange|Alice|Alicia"));

    bob.irc.Part("#test", "bye");
    EXPECT_TRUE(bob.Saw("AfterParted|#test"));
    EXPECT_TRUE(alice.Saw("AfterUserPart|Bob|~Username@127.0.0.1|#test|bye"));
    // After parting, the lookup returns this literal text, not an empty list.
    EXPECT_EQ(bob.irc.ChannelNicks("#test"), "unknown channel");
    // Bob is gone, and the operator mark has followed Alice through her nick change.
    EXPECT_EQ(alice.irc.ChannelNicks("#test"), "@Alicia");

    // Bob must share a channel with Alice again, or the server would not tell her that he quit.
    bob.irc.Join("#test");
    ASSERT_TRUE(alice.Saw("AfterUserJoin|Bob|~Username@127.0.0.1|#test"));
    bob.irc.Quit("see you");
    EXPECT_TRUE(bob.log.Contains("BeforeQuit|see you"));
    ASSERT_TRUE(bob.Saw("OnDisconnect"));
    EXPECT_FALSE(bob.irc.IsConnected());
    ASSERT_TRUE(WaitUntil([&] {
        // Matches by prefix, leaving the host and the quit text open.
        return std::any_of(alice.log.lines.begin(), alice.log.lines.end(),
                           [](const std::string& l) { return l.rfind("AfterUserQuit|Bob|", 0) == 0; });
    }));

    // A send without a connection is reported, not thrown.
    bob.log.Take();
    bob.irc.PrivateMessage("#test", "anyone?");
    EXPECT_TRUE(bob.Saw("OnError|10057"));
    EXPECT_FALSE(bob.log.Contains("OnDisconnect"));
}

TEST_F(RizizuNgircd, FailedConnectSendsNothingAndReportsClose) {
    Client c(server, "Carol");
    const test::RefusedLoopbackPort refusing;
    // Replaces the port of the running server, and has to happen before Connect.
    c.irc.IrcOptions.ServerPort = std::to_string(refusing.port());
    c.irc.Connect();
    ASSERT_TRUE(c.Saw("OnDisconnect"));
    // Compares the whole log, so an OnConnect or any extra event fails too. Waiting for
    // OnDisconnect first ensures the error before it is already recorded.
    ASSERT_EQ(c.log.lines, (std::vector<std::string>{"OnError|10061", "OnDisconnect"}));
    EXPECT_FALSE(c.irc.IsConnected());
}

TEST_F(RizizuNgircd, PingEchoCannotCarryASecondCommand) {
    Client alice(server, "Alice");
    alice.irc.Connect();
    ASSERT_TRUE(alice.Saw("OnMOTD|End of MOTD command|1"));

    // A raw client smuggles a lone CR into the CTCP PING it sends.
    test::RawIrcClient mallory;
    ASSERT_TRUE(mallory.LogOn(server, "Mallory"));
    mallory.Write("PRIVMSG Alice :\x01PING 42\rJOIN #owned\x01\r\n");
    ASSERT_TRUE(mallory.WaitFor("NOTICE Mallory"));
    // An unwanted JOIN gives no event to wait for if all is well, so the test allows 300 ms for
    // one to show up.
    test::Spin(300);
    const QByteArray received = mallory.Received();
    // The echo must close right after "42" and end its line there, with nothing from behind the
    // CR.
    EXPECT_TRUE(received.contains(":Alice!~Username@127.0.0.1 NOTICE Mallory :\x01PING 42\x01\r\n"))
        << received.toStdString();
    EXPECT_FALSE(alice.log.Contains("AfterJoined|#owned"));
    EXPECT_EQ(alice.irc.FindChannel("#owned"), -1);
}

} // namespace
} // namespace vantalo
