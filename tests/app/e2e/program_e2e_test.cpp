// The whole program from the log-on to quitting, offscreen, against the local
// lobby service and a real IRC server, with another user on the same server:
// what the chat log, the Users and Games windows show, what goes out on the
// wire, and what is handed to the game.
#include "app/chat/away.h"
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/chat/nickdock.h"
#include "app/chat/rich_edit_url.h"
#include "app/lobby/game_site.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/hostform.h"
#include "app/lobby/loginform.h"
#include "app/platform/tray.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "core/app/version.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_values.h"
#include "support/devlobby_server.h"
#include "support/program_driver.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/recording_game_launcher.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::IrcPeer;
using test::WaitUntil;

const QString kChannel = QStringLiteral("#AnythingGoes");
const QString TS = QStringLiteral("[21:07:45] ");
const QString kIrcPassword = QStringLiteral("lobbyword");

// One styled run of a chat log line.
struct LogRun {
    QString text;
    QColor color;
    bool bold = false;
    bool italic = false;
};

QColor ToQColor(TColor c) {
    const std::uint32_t rgb = ColorToRgb(c, clSilver);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class ProgramE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        QFile ini(dir.filePath("win.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[NetSettings]\r\nLocalAddress=10.1.2.3\r\nHostingPort=17012\r\n");
        ini.close();

        ASSERT_TRUE(irc.start()) << irc.error().toStdString();
        // The lobby hands out the server password with the server.
        lobby = std::make_unique<test::DevLobbyServer>(
            QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(irc.port()),
                        "--irc-pass", kIrcPassword, "--scheme", "AnythingGoes=Pf,Be"});
        ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    }
    void TearDown() override {
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    // Starts the program as main() does and logs on through the dialog as a
    // user would, then waits until the channel is joined and our own row
    // has its pictures.
    void LogOn(const QString& ownRow = QStringLiteral("Tester 51 65")) {
        if (!program) program = std::make_unique<TProgram>(prompts);
        program->forms().EndProgram = [this] { ++ended; };
        program->forms().OpenUrl = [](const std::string&) {};
        program->gameSite().Launcher = &launcher;
        program->gameSite().ProcessList = [] { return std::vector<std::string>{"wa.exe"}; };
        main().clock = test::EveningClock;
        program->Start();
        test::LogOnAsTester(login(), lobby->address(), kChannel);
        ASSERT_TRUE(main().isVisible()) << ::testing::PrintToString(prompts.asked.size());
        ASSERT_TRUE(WaitUntil([&] { return UserRows() == QStringList{ownRow}; }))
            << UserRows().join(';').toStdString() << main().ChatText().toStdString();
        EXPECT_EQ(main().StatusText(0), QStringLiteral("Connected."));
    }

    TfrmLogin& login() { return program->frmLogin(); }
    TfrmMain& main() { return program->frmMain(); }
    TfrmSettings& settings() { return *program->forms().frmSettings; }
    TfrmdkNickList& users() { return *main().frmdkNickList(); }
    TfrmdkGmList& games() { return *main().frmdkGmList(); }

    // Types a line into the input line and presses Return.
    void Type(const QString& text) {
        main().Memo1->clear();
        QTest::keyClicks(main().Memo1, text);
        QTest::keyClick(main().Memo1, Qt::Key_Return);
    }

    QStringList ChatLines() { return main().ChatText().split('\n'); }
    bool WaitChat(const QString& line) {
        return WaitUntil([&] { return ChatLines().contains(line); });
    }
    int ChatCount(const QString& line) { return ChatLines().count(line); }
    // The runs of the last chat line whose text is the given one.
    std::vector<LogRun> RunsOf(const QString& line) {
        std::vector<LogRun> runs;
        const TRichEditURL& log = *main().rechat;
        for (int i = log.LineCount() - 1; i >= 0; --i) {
            if (log.LineText(i) != line) continue;
            for (const TRichEditURL::Run& r : log.LineRuns(i))
                runs.push_back({r.text, r.color, bool(r.style & fsBold), bool(r.style & fsItalic)});
            break;
        }
        return runs;
    }
    // The run of a line that holds the given text.
    LogRun RunWith(const QString& line, const QString& text) {
        for (const LogRun& r : RunsOf(line))
            if (r.text.contains(text)) return r;
        return {};
    }

    // "nick flag rank" per row of the Users window, as its model shows them.
    QStringList UserRows() { return test::UserRows(users().Model()); }
    // "name hoster address id flag padlock" per row of the Games window.
    QStringList GameRows() {
        const GameListModel& m = games().Model();
        QStringList rows;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int c : {GameListModel::NameColumn, GameListModel::HosterColumn,
                          GameListModel::AddressColumn, GameListModel::IdColumn})
                cells << m.index(r, c).data().toString();
            cells << QString::number(m.index(r, GameListModel::FlagColumn).data(Qt::UserRole).toInt());
            cells << (m.index(r, GameListModel::PasswordColumn).data(Qt::UserRole).toBool()
                          ? QStringLiteral("locked")
                          : QStringLiteral("open"));
            rows << cells.join(' ');
        }
        return rows;
    }
    // Selects the user's row in the Users window, as a click would.
    void SelectUser(const QString& nick) {
        const int row = users().FindListViewItem(nick);
        ASSERT_GE(row, 0) << nick.toStdString();
        users().lvNicks->setCurrentIndex(users().Model().index(row, UserListModel::NameColumn));
        ASSERT_EQ(users().SelectedRow(), row);
    }
    QStringList LobbyTargets(const QString& part) {
        QStringList out;
        for (const auto& r : lobby->requests())
            if (r.target.contains(part)) out << r.target;
        return out;
    }
    std::string Stored(const char* name) {
        SettingsStore store(dir.filePath("Vantalo.reg").toStdString());
        store.Open();
        return DataToText(GetRegistryData(store, kSettingsKey, name));
    }

    QTemporaryDir dir;
    test::NgircdServer irc{[] {
        test::NgircdServer::Options o;
        o.password = kIrcPassword;
        return o;
    }()};
    std::unique_ptr<test::DevLobbyServer> lobby;
    TestPrompts prompts;
    test::RecordingGameLauncher launcher;
    std::unique_ptr<TProgram> program;
    int ended = 0;
};

