// The whole program, offscreen, against servers that are not ngircd: a
// scripted IRC server plays what other servers were seen to send (welcome
// bursts to a placeholder and twice, replies while the program waits on the
// lobby, NAMES for no channel, no WHOIS, a last ERROR, a dropped link), with
// the local lobby service in front of it.
#include "app/chat/chanlistform.h"
#include "app/chat/chat_presenter.h"
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/chat/user_list_model.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/loginform.h"
#include "app/platform/lobby_http_client.h"
#include "app/program/program.h"
#include "app/settings/preferform.h"
#include "support/devlobby_server.h"
#include "support/ngircd_server.h"
#include "support/program_driver.h"
#include "support/qt_print.h"
#include "support/refused_port.h"
#include "support/scripted_irc_server.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::ScriptedIrcServer;
using test::WaitUntil;

const QString TS = QStringLiteral("[21:07:45] ");

class ScriptedServerE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        ASSERT_TRUE(server.Listen());
    }
    void TearDown() override {
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    void StartLobby(const QStringList& extra = {}) {
        lobby = std::make_unique<test::DevLobbyServer>(
            QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(server.Port()),
                        "--scheme", "AnythingGoes=Pf,Be"} +
            extra);
        ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    }

    // Starts the program and logs on through the dialog as a user would.
    // A server that refuses at once may have sent the chat back to the
    // log-on dialog before this returns: then say so.
    void LogOn(bool thenShown = true) {
        program = std::make_unique<TProgram>(prompts);
        program->forms().EndProgram = [] {};
        main().clock = test::EveningClock;
        program->Start();
        test::LogOnAsTester(login(), lobby->address(), QStringLiteral("#AnythingGoes"));
        if (thenShown) ASSERT_TRUE(main().isVisible());
    }

    // A server that welcomes any nick and lets it join, as strict about
    // floods as the strictest lobby servers. A little over their 10 s
    // lets a busy test machine deliver two paced lines together.
    void PlainStrictServer() {
        server.SetFloodLimit({2000, 11000});
        server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
        server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick",
                           ":irc.test 366 $nick $1 :End of NAMES list"});
    }
    // Logged on and in the channel, the log-on's lines sent.
    void LogOnAndJoin() {
        ASSERT_NO_FATAL_FAILURE(LogOn());
        ASSERT_TRUE(server.WaitFor("WHO", "^WHO #AnythingGoes$", 20000)) << Why().toStdString();
    }
    int Waiting(TSendPriority kind) { return main().irc.WaitingLines(kind); }
    QStringList Sent(const QString& command) {
        QStringList lines;
        for (const auto& r : server.Lines(command)) lines << QString::fromLatin1(r.line);
        return lines;
    }

    TfrmLogin& login() { return program->frmLogin(); }
    TfrmMain& main() { return program->frmMain(); }

    void Type(const QString& text) {
        main().Memo1->setText(text);
        QTest::keyClick(main().Memo1, Qt::Key_Return);
    }
    QStringList ChatLines() { return main().ChatText().split('\n'); }
    bool WaitChat(const QString& line) {
        return WaitUntil([&] { return ChatLines().contains(line); });
    }
    QString Why() { return server.Transcript() + main().ChatText(); }
    QStringList UserRows() { return test::UserRows(main().frmdkNickList()->Model()); }
    int LogOnRequests() {
        int n = 0;
        for (const auto& r : lobby->requests())
            if (r.target.contains(QStringLiteral("Login.asp"), Qt::CaseInsensitive)) ++n;
        return n;
    }

    QTemporaryDir dir;
    ScriptedIrcServer server;
    std::unique_ptr<test::DevLobbyServer> lobby;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(ScriptedServerE2eTest, AQuirkyLogOnStillGivesOneJoinAFullUserListAndNoFalseErrors) {
    // The game list the end of the MOTD asks for is slow: the server's
    // answers to the JOIN arrive while the program waits for it, and then
    // the server says nothing more.
    ASSERT_NO_FATAL_FAILURE(StartLobby({"--game-list-delay", "600"}));
    // A welcome to a placeholder, then the whole burst again for the real nick.
    server.On("NICK", {":irc.test 001 <noname> :Welcome", ":irc.test 376 <noname> :End of MOTD",
                       ":irc.test 001 $nick :Welcome $nick", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN",
              {"@wait 150", ":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick @Ann",
               ":irc.test 366 $nick $1 :End of NAMES list",
               // NAMES for no channel and for one we are not in.
               ":irc.test 366 $nick * :End of NAMES list", ":irc.test 353 $nick = #elsewhere :Zed",
               ":irc.test 366 $nick #elsewhere :End of NAMES list"},
              {}, 1);
    server.On("JOIN", {":irc.test 403 $nick $1 :You are already in that channel"});
    server.On("WHO", {":irc.test 352 $nick $1 ~t h irc.test $nick H :0 51 3 XX Vantalo2",
                      ":irc.test 352 $nick $1 ~a h irc.test Ann H :12 48 5 UK Vantalo2",
                      ":irc.test 315 $nick $1 :End of WHO list"});
    server.On("WHOIS", {":irc.test 421 $nick WHOIS :Unknown command"});
    ASSERT_NO_FATAL_FAILURE(LogOn());

    ASSERT_TRUE(server.WaitFor("WHO", "^WHO #AnythingGoes$")) << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return UserRows().contains("Ann 48 67"); }))
        << UserRows().join(';').toStdString() << Why().toStdString();
    EXPECT_EQ(UserRows(), (QStringList{"Tester 51 65", "Ann 48 67"}));
    EXPECT_EQ(main().irc.IrcOptions.MyNick, "Tester");
    EXPECT_EQ(server.Lines("JOIN").size(), 1) << Why().toStdString();

    // A user who joins is asked about by WHOIS, at the send queue's pace
    // after the log-on's lines; this server has none.
    server.Send({":Bob!b@h JOIN :#AnythingGoes"});
    ASSERT_TRUE(server.WaitFor("WHOIS", "^WHOIS Bob$", 20000)) << Why().toStdString();
    EXPECT_EQ(server.Lines("WHOIS").size(), 1) << Why().toStdString();
    // Joining the channel we are in: the channel list stays shut.
    Type(QStringLiteral("/quote JOIN #AnythingGoes"));
    server.Send({"PING :after-join"});
    ASSERT_TRUE(server.WaitFor("PONG", "after-join")) << Why().toStdString();
    EXPECT_FALSE(program->forms().frmChanList->isVisible());
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("IRC Error"))) << Why().toStdString();
    EXPECT_TRUE(UserRows().contains("Bob 49 74")) << UserRows().join(';').toStdString();
}

