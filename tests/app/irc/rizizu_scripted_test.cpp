// The engine over real sockets against a scripted server, for what servers
// other than ngircd do.
#include "app/platform/qt_irc_platform.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/irc_event_log.h"
#include "support/scripted_irc_server.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::IrcEventLog;
using test::ScriptedIrcServer;
using test::WaitUntil;

class ScriptedEngine : public ::testing::Test {
protected:
    ScriptedIrcServer server;
    TRizizu irc{QtIrcPlatform(), 7};
    IrcEventLog log;

    void Connect() {
        ASSERT_TRUE(server.Listen());
        ApplyProgramEngineSettings(irc);
        irc.IrcOptions.ServerHost = server.Host().toStdString();
        irc.IrcOptions.ServerPort = std::to_string(server.Port());
        irc.IrcOptions.MyNick = "TESTER";
        irc.SocksOptions.SocksLevel = "5"; // valid level, no proxy: direct
        log.Attach(irc);
        irc.Connect();
    }
};

TEST_F(ScriptedEngine, EveryWelcomeNamesTheOwnNick) {
    // The first burst greets a placeholder and ends the MOTD; the real nick
    // comes with a second welcome, in the main phase.
    server.On("NICK", {":irc.test 001 <noname> :Welcome", ":irc.test 376 <noname> :End of MOTD",
                       ":irc.test 001 $nick :Welcome $nick", "PING :sync"});
    Connect();
    ASSERT_TRUE(server.WaitFor("PONG")) << server.Transcript().toStdString();
    EXPECT_EQ(irc.IrcOptions.MyNick, "TESTER");
    EXPECT_EQ(server.Lines("USER").size(), 1);
    // Its own JOIN now counts as its own.
    server.Send({":TESTER!t@h JOIN :#lobby"});
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("AfterJoined|#lobby"); }));
}

} // namespace
} // namespace vantalo