TEST_F(ProgramE2eTest, ChatWithAnotherUserAwayModeAndTheUserList) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    EXPECT_EQ(main().windowTitle(), "Vantalo - " + kChannel + " (1)");

    // What the others see of us: the descriptor of the log-on choices.
    IrcPeer bob(irc, "Bob", "48 5 UK Vantalo2");
    bob.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));
    bob.irc.Quote("WHO " + kChannel.toStdString());
    ASSERT_TRUE(bob.SawStart("OnWho|#AnythingGoes|Tester|"));
    EXPECT_EQ(bob.Count("OnWho|#AnythingGoes|Tester|~Username|127.0.0.1|51 3 CL Vantalo2|"), 1)
        << ::testing::PrintToString(bob.log.lines);

    // Bob arrives: a join line, a row, and his pictures from the WHOIS reply.
    ASSERT_TRUE(WaitChat(TS + "Join: Bob.")) << main().ChatText().toStdString();
    EXPECT_EQ(RunWith(TS + "Join: Bob.", "Join: ").color, ToQColor(settings().colJoins->selected()));
    EXPECT_TRUE(RunWith(TS + "Join: Bob.", "Join: ").bold);
    ASSERT_TRUE(WaitUntil([&] { return UserRows() == QStringList({"Tester 51 65", "Bob 48 67"}); }))
        << UserRows().join(';').toStdString();
    EXPECT_EQ(main().windowTitle(), "Vantalo - " + kChannel + " (2)");

    // Bob talks: a channel message, an action, a private message.
    bob.irc.PrivateMessage(kChannel.toStdString(), "hello all");
    ASSERT_TRUE(WaitChat(TS + "[Bob] hello all")) << main().ChatText().toStdString();
    const LogRun said = RunWith(TS + "[Bob] hello all", "[Bob]");
    EXPECT_EQ(said.text, QStringLiteral("[Bob] hello all"));
    EXPECT_EQ(said.color, ToQColor(settings().colText1->selected()));
    EXPECT_EQ(RunWith(TS + "[Bob] hello all", "[21").color,
              ToQColor(settings().colText2->selected()));

    bob.irc.CtcpRequest(kChannel.toStdString(), "ACTION waves\x01");
    ASSERT_TRUE(WaitChat(TS + "* Bob waves"));
    const LogRun action = RunWith(TS + "* Bob waves", "Bob waves");
    EXPECT_TRUE(action.italic);
    EXPECT_EQ(action.color, ToQColor(settings().colActions->selected()));

    bob.irc.PrivateMessage("Tester", "psst, a word");
    ASSERT_TRUE(WaitChat(TS + "<- [Bob] psst, a word"));
    EXPECT_EQ(RunWith(TS + "<- [Bob] psst, a word", "psst").color,
              ToQColor(settings().colPrivate->selected()));

    // We talk: the input line sends, echoes and empties itself.
    Type(QStringLiteral("hi Bob,  welcome"));
    ASSERT_TRUE(bob.SawStart("OnChannelMessage|#AnythingGoes|hi Bob,  welcome|Tester|"))
        << ::testing::PrintToString(bob.log.lines);
    EXPECT_TRUE(ChatLines().contains(TS + "[Tester] hi Bob,  welcome"));
    EXPECT_TRUE(RunWith(TS + "[Tester] hi Bob,  welcome", "[Tester]").bold);
    EXPECT_TRUE(main().Memo1->text().isEmpty());

    // Accented letters cross the wire as Windows-1252 bytes both ways.
    bob.irc.PrivateMessage(kChannel.toStdString(), "caf\xE9 au lait");
    ASSERT_TRUE(WaitChat(TS + QStringLiteral("[Bob] caf\u00E9 au lait")));
    main().Memo1->setText(QStringLiteral("na\u00EFve \u00A3 \u20AC")); // pasted: keys are ASCII
    QTest::keyClick(main().Memo1, Qt::Key_Return);
    ASSERT_TRUE(bob.SawStart("OnChannelMessage|#AnythingGoes|na\xEFve \xA3 \x80|Tester|"))
        << ::testing::PrintToString(bob.log.lines);

    Type(QStringLiteral("/me dances"));
    ASSERT_TRUE(bob.Saw("AfterAction|Tester|dances|#AnythingGoes"));
    EXPECT_TRUE(ChatLines().contains(TS + "* Tester dances"));

    // Away: two highlights get one automatic reply, counted and logged.
    settings().cbSendAwayHiLite->setChecked(true);
    settings().cbAwayAnnounce->setChecked(true);
    settings().cbResumeAnnounce->setChecked(true);
    Type(QStringLiteral("/away"));
    ASSERT_TRUE(bob.Saw("AfterAction|Tester|is away (No reason specified)|#AnythingGoes"));
    EXPECT_TRUE(ChatLines().contains(TS + "* Tester is going away (No reason specified)"));
    EXPECT_TRUE(ChatLines().contains(TS + "You have been marked as being away: No reason specified"));
    EXPECT_TRUE(main().Away);
    EXPECT_FALSE(main().pnAway->isHidden());
    EXPECT_EQ(main().tmrGames.interval(), 60000);
    bob.irc.PrivateMessage(kChannel.toStdString(), "tester, are you there?");
    bob.irc.CtcpRequest(kChannel.toStdString(), "ACTION pokes TESTER\x01");
    ASSERT_TRUE(WaitUntil([&] { return main().awayMode()->Book().Highlights() == 2; }));
    // What we send after the reply arrives after it: the reply count is final then.
    Type(QStringLiteral("/msg Bob sync"));
    ASSERT_TRUE(bob.SawStart("AfterPrivateMessage|Tester|~Username|127.0.0.1|sync"));
    EXPECT_EQ(bob.Count("AfterPrivateMessage|Tester|"), 2) << ::testing::PrintToString(bob.log.lines);
    EXPECT_EQ(bob.Count("AfterPrivateMessage|Tester|~Username|127.0.0.1|Away: No reason specified"),
              1);
    EXPECT_EQ(main().awayMode()->lblHiLites->text(), QStringLiteral("2"));
    EXPECT_EQ(program->forms().frmMessages->Lines(),
              QStringList({"[21:07:45] Bob highlighted you: tester, are you there?",
                           "[21:07:45] Bob highlighted you: * pokes TESTER"}));
    EXPECT_TRUE(ChatLines().contains(TS + "[Bob] tester, are you there?"));
    EXPECT_TRUE(ChatLines().contains(TS + "-> [Bob] sync"));

    lobby->clear();
    Type(QStringLiteral("/away"));
    EXPECT_TRUE(ChatLines().contains(TS + "You are not marked as being away any longer."));
    ASSERT_TRUE(bob.Saw("AfterAction|Tester|is no longer marked as being away.|#AnythingGoes"));
    EXPECT_TRUE(ChatLines().contains(TS + "* Tester is no longer marked as being away."));
    // Coming back refreshes the game list at once.
    EXPECT_EQ(LobbyTargets(QStringLiteral("GameList.asp")),
              QStringList{"/wormageddonweb/GameList.asp?Channel=AnythingGoes"});
    EXPECT_FALSE(main().Away);
    EXPECT_TRUE(main().pnAway->isHidden());
    EXPECT_EQ(main().tmrGames.interval(), 10000);
    EXPECT_TRUE(program->forms().frmMessages->Lines().isEmpty());

    // A new nick keeps the row and its pictures.
    bob.irc.NickChange("Bobby");
    ASSERT_TRUE(WaitChat(TS + "Nick: Bob -> Bobby."));
    EXPECT_EQ(UserRows(), QStringList({"Tester 51 65", "Bobby 48 67"}));

    // Part, rejoin, quit.
    bob.irc.Part(kChannel.toStdString(), "brb");
    ASSERT_TRUE(WaitChat(TS + "Part: Bobby")) << main().ChatText().toStdString();
    EXPECT_EQ(RunWith(TS + "Part: Bobby", "Part").color, ToQColor(settings().colParts->selected()));
    EXPECT_EQ(UserRows(), QStringList{"Tester 51 65"});
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));
    ASSERT_TRUE(WaitChat(TS + "Join: Bobby."));
    ASSERT_TRUE(WaitUntil([&] { return UserRows() == QStringList({"Tester 51 65", "Bobby 48 67"}); }))
        << UserRows().join(';').toStdString();
    EXPECT_EQ(main().windowTitle(), "Vantalo - " + kChannel + " (2)");
    bob.irc.Quit("good night");
    ASSERT_TRUE(WaitUntil([&] { return UserRows() == QStringList{"Tester 51 65"}; }));
    // ngircd puts a user's own quit reason in double quotes.
    EXPECT_TRUE(ChatLines().contains(TS + "Quit: Bobby (\"good night\")"))
        << main().ChatText().toStdString();
    EXPECT_EQ(ChatCount(TS + "Join: Bobby."), 1);
    EXPECT_TRUE(main().irc.IsConnected());
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("Vantalo error")));
}