TEST_F(ScriptedServerE2eTest, ALostLinkSaysWhyAndLogsOnAgainUntilTheUserQuits) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    // The first connection is closed by the server after a last word; the
    // second attempt finds the server refusing, the third gets in.
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"}, {}, 1);
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick",
                       ":irc.test 366 $nick $1 :End of NAMES list",
                       "ERROR :Closing Link: $nick[127.0.0.1] (Ping timeout)", "@close"},
              {}, 1);
    server.On("NICK", {"ERROR :Closing Link: $nick[127.0.0.1] (Server is full)", "@close"}, {}, 1);
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick",
                       ":irc.test 366 $nick $1 :End of NAMES list"});
    server.On("QUIT", {"ERROR :Closing Link: $nick[127.0.0.1] (Quit: bye)", "@close"});
    ASSERT_NO_FATAL_FAILURE(LogOn());
    main().presenter().reconnect.SecondMs = 1;

    ASSERT_TRUE(WaitUntil([&] { return server.Connections() == 3 && server.Lines("JOIN").size() == 2; }))
        << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] {
        return UserRows().size() == 1 && UserRows()[0].startsWith(QStringLiteral("Tester "));
    })) << Why().toStdString();
    const QStringList lines = ChatLines();
    const QString reason = TS + "IRC Error: ERROR :Closing Link: Tester[127.0.0.1] (Ping timeout)";
    const qsizetype said = lines.indexOf(reason);
    ASSERT_GE(said, 0) << Why().toStdString();
    EXPECT_EQ(lines.mid(said, 3), (QStringList{reason, TS + "You have been disconnected.",
                                               TS + "Reconnecting in 5 s..."}));
    EXPECT_TRUE(lines.contains(TS + "Reconnecting in 15 s...")) << Why().toStdString();
    EXPECT_EQ(LogOnRequests(), 3);
    EXPECT_EQ(server.Lines("JOIN").last().connection, 2);

    // The user quits: the server's goodbye closes the link, and nobody
    // logs on again. The end asked for is no news: neither the goodbye nor
    // a disconnect line is shown.
    const int disconnects = ChatLines().count(TS + "You have been disconnected.");
    main().irc.Quit("bye");
    ASSERT_TRUE(server.WaitFor("QUIT", "bye")) << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return server.OpenConnections() == 0; }));
    ASSERT_TRUE(WaitUntil([&] { return !main().irc.IsConnected(); }));
    test::Spin(300);
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("(Quit: bye)"))) << Why().toStdString();
    EXPECT_EQ(ChatLines().count(TS + "You have been disconnected."), disconnects);
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Disconnected."));
    EXPECT_EQ(server.Connections(), 3);
    EXPECT_FALSE(main().presenter().reconnect.Waiting());
}

