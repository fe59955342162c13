// The whole program, offscreen, against a server and a lobby that try to
// break it: replies repeated by the thousand, mark-up where text belongs.
// Message boxes here are the real ones; a timer inside their event loop
// looks at them and closes them.
#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/platform/game_launcher.h"
#include "app/platform/prompts.h"
#include "app/program/open_link.h"
#include "app/program/program.h"
#include "support/devlobby_server.h"
#include "support/program_driver.h"
#include "support/qt_print.h"
#include "support/scripted_irc_server.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::ScriptedIrcServer;
using test::WaitUntil;

// Watches the message boxes that open while it runs: how many were open at
// once at most, what each said and in which text format, and answers each
// once it has been open for `holdMs`.
class BoxWatch {
public:
    // Keeps the format twice: as the box reports it, and as the label that draws the text has it.
    struct Seen {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextFormat labelFormat = Qt::AutoText;
    };
    explicit BoxWatch(int holdMs) : holdMs_(holdMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(20);
    }
    QList<Seen> seen;
    // Stays at 1 when boxes come one after another and rises only when two are visible in the same
    // look.
    int mostAtOnce = 0;
    std::function<void()> whileOpen; // called once a box has been held

private:
    // Runs every 20 ms, also inside the event loop of a modal box. A box is recorded on the first
    // look that finds it and accepted once its looks add up to the hold time.
    void Look() {
        QList<QMessageBox*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) open << box;
        mostAtOnce = std::max(mostAtOnce, int(open.size()));
        for (QMessageBox* box : open) {
            if (!held_.contains(box)) {
                held_.insert(box, 0);
                // Qt's own object name for the text label. If it is not found, the format is noted
                // as AutoText, so a check for PlainText fails.
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                seen.append({box->text(), box->textFormat(),
                             label ? label->textFormat() : Qt::AutoText});
            }
            // Counts looks, not real time: with holdMs 100 the fifth look answers the box. A late
            // timer only holds it longer.
            held_[box] += 20;
            if (held_[box] >= holdMs_) {
                // Called before accept(), so the callback sees the state while the box is still
                // up.
                if (whileOpen) whileOpen();
                // Forgotten before it is closed, so a later box at the same address counts as a
                // new one.
                held_.remove(box);
                box->accept();
            }
        }
    }
    int holdMs_;
    QTimer timer_;
    QHash<QMessageBox*, int> held_;
};