TEST_F(ProgramE2eTest, GamesHostedJoinedAndLeftBehindNoneOnQuit) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    // The log-on asked the lobby for the server, then the list once joined.
    const QStringList logon = LobbyTargets(QStringLiteral("/wormageddonweb/"));
    ASSERT_GE(logon.size(), 2);
    EXPECT_TRUE(logon[0].startsWith(QStringLiteral("/wormageddonweb/Login.asp"))) << logon[0].toStdString();
    EXPECT_TRUE(logon.contains(QStringLiteral("/wormageddonweb/GameList.asp?Channel=AnythingGoes")))
        << logon.join('\n').toStdString();
    EXPECT_TRUE(GameRows().isEmpty());

    IrcPeer bob(irc, "Bob", "48 5 UK Vantalo2");
    bob.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));

    // Bob hosts through the lobby; our next refresh lists his game.
    EXPECT_EQ(lobby->rawGet("/wormageddonweb/Game.asp?Cmd=Create&Name=Bobs_game&HostIP=10.0.0.5:"
                            "17011&Nick=Bob&Chan=AnythingGoes&Loc=48&Type=0&Pass=1"),
              QByteArray("<NOTHING>"));
    main().tmrGames.start(50);
    ASSERT_TRUE(WaitUntil([&] { return !GameRows().isEmpty(); }));
    main().tmrGames.start(10000);
    ASSERT_EQ(GameRows(), QStringList{"Bobs_game Bob 10.0.0.5:17011 1000 48 locked"});

    // We host: announced to Bob, registered, handed to the game.
    main().Host1->trigger();
    TfrmHost& host = *program->forms().frmHost;
    ASSERT_TRUE(host.isVisible());
    host.edName->setText(QStringLiteral("my game"));
    QTest::mouseClick(host.Button1, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !host.Busy(); }));
    ASSERT_TRUE(bob.Saw("AfterAction|Tester|is hosting a game: \xDFmy_game|#AnythingGoes"))
        << ::testing::PrintToString(bob.log.lines);
    EXPECT_TRUE(ChatLines().contains(TS + QStringLiteral("* Tester is hosting a game: \u00DFmy_game")))
        << main().ChatText().toStdString();
    EXPECT_EQ(LobbyTargets(QStringLiteral("Cmd=Create&Name=%DF")),
              QStringList{"/wormageddonweb/Game.asp?Cmd=Create&Name=%DFmy_game&HostIP=10.1.2.3:"
                          "17012&Nick=Tester&Chan=AnythingGoes&Loc=51&Type=0&Pass=0"});
    ASSERT_EQ(launcher.plans.size(), 1u);
    EXPECT_EQ(launcher.plans[0].kind, LaunchPlan::Kind::OpenUrl);
    EXPECT_EQ(launcher.plans[0].url, "wa://?gameid=1001&scheme=Pf,Be");
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(main().tmrGames.isActive()); // off while our game runs
    EXPECT_TRUE(host.GameListed());
    EXPECT_EQ(GameRows(), QStringList({"Bobs_game Bob 10.0.0.5:17011 1000 48 locked",
                                       "\u00DFmy_game Tester 10.1.2.3:17012 1001 51 open"}));

    // We join Bob's game from the list.
    games().SelectRow(0);
    games().Viewdetails1->trigger();
    const int details = ChatLines().indexOf(TS + "Details for Bobs_game by Bob:");
    ASSERT_GE(details, 0) << main().ChatText().toStdString();
    EXPECT_EQ(ChatLines().mid(details, 3),
              QStringList({TS + "Details for Bobs_game by Bob:", TS + "Hostname: 10.0.0.5:17011",
                           TS + "Game ID: 1000"}));
    games().Jointhisgame1->trigger();
    ASSERT_TRUE(WaitUntil([&] { return launcher.plans.size() == 2u; }))
        << main().ChatText().toStdString();
    EXPECT_EQ(launcher.plans[1].url, "wa://10.0.0.5:17011?scheme=Pf,Be&gameid=1000");
    EXPECT_TRUE(ChatLines().contains(TS + "Joining Bob (10.0.0.5:17011)."));
    EXPECT_EQ(RunWith(TS + "Joining Bob (10.0.0.5:17011).", "Bob").color,
              ToQColor(settings().colText1->selected()));

    // Quitting: confirmed, Bob sees our QUIT, our game leaves the lobby, the
    // settings are written.
    main().Exit1->trigger();
    ASSERT_FALSE(prompts.asked.isEmpty());
    EXPECT_EQ(prompts.asked.back().text, QStringLiteral("Do you really want to quit?"));
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    ASSERT_TRUE(bob.SawStart("AfterUserQuit|Tester|")) << ::testing::PrintToString(bob.log.lines);
    EXPECT_TRUE(bob.log.Contains("AfterUserQuit|Tester|\"Vantalo " + VersionText() + "\""))
        << ::testing::PrintToString(bob.log.lines);
    EXPECT_TRUE(WaitUntil([&] { return !main().irc.IsConnected(); }));
    EXPECT_EQ(LobbyTargets(QStringLiteral("Cmd=Close&GameID=1001")).size(), 1);
    EXPECT_EQ(lobby->rawGet("/wormageddonweb/GameList.asp?Channel=AnythingGoes"),
              QByteArray("<GAMELISTSTART>\r\n<GAME Bobs_game Bob 10.0.0.5:17011 48 1 1 1000 "
                         "0><BR>\r\n<GAMELISTEND>\r\n"));

    EXPECT_EQ(Stored("Username"), "Tester");
    EXPECT_EQ(Stored("Channel"), kChannel.toStdString());
    EXPECT_EQ(Stored("Server"), lobby->address().toStdString());
    EXPECT_EQ(Stored("Flag"), "51");
    EXPECT_EQ(Stored("Rank"), "3");
    EXPECT_EQ(Stored("WindowState"), "Normal");
    EXPECT_EQ(Stored("Pos4"), std::to_string(main().width()));
    EXPECT_FALSE(Stored("dockData").empty());
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("Vantalo error")));
}