TEST_F(ScriptedServerE2eTest, WithoutAutoReconnectALostLinkStaysLost) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", "@wait 100", "@close"});
    ASSERT_NO_FATAL_FAILURE(LogOn());
    main().presenter().reconnect.SecondMs = 1;
    program->forms().frmSettings->cbAutoReconnect->setChecked(false);

    ASSERT_TRUE(WaitChat(TS + "You have been disconnected.")) << Why().toStdString();
    test::Spin(300);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(ChatLines().contains(TS + "Reconnecting in 5 s..."));
}

// The server floods the program (CTCP requests, a burst of joins), refuses
// every nick, or the user pastes a page: what the program sends stays within
// the strict server's flood limit, so the link is never cut for it.

TEST_F(ScriptedServerE2eTest, AThousandCtcpRequestsGetAHandfulOfAnswersAndTheLinkStays) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    PlainStrictServer();
    ASSERT_NO_FATAL_FAILURE(LogOnAndJoin());
    QByteArrayList flood;
    const char* asks[] = {"VERSION", "TIME", "PING 1", "FINGER"};
    for (int i = 0; i < 1000; ++i)
        flood << QByteArray(":Flooder") + QByteArray::number(i % 25) + "!f@h PRIVMSG Tester :\x01" +
                     asks[i % 4] + "\x01";
    flood << "PING :after-flood";
    server.Send(flood);
    ASSERT_TRUE(server.WaitFor("PONG", "after-flood")) << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Waiting(TSendPriority::Automatic) == 0; }, 30000));

    const QStringList answers = Sent("NOTICE");
    EXPECT_GE(answers.size(), 1);
    EXPECT_LE(answers.size(), 3) << answers.join('\n').toStdString();
    // Still connected and heard.
    Type(QStringLiteral("still here"));
    ASSERT_TRUE(server.WaitFor("PRIVMSG", "still here$", 20000)) << Why().toStdString();
    EXPECT_EQ(server.FloodedOut(), 0);
    EXPECT_EQ(server.OpenConnections(), 1);
}

TEST_F(ScriptedServerE2eTest, ANickRefusedOnAndOnEndsInTheLogOnDialogAndNothingMoreIsSent) {
    struct Case {
        const char* what;
        const char* cut; // the server's answer to the suffixed nick, when it cuts it
        QStringList nicks;
    } cases[] = {
        {"every nick taken", nullptr,
         {"NICK Tester", "NICK Tester-Vantalo", "NICK Tester-Vantalo-Vantalo",
          "NICK Tester-Vantalo-Vantalo-Vantalo"}},
        // The retries fit the length the server showed.
        {"nicks cut to ten letters", ":irc.test 433 * Tester-Van :Nickname is already in use",
         {"NICK Tester", "NICK Tester-Vantalo", "NICK Tester-Va2", "NICK Tester-Va3"}},
    };
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedIrcServer refusing;
        refusing.SetFloodLimit({2000, 11000});
        if (c.cut) refusing.On("NICK", {c.cut}, "^NICK Tester-Vantalo$");
        refusing.On("NICK", {":irc.test 433 * $1 :Nickname is already in use"});
        ASSERT_TRUE(refusing.Listen());
        lobby = std::make_unique<test::DevLobbyServer>(
            QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(refusing.Port()),
                        "--scheme", "AnythingGoes=Pf,Be"});
        ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
        prompts.asked.clear();
        ASSERT_NO_FATAL_FAILURE(LogOn(false));
        main().presenter().reconnect.SecondMs = 1;

        ASSERT_TRUE(WaitUntil([&] { return login().isVisible() && !prompts.asked.isEmpty(); },
                              30000))
            << refusing.Transcript().toStdString();
        EXPECT_FALSE(main().isVisible());
        ASSERT_FALSE(prompts.asked.isEmpty());
        EXPECT_EQ(prompts.asked.last().text,
                  QStringLiteral("The server rejected the nick Tester; choose another."));
        test::Spin(300);
        QStringList nicks;
        for (const auto& r : refusing.Lines("NICK")) nicks << QString::fromLatin1(r.line);
        EXPECT_EQ(nicks, c.nicks);
        EXPECT_EQ(refusing.Connections(), 1) << "no log-on again";
        EXPECT_EQ(refusing.FloodedOut(), 0);
        program.reset();
    }
}

