// The paced send queue against ngircd with its default flood limits: a
// flood of CTCP requests, a run of typed lines and automatic WHOIS lines
// at once, and the client stays connected throughout.
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <string>

namespace vantalo {
namespace {

using test::WaitUntil;

TEST(SendPacingNgircd, AFloodIsAnsweredSparinglyAndTypedLinesAllArriveInOrder) {
    test::NgircdServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    test::IrcPeer alice(server, "Alice"), bob(server, "Bob");
    ASSERT_TRUE(alice.ConnectAndWait());
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait("#test"));
    ASSERT_TRUE(alice.JoinAndWait("#test"));

    // A raw client sends CTCP requests as fast as it can.
    test::RawIrcClient mallory;
    ASSERT_TRUE(mallory.LogOn(server, "Mallory"));
    QByteArray flood;
    for (int i = 0; i < 30; ++i)
        flood += i % 2 ? "PRIVMSG Alice :\x01VERSION\x01\r\n" : "PRIVMSG Alice :\x01TIME\x01\r\n";
    mallory.Write(flood);

    // Meanwhile Alice's program asks WHOIS for users and her user types.
    {
        TAutomaticLines automatic(alice.irc);
        for (const char* nick : {"Bob", "Mallory", "Bob", "Alice", "Mallory"}) alice.irc.Whois(nick);
    }
    const int lines = 8;
    for (int i = 0; i < lines; ++i) alice.irc.PrivateMessage("#test", "line " + std::to_string(i));

    ASSERT_TRUE(bob.SawStart("OnChannelMessage|#test|line " + std::to_string(lines - 1) + "|", 60000))
        << ::testing::PrintToString(bob.log.lines);
    int next = 0;
    for (const std::string& l : bob.log.lines) {
        if (l.rfind("OnChannelMessage|#test|line ", 0) == 0) {
            EXPECT_EQ(l, "OnChannelMessage|#test|line " + std::to_string(next++) +
                             "|Alice|~Username|127.0.0.1");
        }
    }
    EXPECT_EQ(next, lines);

    // Thirty requests from one sender: one answer.
    ASSERT_TRUE(mallory.WaitFor("NOTICE Mallory"));
    test::Spin(3000);
    const QByteArray received = mallory.Received();
    EXPECT_EQ(received.count("NOTICE Mallory :\x01"), 1) << received.toStdString();
    EXPECT_FALSE(alice.log.Contains("OnDisconnect"));
    EXPECT_EQ(alice.Count("OnServerError"), 0);
    EXPECT_TRUE(alice.irc.IsConnected());
}

} // namespace
} // namespace vantalo
