// The program's engine on a real ngircd: a message far longer than a line
// reaches another user whole, in parts, and the link stays up; a taken nick
// on a server of 9-letter nicks ends logged on; a session the program quit
// leaves nothing in the chat of the next.
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/platform/wire.h"
#include "app/program/program.h"
#include "core/irc/engine_settings.h"
#include "core/irc/message_split.h"
#include "core/text/utf8.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::WaitUntil;

const std::string kChannel = "#lobby";

class LongLinesNgircd : public ::testing::Test {
protected:
    explicit LongLinesNgircd(int maxNickLength = 30) : server(Options(maxNickLength)) {}

    static test::NgircdServer::Options Options(int maxNickLength) {
        test::NgircdServer::Options o;
        o.maxNickLength = maxNickLength;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

    TfrmMain& main() { return program.frmMain(); }

    // The program's engine towards the server, to join the channel once
    // the message of the day has ended.
    void Prepare(const std::string& nick) {
        TRizizu& irc = main().irc;
        irc.IrcOptions.ServerHost = server.host().toStdString();
        irc.IrcOptions.ServerPort = std::to_string(server.port());
        irc.IrcOptions.MyNick = nick;
        irc.IrcOptions.UserName = "48 5 UK Vantalo2";
        irc.SocksOptions.SocksLevel = "5";
        program.frmLogin().cbchan->setEditText(QString::fromStdString(kChannel));
    }
    bool Joined() {
        return WaitUntil([&] { return main().irc.FindChannel(kChannel) >= 0; }, 15000);
    }
    QStringList ChatLines() { return main().ChatText().split('\n'); }
    int ChatLinesWith(const QString& text) {
        int n = 0;
        for (const QString& line : ChatLines()) n += line.contains(text) ? 1 : 0;
        return n;
    }

    test::NgircdServer server;
    TestPrompts prompts;
    TProgram program{prompts};
};

TEST_F(LongLinesNgircd, AMessageOf2000CharactersArrivesWholeInPartsAndTheLinkStays) {
    test::IrcPeer ann(server, "Ann");
    ASSERT_TRUE(ann.ConnectAndWait());
    ASSERT_TRUE(ann.JoinAndWait(kChannel));
    std::vector<std::string> heard;
    ann.irc.OnChannelMessage = [&](sv, sv text, sv nick, sv, sv) {
        if (nick == "Tester") heard.emplace_back(text);
    };
    Prepare("Tester");
    main().irc.Connect();
    ASSERT_TRUE(Joined()) << main().ChatText().toStdString();

    // Words with letters of Central Europe: the text goes as UTF-8.
    QString typed;
    for (int i = 0; typed.size() < 2000; ++i)
        typed += (i ? QStringLiteral(" ") : QString()) + QStringLiteral("Łódź%1").arg(i);
    const std::string wire = toWire(typed);
    ASSERT_TRUE(IsValidUtf8(wire));
    main().Memo1->setText(typed);
    QTest::keyClick(main().Memo1, Qt::Key_Return);
    EXPECT_TRUE(main().Memo1->text().isEmpty());

    // The parts come at the send queue's pace: wait for what arrives.
    auto whole = [&] {
        std::string joined;
        for (const std::string& part : heard) joined += (joined.empty() ? "" : " ") + part;
        return joined;
    };
    ASSERT_TRUE(WaitUntil([&] { return whole().size() >= wire.size(); }, 120000))
        << heard.size() << " parts so far; " << server.log().toStdString();
    EXPECT_EQ(whole(), wire);
    EXPECT_GE(heard.size(), 5u);
    for (const std::string& part : heard) {
        EXPECT_TRUE(IsValidUtf8(part));
        EXPECT_LE(part.size(), main().irc.LineRoom());
    }
    // Each part was shown as it left, and the link is up: a short line still goes.
    EXPECT_EQ(ChatLinesWith(QStringLiteral("[Tester] Łódź")), static_cast<int>(heard.size()));
    EXPECT_TRUE(main().irc.IsConnected());
    main().Memo1->setText(QStringLiteral("still here"));
    QTest::keyClick(main().Memo1, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return !heard.empty() && heard.back() == "still here"; }, 30000));
    EXPECT_EQ(ChatLinesWith(QStringLiteral("IRC Error: ERROR")), 0) << main().ChatText().toStdString();
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("too long")));
    EXPECT_EQ(ann.Count("AfterUserQuit|Tester|"), 0);
}

class NineLetterNicksNgircd : public LongLinesNgircd {
protected:
    NineLetterNicksNgircd() : LongLinesNgircd(9) {}
};

TEST_F(NineLetterNicksNgircd, ATakenNickEndsLoggedOnUnderARetryThatFits) {
    test::IrcPeer other(server, "Irma");
    ASSERT_TRUE(other.ConnectAndWait());
    Prepare("Irma");
    main().irc.Connect();
    ASSERT_TRUE(Joined()) << main().ChatText().toStdString();
    EXPECT_EQ(main().irc.IrcOptions.MyNick, "Irma-Vant");
    EXPECT_EQ(main().irc.NickLength(), 9u);
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("nick")));
}

TEST_F(NineLetterNicksNgircd, ASessionTheProgramQuitLeavesNothingInTheNextOnesChat) {
    // No retry fits a nick of nine letters: the box, and the program's QUIT.
    test::IrcPeer other(server, "Irmgard99");
    ASSERT_TRUE(other.ConnectAndWait());
    Prepare("Irmgard99");
    main().irc.Connect();
    ASSERT_TRUE(WaitUntil([&] { return !prompts.asked.isEmpty(); }, 15000))
        << main().ChatText().toStdString();
    EXPECT_EQ(prompts.asked.back().text,
              QStringLiteral("The server rejected the nick Irmgard99; choose another."));
    // The server's answer to the QUIT and its close have come and gone.
    ASSERT_TRUE(WaitUntil([&] { return !main().irc.IsConnected(); }, 15000));
    test::Spin(300);

    // The user logs on again with another nick.
    Prepare("Irmgard");
    main().irc.Connect();
    ASSERT_TRUE(Joined()) << main().ChatText().toStdString();
    EXPECT_EQ(main().irc.IrcOptions.MyNick, "Irmgard");
    // (An empty "PASS" is refused by this server without a password: that
    // one is the log-on's own.)
    EXPECT_EQ(ChatLinesWith(QStringLiteral("IRC Error: ERROR")), 0) << main().ChatText().toStdString();
    EXPECT_EQ(ChatLinesWith(QStringLiteral("You have been disconnected.")), 0)
        << main().ChatText().toStdString();
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Connected."));
    EXPECT_EQ(prompts.asked.size(), 1);

    // A loss the program did not cause is still told.
    server.stop();
    EXPECT_TRUE(WaitUntil(
        [&] { return ChatLinesWith(QStringLiteral("You have been disconnected.")) == 1; }, 15000))
        << main().ChatText().toStdString();
}

} // namespace
} // namespace vantalo