TEST_F(ScriptedServerE2eTest, TwoThousandJoinsAskWhoisAtThePaceOnlyForUsersStillThere) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    PlainStrictServer();
    ASSERT_NO_FATAL_FAILURE(LogOnAndJoin());
    // 2,000 users join at once, and all but five leave again.
    const int joined = 2000, staying = 5;
    QByteArrayList burst;
    for (int i = 0; i < joined; ++i)
        burst << ":J" + QByteArray::number(i) + "!j@h JOIN :#AnythingGoes";
    for (int i = staying; i < joined; ++i)
        burst << ":J" + QByteArray::number(i) + "!j@h PART #AnythingGoes";
    burst << "PING :after-burst";
    server.Send(burst);
    ASSERT_TRUE(server.WaitFor("PONG", "after-burst")) << Why().toStdString();
    ASSERT_GT(Waiting(TSendPriority::Automatic), 0);

    // A line the user types goes before the WHOIS lines still waiting.
    Type(QStringLiteral("hello all"));
    ASSERT_TRUE(server.WaitFor("PRIVMSG", "hello all$", 20000)) << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Waiting(TSendPriority::Automatic) == 0; }, 60000))
        << Why().toStdString();

    int typedAt = -1, lastWhoisAt = -1, forStaying = 0, forGone = 0;
    const auto& received = server.received();
    for (int i = 0; i < received.size(); ++i) {
        const QString line = QString::fromLatin1(received[i].line);
        if (line.endsWith(QStringLiteral("hello all"))) typedAt = i;
        if (!line.startsWith(QStringLiteral("WHOIS "))) continue;
        lastWhoisAt = i;
        const int n = line.mid(7).toInt();
        (n < staying ? forStaying : forGone)++;
    }
    EXPECT_EQ(forStaying, staying) << Why().toStdString();
    // Only what went at once, before the program read that they left.
    EXPECT_LE(forGone, 4);
    EXPECT_LT(typedAt, lastWhoisAt);
    EXPECT_EQ(server.FloodedOut(), 0);
    EXPECT_EQ(server.OpenConnections(), 1);
}

TEST_F(ScriptedServerE2eTest, AFortyLinePasteAsksOnceGoesAtThePaceAndEscapeCancelsTheRest) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    PlainStrictServer();
    ASSERT_NO_FATAL_FAILURE(LogOnAndJoin());
    QStringList page;
    for (int i = 0; i < 40; ++i) page << QStringLiteral("pasted line %1").arg(i);
    prompts.asked.clear();
    Type(page.join('\n'));
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Send 40 lines to #AnythingGoes?"));

    ASSERT_TRUE(server.WaitFor("PRIVMSG", "pasted line 2$", 20000)) << Why().toStdString();
    EXPECT_TRUE(main().StatusText(2).endsWith(QStringLiteral("lines waiting (Esc cancels)")))
        << main().StatusText(2).toStdString();
    QTest::keyClick(main().Memo1, Qt::Key_Escape);
    EXPECT_EQ(main().StatusText(2), QString());
    // The answer to a PING goes at once, behind whatever was written.
    server.Send({"PING :after-cancel"});
    ASSERT_TRUE(server.WaitFor("PONG", "after-cancel")) << Why().toStdString();
    const qsizetype sent = Sent("PRIVMSG").size();
    EXPECT_TRUE(ChatLines().contains(TS + QStringLiteral("Not sent: %1 lines.").arg(40 - sent)))
        << Why().toStdString();
    // A pace step later nothing more went, and what went is the page's start.
    test::Spin(2500);
    QStringList expected;
    for (qsizetype i = 0; i < sent; ++i) expected << "PRIVMSG #AnythingGoes :" + page[i];
    EXPECT_EQ(Sent("PRIVMSG"), expected);
    EXPECT_EQ(server.FloodedOut(), 0);
    EXPECT_EQ(server.OpenConnections(), 1);
}

// The lobby is slow with the first game list of the session: meanwhile the
// JOIN's answers are handled, the WHO goes out, the users show and PINGs are
// answered; the game list comes when the lobby answers.
TEST_F(ScriptedServerE2eTest, ASlowLobbyHoldsNoIrcLine) {
    ASSERT_NO_FATAL_FAILURE(StartLobby({"--delay", "gamelist=20000:1"}));
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick Ann",
                       ":irc.test 366 $nick $1 :End of NAMES list"});
    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_TRUE(server.WaitFor("WHO", "^WHO #AnythingGoes$", 10000)) << Why().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return UserRows().size() == 2; })) << Why().toStdString();
    server.Send({"PING :while-the-lobby-thinks"});
    ASSERT_TRUE(server.WaitFor("PONG", "while-the-lobby-thinks")) << Why().toStdString();
    // All of it while the game list request still waits for its answer.
    EXPECT_TRUE(main().http().isBusy());
    EXPECT_TRUE(main().frmdkGmList()->RefreshWaiting());
    ASSERT_TRUE(WaitUntil([&] { return !main().http().isBusy(); }, 30000));
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("Vantalo error"))) << Why().toStdString();
}