class HostileInputE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Both variables are set before StartProgram() creates the program, and point into this
        // test's own directory.
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        // Must listen before the lobby starts, because the lobby is given this port to hand out.
        ASSERT_TRUE(server.Listen());
        lobby = std::make_unique<test::DevLobbyServer>(
            QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(server.Port()),
                        "--scheme", "AnythingGoes=Pf,Be"});
        ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    }
    void TearDown() override {
        // The program goes first, while the variables are still set and the servers still exist.
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    void StartProgram() {
        program = std::make_unique<TProgram>(prompts);
        // Replaced before Start(), so that ending the program does nothing here and TearDown()
        // decides when it goes.
        program->forms().EndProgram = [] {};
        main().clock = test::EveningClock;
        program->Start();
    }
    void LogOn() {
        test::LogOnAsTester(login(), lobby->address(), QStringLiteral("#AnythingGoes"));
    }

    TfrmLogin& login() { return program->frmLogin(); }
    TfrmMain& main() { return program->frmMain(); }
    QString Why() { return server.Transcript(); }

    QTemporaryDir dir;
    ScriptedIrcServer server;
    std::unique_ptr<test::DevLobbyServer> lobby;
    QtPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(HostileInputE2eTest, TwentyThousandRefusalsOfTheNickGiveOneBoxAndOneQuit) {
    QByteArray flood;
    for (int i = 0; i < 20000; ++i) flood += ":irc.test 432 * $1 :Erroneous nickname\r\n";
    // Drops the last line ending, since replies given to On() elsewhere are written without one.
    // The flood is then a single reply of 20000 lines.
    flood.chop(2);
    server.On("NICK", {flood});
    StartProgram();
    // The box is held open for a while: the whole flood arrives meanwhile.
    BoxWatch watch(1500);
    int quitsWhileOpen = -1;
    // Counts the QUIT lines the server has by the time the box has been held, before it is
    // answered.
    watch.whileOpen = [&] { quitsWhileOpen = int(server.Lines("QUIT").size()); };
    LogOn();
    // Done when a box has been seen and no modal window is left, which means it was answered.
    ASSERT_TRUE(WaitUntil([&] { return !watch.seen.isEmpty() && watch.mostAtOnce == 1 &&
                                       QApplication::activeModalWidget() == nullptr; },
                          30000))
        << Why().toStdString();
    // Leaves time for a second box: at one look every 20 ms, about fifteen more looks.
    test::Spin(300);
    ASSERT_EQ(watch.seen.size(), 1);
    EXPECT_EQ(watch.mostAtOnce, 1);
    EXPECT_EQ(watch.seen[0].text, QStringLiteral("Invalid nickname. Please choose another."));
    EXPECT_LE(quitsWhileOpen, 1) << Why().toStdString();
    EXPECT_LE(server.Lines("QUIT").size(), 1) << Why().toStdString();
    EXPECT_TRUE(login().isVisible());
    EXPECT_FALSE(main().isVisible());
}

TEST_F(HostileInputE2eTest, FiveHundredNoSuchChannelRepliesAskForTheListOnceBehindTypedLines) {
    // Welcome and end of MOTD let the log-on go on to JOIN, which is then answered with the flood.
    server.On("NICK", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End of MOTD"});
    QByteArray flood;
    for (int i = 0; i < 500; ++i) flood += ":irc.test 403 $nick $1 :No such channel\r\n";
    flood.chop(2);
    server.On("JOIN", {flood});
    StartProgram();
    LogOn();
    ASSERT_TRUE(server.WaitFor("JOIN")) << Why().toStdString();
    // The PING is sent behind the flood on the same connection, so its PONG shows that the program
    // has read past all 500 replies.
    server.Send({"PING :after-flood"});
    ASSERT_TRUE(server.WaitFor("PONG", "after-flood")) << Why().toStdString();
    EXPECT_TRUE(program->forms().frmChanList->isVisible());
    // The list the replies ask for waits once, behind what the user types.
    EXPECT_LE(main().irc.WaitingLines(TSendPriority::Automatic), 1);
    EXPECT_EQ(main().irc.WaitingLines(TSendPriority::Typed), 0);
    main().Memo1->setText(QStringLiteral("/quote PRIVMSG #x :still here"));
    QTest::keyClick(main().Memo1, Qt::Key_Return);
    ASSERT_TRUE(server.WaitFor("PRIVMSG", "still here", 20000)) << Why().toStdString();
    ASSERT_TRUE(server.WaitFor("LIST", {}, 20000)) << Why().toStdString();
    // Gives surplus LIST requests time to reach the server before they are counted.
    test::Spin(500);
    EXPECT_LE(server.Lines("LIST").size(), 2) << Why().toStdString();
    const auto sent = server.received();
    // Positions in the order the server received the lines; -1 means not seen. With LIST at 5, the
    // typed line at 6 and LIST at 7, said is 6 and secondList is 7.
    qsizetype said = -1, secondList = -1, lists = 0;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (sent[i].line.contains("still here")) said = i;
        if (ScriptedIrcServer::CommandOf(sent[i].line) == "LIST" && ++lists == 2) secondList = i;
    }
    // A second LIST is optional, but if there is one it must come after the typed line.
    if (secondList >= 0) EXPECT_LT(said, secondList) << Why().toStdString();
}

TEST_F(HostileInputE2eTest, MarkUpInAMessageBoxIsShownAsText) {
    // A game link argument made of mark-up, straight from the command line.
    const QString link = QStringLiteral("wa:<a href=\"file:///etc/passwd\">click</a>");
    // Has to exist before OpenLink(), which returns only after its message box has been answered.
    BoxWatch watch(100);
    DesktopGameLauncher launcher;
    EXPECT_EQ(OpenLink(link, prompts, launcher), 1);
    ASSERT_EQ(watch.seen.size(), 1);
    EXPECT_EQ(watch.seen[0].text, QStringLiteral("Not a game link: \"%1\".").arg(link));
    // Under AutoText Qt would guess from the tags and could render the link, so both the box and
    // its label must say PlainText.
    EXPECT_EQ(watch.seen[0].format, Qt::PlainText);
    EXPECT_EQ(watch.seen[0].labelFormat, Qt::PlainText);
}

} // namespace
} // namespace vantalo