TEST_F(ProgramE2eTest, QuittingWithAListedGameAgainstAHangingLobbyStillEnds) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    IrcPeer bob(irc, "Bob", "48 5 UK Vantalo2");
    bob.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));

    // Only the close request's own short time-out can end the wait below.
    program->forms().sites.lobby.HttpTimeout = 100000;
    main().Host1->trigger();
    TfrmHost& host = *program->forms().frmHost;
    host.edName->setText(QStringLiteral("stuck"));
    QTest::mouseClick(host.Button1, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !host.Busy(); }));
    ASSERT_TRUE(host.GameListed());
    lobby->rawGet(QStringLiteral("/__hang-close"));
    const QString close = "Cmd=Close&GameID=" + QString::fromStdString(host.HostedGameId) + "&";

    // Looks in while the close request waits: our QUIT must not be out yet.
    bool closeArrived = false;
    bool quitBeforeClose = false;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (closeArrived || LobbyTargets(close).isEmpty()) return;
        closeArrived = true;
        quitBeforeClose = bob.Count("AfterUserQuit|Tester|") > 0;
    });
    look.start();
    main().Exit1->trigger();
    // The IRC link goes on while the close request waits: Bob's line is
    // shown before the program ends.
    bob.irc.PrivateMessage(kChannel.toStdString(), "still here?");
    ASSERT_TRUE(WaitUntil([&] { return ChatLines().contains(TS + "[Bob] still here?"); }))
        << main().ChatText().toStdString();
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    look.stop();

    EXPECT_TRUE(closeArrived);
    EXPECT_FALSE(quitBeforeClose);
    EXPECT_TRUE(bob.SawStart("AfterUserQuit|Tester|")) << ::testing::PrintToString(bob.log.lines);
}