// A server that takes every log-on and drops the link moments later (a
// flood kill, a ban): the waits grow across the short sessions instead of
// starting from 5 s at every log-on.
TEST_F(ScriptedServerE2eTest, AServerThatDropsEachSessionIsAskedLessAndLessOften) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick",
                       ":irc.test 366 $nick $1 :End of NAMES list",
                       "ERROR :Closing Link: $nick[127.0.0.1] (Banned)", "@close"});
    ASSERT_NO_FATAL_FAILURE(LogOn());
    // A "second" of 20 ms: a session needs 1.2 s to count as one that lasted.
    main().presenter().reconnect.SecondMs = 20;
    ASSERT_TRUE(WaitUntil([&] { return server.Lines("JOIN").size() >= 5; }, 30000))
        << Why().toStdString();
    QStringList waits;
    for (const QString& line : ChatLines())
        if (line.startsWith(TS + "Reconnecting in ")) waits << line.mid(TS.size());
    EXPECT_EQ(waits.mid(0, 4), (QStringList{"Reconnecting in 5 s...", "Reconnecting in 15 s...",
                                            "Reconnecting in 30 s...", "Reconnecting in 60 s..."}))
        << Why().toStdString();
    // Each loss said once, each emptying the user list.
    EXPECT_EQ(ChatLines().count(TS + "You have been disconnected."), server.Lines("JOIN").size())
        << Why().toStdString();
    main().irc.Quit("bye");
}

// The IRC server refuses the first connection at once: the chat says why in
// one line and tries again at the back-off's pace; never "disconnected". With
// AutoReconnect off the user still logs on again by hand.
TEST_F(ScriptedServerE2eTest, ARefusedFirstConnectionSaysWhyAndTriesAgain) {
    const test::RefusedLoopbackPort refusing;
    const quint16 closed = refusing.port();
    ASSERT_NE(closed, 0);
    lobby = std::make_unique<test::DevLobbyServer>(
        QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(closed)});
    ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    ASSERT_NO_FATAL_FAILURE(LogOn());
    main().presenter().reconnect.SecondMs = 5;
    const QString refused = TS + QStringLiteral("Could not connect to 127.0.0.1:%1: the "
                                                "connection was refused.")
                                     .arg(closed);
    ASSERT_TRUE(WaitChat(refused + " Reconnecting in 5 s...")) << main().ChatText().toStdString();
    ASSERT_TRUE(WaitChat(refused + " Reconnecting in 15 s...")) << main().ChatText().toStdString();
    EXPECT_GE(LogOnRequests(), 2);
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("You have been disconnected.")));
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Not connected."));

    // Without AutoReconnect: one line with the way back, and nothing by itself.
    main().presenter().reconnect.Stop();
    program->forms().frmSettings->cbAutoReconnect->setChecked(false);
    const int asked = LogOnRequests();
    main().Reconnect1->trigger();
    ASSERT_TRUE(WaitChat(refused + " Files > Reconnect (or /reconnect) logs on again."))
        << main().ChatText().toStdString();
    test::Spin(300);
    EXPECT_EQ(LogOnRequests(), asked + 1);

    // The server is up now: /reconnect gets in.
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick",
                       ":irc.test 366 $nick $1 :End of NAMES list"});
    lobby = std::make_unique<test::DevLobbyServer>(
        QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(server.Port())});
    ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    login().cbServer->setEditText(lobby->address());
    Type(QStringLiteral("/reconnect"));
    ASSERT_TRUE(server.WaitFor("WHO", "^WHO #AnythingGoes$", 20000)) << Why().toStdString();
    EXPECT_EQ(main().Memo1->text(), QString());
}

// A server that ends the NAMES reply of the channel naming "*": its names
// still make the user list.
TEST_F(ScriptedServerE2eTest, NamesEndedWithAStarStillFillTheUserList) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    server.On("JOIN", {":$nick!t@h JOIN :$1", ":irc.test 353 $nick = $1 :$nick @Ann Bob",
                       ":irc.test 366 $nick * :End of NAMES list"});
    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_TRUE(WaitUntil([&] { return UserRows().size() == 3; })) << Why().toStdString();
    QStringList names;
    for (const QString& row : UserRows()) names << row.section(' ', 0, 0);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ann", "Bob", "Tester"}));
}

} // namespace
} // namespace vantalo
