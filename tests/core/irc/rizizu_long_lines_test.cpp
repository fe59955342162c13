// Long lines: what the engine sends fits what the server relays with our
// prefix in front; its reckoning of the room, the parts of long messages
// and requests, and what the server tells of itself (005 NICKLEN).
#include "core/irc/message_split.h"
#include "rizizu_test_fixture.h"

namespace vantalo {
namespace {

using test::Events;
using Lines = std::vector<std::string>;

class RizizuLongLines : public test::RizizuFixture {
protected:
    RizizuLongLines() {
        irc.IrcOptions.UserIdent = "Username";
        EnterMainPhase();
    }
    // Words of five letters and a blank, numbered so that nothing repeats.
    static std::string Words(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += ' ';
            text += "w" + std::to_string(10000 + i).substr(1);
        }
        return text;
    }
    // Every line as the server relays it: ":nick!user@host " in front, CR LF behind.
    void ExpectRelayedFit(const Lines& lines, std::size_t userHost) {
        for (const std::string& line : lines)
            EXPECT_LE(1 + irc.IrcOptions.MyNick.size() + 1 + userHost + 1 + line.size() + 2,
                      kIrcLineLimit)
                << line;
    }
};

TEST_F(RizizuLongLines, TheRoomAssumesALongHostUntilOurJoinShowsIt) {
    // ":me!~Username@" and 63 bytes of host, a blank, CR LF.
    EXPECT_EQ(irc.LineRoom(), 510u - (1 + 2 + 1 + 10 + 63 + 1));
    Feed(":me!~Username@127.0.0.1 JOIN #c");
    EXPECT_EQ(irc.LineRoom(), 510u - (1 + 2 + 1 + 19 + 1));
    // The prefix carries the nick of the moment.
    Feed(":me!~Username@127.0.0.1 NICK :longername");
    EXPECT_EQ(irc.LineRoom(), 510u - (1 + 10 + 1 + 19 + 1));
    // A new connection is shown anew.
    ConnectNow();
    EXPECT_EQ(irc.LineRoom(), 510u - (1 + 10 + 1 + 10 + 63 + 1));
}

TEST_F(RizizuLongLines, ALongMessageGoesInPartsEachToldWithItsText) {
    const std::string text = Words(340); // 2,039 bytes
    Lines told;
    {
        TWhenSent done(irc, [&](bool sent, sv part) {
            told.push_back((sent ? "sent|" : "lost|") + std::string(part));
        });
        irc.PrivateMessage("#c", text);
    }
    const Lines sent = Sent();
    ASSERT_GE(sent.size(), 5u);
    ExpectRelayedFit(sent, 1 + 8 + 1 + 63);
    std::string joined;
    Events before;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sent[i].rfind("PRIVMSG #c :", 0), 0u) << sent[i];
        const std::string part = sent[i].substr(12);
        EXPECT_EQ(told[i], "sent|" + part);
        before.push_back("BeforePrivateMessage|#c|" + part);
        joined += (i ? " " : "") + part;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(told.size(), sent.size());
    EXPECT_EQ(log.Take(), before);
    // A message that fits is one line, as ever.
    irc.PrivateMessage("#c", "hello");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG #c :hello"});
}

// A target that leaves next to no room sends nothing rather than a line a
// character.
TEST_F(RizizuLongLines, ATargetThatLeavesNoRoomSendsNothing) {
    Lines told;
    {
        TWhenSent done(irc, [&](bool sent, sv part) {
            told.push_back((sent ? "sent|" : "lost|") + std::string(part));
        });
        irc.PrivateMessage(std::string(440, 'n'), "hello there");
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(told, Lines{"lost|hello there"});
}

TEST_F(RizizuLongLines, ALongCtcpRequestRepeatsItsCommandInEachPart) {
    Feed(":me!~Username@127.0.0.1 JOIN #c");
    const std::string text = Words(150);
    Lines told;
    {
        TWhenSent done(irc, [&](bool, sv part) { told.push_back(std::string(part)); });
        irc.CtcpRequest("#c", "ACTION " + text + "\x01");
    }
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    ExpectRelayedFit(sent, 19);
    std::string joined;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const std::string head = "PRIVMSG #c :\x01" "ACTION ";
        ASSERT_EQ(sent[i].rfind(head, 0), 0u) << sent[i];
        ASSERT_EQ(sent[i].back(), '\x01');
        const std::string part = sent[i].substr(head.size(), sent[i].size() - head.size() - 1);
        EXPECT_EQ(told[i], part);
        joined += (i ? " " : "") + part;
    }
    EXPECT_EQ(joined, text);
}

class RizizuLongLinesPaced : public test::RizizuFixture {
protected:
    RizizuLongLinesPaced() : RizizuFixture(true) {
        EnterMainPhase();
        shared->clock.Advance(60000); // the registration lines are paid for
    }
};

TEST_F(RizizuLongLinesPaced, PartsStillWaitingWhenTheLinkEndsAreToldLost) {
    std::string text(1500, 'x');
    Lines told;
    {
        TWhenSent done(irc, [&](bool sent, sv part) {
            told.push_back((sent ? "sent " : "lost ") + std::to_string(part.size()));
        });
        irc.PrivateMessage("#c", text);
    }
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 1u); // the pace holds the rest
    EXPECT_EQ(told, Lines{"sent " + std::to_string(sent[0].size() - 12)});
    socket()->RaiseClosed();
    ASSERT_EQ(told.size(), 4u);
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_EQ(told[i].rfind("lost ", 0), 0u) << told[i];
}

TEST_F(RizizuLongLines, TheNickLengthComesFromTheServersAnnouncement) {
    ConnectNow();
    EXPECT_EQ(irc.NickLength(), 0u);
    Feed(":srv 005 me CHANTYPES=# PREFIX=(ov)@+ :are supported on this server");
    EXPECT_EQ(irc.NickLength(), 0u);
    Feed(":srv 005 me NICKLEN=9 CHANNELLEN=50 :are supported on this server");
    EXPECT_EQ(irc.NickLength(), 9u);
    // Prose in the trailing text is no announcement.
    Feed(":srv 005 me TOPICLEN=490 :NICKLEN=3 is what we had");
    EXPECT_EQ(irc.NickLength(), 9u);
    ConnectNow();
    EXPECT_EQ(irc.NickLength(), 0u);
}

TEST_F(RizizuLongLines, QuittingLastsFromOurQuitToTheNextConnect) {
    EXPECT_FALSE(irc.Quitting());
    irc.Quit();
    EXPECT_TRUE(irc.Quitting());
    socket()->RaiseClosed();
    EXPECT_TRUE(irc.Quitting());
    ConnectNow();
    EXPECT_FALSE(irc.Quitting());
}

} // namespace
} // namespace vantalo
