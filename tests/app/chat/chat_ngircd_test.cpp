// The chat handlers over a real connection: a user away in a channel of a
// real ngircd, highlighted by another user, and a refused join.
#include "app/chat/away.h"
#include "app/chat/chat_events.h"
#include "app/chat/input_line.h"
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/platform/qt_irc_platform.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "core/irc/engine_settings.h"
#include "core/settings/settings_store.h"
#include "support/irc_event_log.h"
#include "support/ngircd_server.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QLabel>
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
    test::Spin(200);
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

} // namespace
} // namespace vantalo
