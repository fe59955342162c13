// How the Qt line socket hands received lines over when a line's handler
// turns the event loop itself (the program's handlers never do; the socket
// holds up anyway), when a flood comes in, and when the server closes right
// after its last line.
#include "app/platform/qt_line_socket.h"
#include "support/scripted_irc_server.h"
#include "support/wait_until.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantalo {
namespace {

using test::ScriptedIrcServer;
using test::WaitUntil;

LineSocketSettings Direct(const ScriptedIrcServer& server) {
    LineSocketSettings s;
    s.Host = server.Host().toStdString();
    s.Port = std::to_string(server.Port());
    s.SocksLevel = "5"; // a valid level without a proxy: direct
    return s;
}

TEST(QtLineSocketDelivery, LinesThatCameDuringANestedLoopComeOutInTurnsWithNoMoreData) {
    // A handler turns the event loop for a while; the server's flood
    // arrives meanwhile, and then the server says nothing more.
    constexpr int kFlood = 20000;
    QByteArray flood;
    for (int i = 0; i < kFlood; ++i) {
        if (i) flood += "\r\n";
        flood += "L" + QByteArray::number(i);
    }
    ScriptedIrcServer server;
    server.OnConnect({"FIRST"});
    server.On("GO", {flood});
    ASSERT_TRUE(server.Listen());

    QtLineSocket socket;
    std::vector<std::string> lines;
    int linesWhenTimerRan = -1;
    socket.events.line = [&](std::string_view line) {
        lines.emplace_back(line);
        if (line != "FIRST") return;
        socket.Send("GO\r\n");
        test::Spin(500);
        QTimer::singleShot(0, [&] { linesWhenTimerRan = int(lines.size()); });
    };
    socket.Connect(Direct(server));

    ASSERT_TRUE(WaitUntil([&] { return lines.size() == kFlood + 1; }))
        << lines.size() << " lines";
    EXPECT_EQ(lines[1], "L0");
    EXPECT_EQ(lines.back(), "L" + std::to_string(kFlood - 1));
    // The event loop had a turn before the flood was through.
    EXPECT_GT(linesWhenTimerRan, 0);
    EXPECT_LT(linesWhenTimerRan, kFlood + 1);
}

TEST(QtLineSocketDelivery, TheLastLinesComeBeforeTheClose) {
    ScriptedIrcServer server;
    server.On("GO", {"ONE", "ERROR :Closing Link: x (Ping timeout)", "@close"});
    ASSERT_TRUE(server.Listen());
    QtLineSocket socket;
    std::vector<std::string> events;
    socket.events.connected = [&](int) { socket.Send("GO\r\n"); };
    socket.events.line = [&](std::string_view line) {
        events.emplace_back(line);
        // A handler busy while the close arrives.
        if (line == "ONE") test::Spin(200);
    };
    socket.events.closed = [&] { events.emplace_back("closed"); };
    socket.Connect(Direct(server));
    ASSERT_TRUE(WaitUntil([&] { return !events.empty() && events.back() == "closed"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"ONE", "ERROR :Closing Link: x (Ping timeout)",
                                                "closed"}));
}

} // namespace
} // namespace vantalo
