#pragma once
// Another user on a test's IRC server: an engine over real sockets with the
// program's engine settings, a lobby descriptor as its real name, and every
// event it sees recorded for the test to wait for.
#include "app/platform/qt_irc_platform.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/irc_event_log.h"
#include "support/ngircd_server.h"
#include "support/wait_until.h"

#include <algorithm>
#include <string>

namespace vantalo::test {

struct IrcPeer {
    TRizizu irc{QtIrcPlatform(), 7};
    IrcEventLog log;

    IrcPeer(const NgircdServer& server, const std::string& nick,
            const std::string& realName = "48 5 UK Vantalo2") {
        ApplyProgramEngineSettings(irc);
        irc.IrcOptions.ServerHost = server.host().toStdString();
        irc.IrcOptions.ServerPort = std::to_string(server.port());
        irc.IrcOptions.MyNick = nick;
        irc.IrcOptions.UserName = realName;
        irc.SocksOptions.SocksLevel = "5"; // valid level, no server: direct
        log.Attach(irc);
    }

    bool Saw(const std::string& line, int timeoutMs = 5000) {
        return WaitUntil([&] { return log.Contains(line); }, timeoutMs);
    }
    // Lines that start with the text, such as "AfterUserQuit|Ann|".
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const std::string& l) {
                                                  return l.rfind(prefix, 0) == 0;
                                              }));
    }
    bool SawStart(const std::string& prefix, int timeoutMs = 5000) {
        return WaitUntil([&] { return Count(prefix) > 0; }, timeoutMs);
    }

    // Connects and waits for the end of the message of the day.
    bool ConnectAndWait() {
        irc.Connect();
        return Saw("OnMOTD|End of MOTD command|1", 10000);
    }
    // Joins and waits until the server's names list is complete.
    bool JoinAndWait(const std::string& channel) {
        irc.Join(channel);
        return Saw("AfterJoined|" + channel) && Saw("OnNames|End of /Names|" + channel + "|1");
    }
};

} // namespace vantalo::test
