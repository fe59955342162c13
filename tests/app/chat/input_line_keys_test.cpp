// The input line's keys in the whole program, offscreen, with real key
// events: Tab completes nicks of users on a real IRC server (who spoke last
// first) and keeps the focus, Up and Down bring back what was typed, and
// "/help" and unknown commands answer in the chat.
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/chat/rich_edit_url.h"
#include "app/lobby/loginform.h"
#include "app/program/program.h"
#include "core/chat/input_command.h"
#include "support/devlobby_server.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/program_driver.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::IrcPeer;
using test::WaitUntil;

// Expected chat lines start with this prefix, so it has to agree with the time given by the clock
// that SetUp installs. Lines are compared whole, and a running clock would break every match.
const QString TS = QStringLiteral("[21:07:45] ");

// Each test gets its own program over its own temporary directory. Keys are sent as events to the
// input line, and results are read back from its text, the chat text and the focus.
class InputLineKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Both variables are set before the program is built, so anything it reads during
        // construction already sees the temporary directory.
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        program = std::make_unique<TProgram>(prompts);
        program->forms().EndProgram = [] {};
        program->forms().OpenUrl = [](const std::string&) {};
        main().clock = test::EveningClock;
    }
    void TearDown() override {
        // The program goes first, while the variables are still set and the directory still
        // exists.
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }
    TfrmMain& main() { return program->frmMain(); }
    QLineEdit* memo() { return main().Memo1; }
    QStringList ChatLines() { return main().ChatText().split('\n'); }
    void FocusInput() {
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        memo()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), memo());
    }
    // The key goes to the input line whether or not it has the focus, which is why the tests check
    // the focus separately.
    void Press(Qt::Key key) { QTest::keyClick(memo(), key); }

    QTemporaryDir dir;
    TestPrompts prompts;
    // Held by pointer because a plain member would be constructed before SetUp has set the
    // environment.
    std::unique_ptr<TProgram> program;
};

TEST_F(InputLineKeys, TabCompletesTheLastSpeakerFirstCyclesAndUpBringsLinesBack) {
    const QString channel = QStringLiteral("#AnythingGoes");
    // The lobby hands out the server password with the server.
    const QString password = QStringLiteral("lobbyword");
    test::NgircdServer irc{[&] {
        test::NgircdServer::Options o;
        o.password = password;
        return o;
    }()};
    ASSERT_TRUE(irc.start()) << irc.error().toStdString();
    // The IRC server has to be running by now, as its port is passed to the lobby on the command
    // line.
    test::DevLobbyServer lobby(QStringList{"--irc-host", "127.0.0.1", "--irc-port",
                                           QString::number(irc.port()), "--irc-pass", password});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    program->Start();
    test::LogOnAsTester(program->frmLogin(), lobby.address(), channel);
    ASSERT_TRUE(main().isVisible());
    IrcPeer annika(irc, "Annika"), anna(irc, "anna");
    for (IrcPeer* peer : {&annika, &anna}) {
        // The peers connect to the IRC server directly, not through the lobby, so they need the
        // password set by hand before connecting.
        peer->irc.IrcOptions.Password = password.toStdString();
        ASSERT_TRUE(peer->ConnectAndWait());
        ASSERT_TRUE(peer->JoinAndWait(channel.toStdString()));
    }
    const UserListModel& users = main().frmdkNickList()->Model();
    ASSERT_TRUE(WaitUntil([&] { return users.rowCount() == 3; }))
        << test::UserRows(users).join(';').toStdString() << main().ChatText().toStdString();
    // Listed Tester, Annika, anna; anna spoke last.
    anna.irc.PrivateMessage(channel.toStdString(), "anyone?");
    // Waits until the message is in the chat: before that the program cannot know that anna spoke
    // last.
    ASSERT_TRUE(WaitUntil([&] { return ChatLines().contains(TS + "[anna] anyone?"); }))
        << main().ChatText().toStdString();

    FocusInput();
    // "AN" fits both nicks whatever their case. anna comes first although she is listed after
    // Annika, because she was the last to speak.
    QTest::keyClicks(memo(), QStringLiteral("AN"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(memo()->text(), QStringLiteral("anna, "));
    EXPECT_EQ(QApplication::focusWidget(), memo());
    Press(Qt::Key_Tab);
    EXPECT_EQ(memo()->text(), QStringLiteral("Annika, "));
    Press(Qt::Key_Tab);
    EXPECT_EQ(memo()->text(), QStringLiteral("anna, "));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(memo()->text(), QStringLiteral("Annika, "));
    EXPECT_EQ(QApplication::focusWidget(), memo());
    // What is typed next goes on in the line, and Return sends it.
    QTest::keyClicks(memo(), QStringLiteral("game? an"));
    // Typing ended the earlier cycle, so this Tab completes the new word "an". Away from the start
    // of the line the nick is followed by a space alone, without the comma.
    Press(Qt::Key_Tab);
    EXPECT_EQ(memo()->text(), QStringLiteral("Annika, game? anna "));
    QTest::keyClicks(memo(), QStringLiteral("too"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(annika.SawStart("OnChannelMessage|" + channel.toStdString() +
                                "|Annika, game? anna too|Tester|"))
        << ::testing::PrintToString(annika.log.lines);
    EXPECT_TRUE(memo()->text().isEmpty());

    QTest::keyClicks(memo(), QStringLiteral("second"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(anna.SawStart("OnChannelMessage|" + channel.toStdString() + "|second|Tester|"));
    // This unsent text must survive the walk through the history. Up shows "second", then the
    // Annika line, and a third Up stays there. Two Downs then pass "second" and return to "half
    // typ"; had the third Up counted as a step, they would stop at "second".
    QTest::keyClicks(memo(), QStringLiteral("half typ"));
    Press(Qt::Key_Up);
    EXPECT_EQ(memo()->text(), QStringLiteral("second"));
    Press(Qt::Key_Up);
    EXPECT_EQ(memo()->text(), QStringLiteral("Annika, game? anna too"));
    Press(Qt::Key_Up); // the oldest stays
    EXPECT_EQ(memo()->text(), QStringLiteral("Annika, game? anna too"));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(memo()->text(), QStringLiteral("half typ"));
    EXPECT_EQ(QApplication::focusWidget(), memo());

    // F6 still leaves the input line.
    Press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), main().rechat);
}

TEST_F(InputLineKeys, HelpListsTheCommandsAndAnUnknownOneNamesItself) {
    main().show();
    FocusInput();
    QTest::keyClicks(memo(), QStringLiteral("/Help"));
    Press(Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("/foo bar"));
    Press(Qt::Key_Return);
    // Read once without waiting, so both answers must already be in the chat when the Return key
    // press has been handled.
    const QStringList lines = ChatLines();
    // The expected text comes from HelpLines itself, so this checks that each line is shown with
    // its time, not how it is worded.
    for (const std::string& line : HelpLines(""))
        EXPECT_TRUE(lines.contains(TS + QString::fromStdString(line))) << line;
    // Only the command word is named: the match is on the whole line, so an answer that included
    // "bar" would fail.
    EXPECT_TRUE(lines.contains(TS + "Unknown command: /foo")) << main().ChatText().toStdString();
    EXPECT_TRUE(memo()->text().isEmpty());
}

} // namespace
} // namespace vantalo