TEST_F(ProgramE2eTest, NickClashIgnoreBuddiesOperatorCommandsAndALostServer) {
    // Someone already has our nick: the log-on goes on under another.
    IrcPeer ann(irc, "Tester", "10 1 DE Vantalo2");
    ann.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(ann.ConnectAndWait());
    ASSERT_NO_FATAL_FAILURE(LogOn("Tester-Vantalo 51 65"));
    EXPECT_EQ(main().irc.IrcOptions.MyNick, "Tester-Vantalo");

    IrcPeer bob(irc, "Bob", "48 5 UK Vantalo2");
    bob.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));
    ASSERT_TRUE(WaitUntil([&] { return UserRows().contains("Bob 48 67"); }));

    // Ignored: Bob's messages leave no trace, a highlight included; his nick
    // change still shows.
    ASSERT_NO_FATAL_FAILURE(SelectUser("Bob"));
    users().Ignore1->trigger();
    EXPECT_EQ(UserRows(), QStringList({"Tester-Vantalo 51 65", "Bob 48 76"}));
    const int linesBefore = ChatLines().size();
    bob.irc.PrivateMessage(kChannel.toStdString(), "tester, hello?");
    bob.irc.CtcpRequest(kChannel.toStdString(), "ACTION ignores the ignore\x01");
    bob.irc.PrivateMessage("Tester-Vantalo", "psst");
    bob.irc.NickChange("Bob2");
    ASSERT_TRUE(WaitChat(TS + "Nick: Bob -> Bob2.")) << main().ChatText().toStdString();
    EXPECT_EQ(ChatLines().size(), linesBefore + 1) << main().ChatText().toStdString();
    EXPECT_TRUE(main().CoolTrayIcon1().LastBalloon().isEmpty());
    EXPECT_EQ(UserRows(), QStringList({"Tester-Vantalo 51 65", "Bob2 48 76"}));
    bob.irc.NickChange("Bob");
    ASSERT_TRUE(WaitChat(TS + "Nick: Bob2 -> Bob."));
    ASSERT_NO_FATAL_FAILURE(SelectUser("Bob"));
    users().Unignore1->trigger();
    ASSERT_TRUE(WaitUntil([&] { return UserRows().contains("Bob 48 67"); }));

    // A private message started from the user list.
    users().Sendprivatemessage1->trigger();
    EXPECT_EQ(main().Memo1->text(), QStringLiteral("/msg Bob "));
    QTest::keyClicks(main().Memo1, QStringLiteral("see you in game"));
    QTest::keyClick(main().Memo1, Qt::Key_Return);
    ASSERT_TRUE(bob.SawStart("AfterPrivateMessage|Tester-Vantalo|"));
    EXPECT_EQ(bob.log.lines.back(),
              "AfterPrivateMessage|Tester-Vantalo|~Username|127.0.0.1|see you in game");
    EXPECT_TRUE(ChatLines().contains(TS + "-> [Bob] see you in game"));

    // A buddy: the buddy word in the list, a balloon when he comes back.
    ASSERT_NO_FATAL_FAILURE(SelectUser("Bob"));
    users().Addtobuddylist1->trigger();
    ASSERT_EQ(settings().lbBuddies->count(), 1);
    EXPECT_EQ(settings().lbBuddies->item(0)->text(), QStringLiteral("Bob"));
    bob.irc.Part(kChannel.toStdString());
    ASSERT_TRUE(WaitChat(TS + "Part: Bob"));
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));
    ASSERT_TRUE(WaitUntil([&] { return main().CoolTrayIcon1().LastBalloon() == "Bob logged on."; }));
    // The WHOIS answer still shows the buddy word.
    ASSERT_TRUE(WaitUntil([&] { return UserRows() == QStringList({"Tester-Vantalo 51 65", "Bob 48 75"}); }))
        << UserRows().join(';').toStdString();

    // Channel operator commands through "/quote": we opened the channel.
    Type(QStringLiteral("/quote TOPIC #AnythingGoes :Worms only"));
    EXPECT_TRUE(ChatLines().contains(TS + "Command to server: TOPIC #AnythingGoes :Worms only"));
    ASSERT_TRUE(WaitChat(TS + "Tester-Vantalo changes topic: [#AnythingGoes] Worms only"))
        << main().ChatText().toStdString();
    ASSERT_TRUE(bob.Saw("AfterTopic|#AnythingGoes|Tester-Vantalo|Worms only"));
    Type(QStringLiteral("/quote MODE #AnythingGoes +v Bob"));
    // The mode event carries the last parameter only, not the mode letters.
    ASSERT_TRUE(WaitChat(TS + "Tester-Vantalo sets mode: [#AnythingGoes] Bob"))
        << main().ChatText().toStdString();
    Type(QStringLiteral("/quote KICK #AnythingGoes Bob :enough"));
    ASSERT_TRUE(WaitChat(TS + " Kick: Bob was kicked by Tester-Vantalo (enough)"))
        << main().ChatText().toStdString();
    EXPECT_TRUE(RunWith(TS + " Kick: Bob was kicked by Tester-Vantalo (enough)", "Kick").bold);
    EXPECT_EQ(UserRows(), QStringList{"Tester-Vantalo 51 65"});
    ASSERT_TRUE(bob.SawStart("AfterKicked|"))
        << ::testing::PrintToString(bob.log.lines);

    // The server goes away: said once, the game list keeps polling, and
    // quitting still saves and ends.
    irc.stop();
    ASSERT_TRUE(WaitChat(TS + "You have been disconnected."));
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Disconnected."));
    EXPECT_TRUE(main().tmrGames.isActive());
    EXPECT_FALSE(main().irc.IsConnected());
    main().Exit1->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Stored("Username"), "Tester");
    EXPECT_EQ(Stored("Buddies"), "Bob");
    EXPECT_EQ(ChatCount(TS + "You have been disconnected."), 1);
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("Vantalo error")))
        << main().ChatText().toStdString();
}

} // namespace
} // namespace vantalo
