// The program from start to log-on and back to closing, against the local
// lobby service and a real IRC server.
#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/program/program.h"
#include "app/settings/preferform.h"
#include "core/lobby/lobby_settings.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_values.h"
#include "support/devlobby_server.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/refused_port.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace vantalo {
namespace {

using test::WaitUntil;

// Tests put any stored values into the settings file, call Start, act on the log-on dialog as a
// user would, let Settle wait out the lobby's answer, and then compare form state, recorded
// prompts and stored values. Settings must be seeded before Start, because the program loads them
// as it comes up. The environment variables give each test a temporary folder of its own, so no
// test sees another's settings. Start also swaps the program's outward hooks: opening a URL does
// nothing, and ending only raises a counter, so the forms stay alive and can still be examined
// after a close.
class LogonFlowTest : public ::testing::Test {
protected:
    LogonFlowTest() {
        // Members are constructed before this body runs, so dir already has its path although it
        // is declared further down. Setting the variables here puts them in place before a test
        // body can create the program.
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
    }
    ~LogonFlowTest() override {
        // The variables belong to the whole process; left set, they would name a folder that is
        // deleted together with dir.
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    // Creates the program as main() does and shows the log-on dialog.
    void Start(const std::string& serverListUrl = {}) {
        // The hooks and the list address are set between construction and Start(), so they are
        // already in force when the dialog appears.
        program = std::make_unique<TProgram>(prompts);
        program->forms().EndProgram = [this] { ++ended; };
        program->forms().OpenUrl = [](const std::string&) {};
        // Without an argument the program keeps its own default list address.
        if (!serverListUrl.empty()) program->forms().sites.lobby.ServerListURL = serverListUrl;
        program->Start();
    }
    // Both accessors reach through program, so they may be used only after Start and not between
    // program.reset() and the next Start.
    TfrmLogin& login() { return program->frmLogin(); }
    TfrmMain& main() { return program->frmMain(); }
    // One path serves three uses: seeding values, checking that nothing was saved, and blocking
    // saves by making a folder of this name.
    QString settingsFile() { return dir.filePath("Vantalo.reg"); }
    // Opens a new store on the file for every call, so the result is what the program has written
    // out and not what a form still holds. DataToText makes the value text whatever its stored
    // kind, so an index is compared as "51".
    std::string Stored(const char* name) {
        SettingsStore store(settingsFile().toStdString());
        store.Open();
        return DataToText(GetRegistryData(store, kSettingsKey, name));
    }
    QStringList Messages() {
        QStringList out;
        // The list also holds confirmations such as the quit question; only message boxes are
        // kept, in the order they were shown.
        for (const auto& a : prompts.asked)
            if (a.kind == "message") out << a.text;
        return out;
    }
    // The lobby's answer handled, and a message box it called for shown.
    void Settle() {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, which stops the test too.
        ASSERT_TRUE(WaitUntil([&] { return !login().Busy(); }, 20000));
        // Busy() may turn false before the message box is recorded; these 50 ms of event loop let
        // it arrive.
        test::Spin(50);
    }
    static QString DeadServer() {
        // Static, so the port is taken once and stays reserved until the process ends; each caller
        // gets the same address, where connections are refused.
        static const test::RefusedLoopbackPort refusing;
        return QStringLiteral("127.0.0.1:%1").arg(refusing.port());
    }

    // Order matters here: members are destroyed in reverse, so program goes first, while the
    // prompts it was given and the settings folder still exist.
    QTemporaryDir dir;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
    // A counter and not a flag, so that ending twice would fail the checks for 1.
    int ended = 0;
};

TEST_F(LogonFlowTest, LogOnJoinsTheLobbyChannelAndCloseSavesAndQuits) {
    test::NgircdServer::Options ircOptions;
    // The same word is stored below as IRCPassword. The program can join only if it reads that
    // setting and sends it to the server.
    ircOptions.password = "lobbyword";
    test::NgircdServer irc(ircOptions);
    ASSERT_TRUE(irc.start()) << irc.error().toStdString();
    {
        // The lobby password is a setting of its own.
        SettingsStore store(settingsFile().toStdString());
        // Written before Start, and in a block of its own so that this store is gone before the
        // program opens the file.
        store.Open();
        SetRegistryData(store, kSettingsKey, std::string("lobbyword"), RegDataKind::Text,
                        "IRCPassword");
    }
    // The IRC server has to be running first, since its port is passed on here. The lobby is told
    // to send users to #PartyTime, while the test types #AnythingGoes, so the two can be told
    // apart in every later check.
    test::DevLobbyServer lobby({"--irc-host", "127.0.0.1", "--irc-port",
                                QString::number(irc.port()), "--join", "#PartyTime"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();

    Start();
    EXPECT_FALSE(main().isVisible());
    login().cbServer->setEditText(lobby.address());
    login().eduser->setText(QStringLiteral("Tester"));
    login().cbchan->setEditText(QStringLiteral("#AnythingGoes"));
    login().Button3Click();
    login().cbflag->setCurrentIndex(51);
    login().cbrank->setCurrentIndex(0);
    QTest::mouseClick(login().Button1, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());

    // The lobby moved us to #PartyTime before the caption was set.
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Vantalo - #PartyTime"));
    // The first two numbers are the flag index 51 and the rank index 0 chosen in the dialog above.
    EXPECT_EQ(main().irc.IrcOptions.UserName, "51 0 CL Vantalo2");
    EXPECT_EQ(main().irc.IrcOptions.MyNick, "Tester");
    EXPECT_TRUE(main().tmrGames.isActive());
    EXPECT_TRUE(main().tmrWhoCompat.isActive()); // not the lobby's main server
    // The caption is set at log-on, but the channel is known only once the IRC server has answered
    // the join, so this has to wait. A failure prints both the chat and the server's log.
    ASSERT_TRUE(WaitUntil([&] { return main().irc.FindChannel("#PartyTime") >= 0; }))
        << main().ChatText().toStdString() << irc.log().toStdString();
    EXPECT_EQ(main().StatusText(0), QStringLiteral("Connected."));

    // Writer L.
    EXPECT_EQ(Stored("Username"), "Tester");
    // The lobby's channel is saved, not the typed #AnythingGoes.
    EXPECT_EQ(Stored("Channel"), "#PartyTime");
    EXPECT_EQ(Stored("Server"), lobby.address().toStdString());
    EXPECT_EQ(Stored("Flag"), "51");
    EXPECT_EQ(Stored("Rank"), "0");
    EXPECT_EQ(Stored("AutoLogin"), "0");

    // The channel list: rows from the server's 322 replies, then a join
    // that leaves the current channel first.
    main().Channellist1Click();
    TfrmChanList& list = *program->forms().frmChanList;
    // Searches anew on each call, because rows arrive while the test waits; null means that the
    // channel is not listed yet.
    const auto row = [&](const char* channel) {
        const auto found = list.lvChans->findItems(QString::fromLatin1(channel), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    };
    ASSERT_TRUE(WaitUntil([&] { return row("#PartyTime") != nullptr; }));
    // The one user in the channel is the program itself.
    EXPECT_EQ(row("#PartyTime")->text(1), QStringLiteral("1"));
    // Nobody is in this channel, so the row is added by hand. Joining works all the same, because
    // an IRC server creates a channel on its first join.
    list.AddRow("#RopersHeaven", "0", "");
    list.lvChans->setCurrentItem(row("#RopersHeaven"));
    list.Button1Click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Vantalo - #RopersHeaven"));
    EXPECT_EQ(login().Channel(), "#RopersHeaven");
    // Both halves are needed: the new channel alone would also be found if the program had joined
    // it without leaving the old one.
    ASSERT_TRUE(WaitUntil([&] {
        return main().irc.FindChannel("#RopersHeaven") >= 0 &&
               main().irc.FindChannel("#PartyTime") < 0;
    }));

    // Closing: confirmation, then layout, window settings, QUIT, the end.
    std::string quitReason;
    bool savedBeforeQuit = false;
    // The file is read inside the hook, at the moment of quitting; a check after the close could
    // not tell whether the save came before or after QUIT. The reason is a view, so it is copied
    // to outlive the call.
    main().irc.BeforeQuit = [&](sv reason) {
        quitReason = std::string(reason);
        savedBeforeQuit = !Stored("dockData").empty() && Stored("WindowState") == "Normal";
    };
    main().Exit1->trigger();
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(prompts.asked.isEmpty());
    EXPECT_EQ(prompts.asked.back().text, QStringLiteral("Do you really want to quit?"));
    EXPECT_TRUE(savedBeforeQuit);
    EXPECT_EQ(quitReason, "Vantalo " VANTALO_VERSION " build " +
                              std::to_string(VANTALO_BUILD_NUMBER));
    // Pos4 holds the width and Pos1 the height.
    EXPECT_EQ(Stored("Pos4"), std::to_string(main().width()));
    EXPECT_EQ(Stored("Pos1"), std::to_string(main().height()));
    EXPECT_EQ(ended, 1);
    // The end of the program has already been signalled by now; the socket closes later, in the
    // event loop.
    EXPECT_TRUE(WaitUntil([&] { return !main().irc.IsConnected(); }));
}

TEST_F(LogonFlowTest, ALobbyThatIsDownGivesTheMessageBoxesAndChangesNothing) {
    const QString dead = DeadServer();
    Start(("http://" + dead + "/serverlist.txt").toStdString());
    login().cbServer->setEditText(dead);
    login().eduser->setText(QStringLiteral("Tester"));
    // Taken after setEditText, which changes the edit line but adds no item, so the count is that
    // of the list as loaded.
    const QStringList serversBefore = [&] {
        QStringList s;
        for (int i = 0; i < login().cbServer->count(); ++i) s << login().cbServer->itemText(i);
        return s;
    }();

    QTest::mouseClick(login().Button1, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The list update starts only after the log-on attempt has settled, which fixes the order of
    // the two messages expected below.
    QTest::mouseClick(login().Button4, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());

    EXPECT_EQ(Messages(),
              (QStringList{"Error contacting server. This server or your network is down.",
                           "Could not get serverlist."}));
    EXPECT_TRUE(login().isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(login().cbServer->currentText(), dead);
    EXPECT_EQ(login().cbServer->count(), serversBefore.size());
    EXPECT_FALSE(QFile::exists(settingsFile())); // nothing saved
}

TEST_F(LogonFlowTest, AnOversizedLogOnAnswerIsRefusedWithItsOwnMessage) {
    test::DevLobbyServer lobby({"--huge-login", "20"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    Start();
    login().cbServer->setEditText(lobby.address());
    login().eduser->setText(QStringLiteral("Tester"));

    QTest::mouseClick(login().Button1, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());

    // The text differs from the one for an unreachable lobby, so the user can tell a lobby that
    // answers wrongly from one that is down.
    EXPECT_EQ(Messages(),
              QStringList{"The lobby's answer is larger than 4 MB; it was not read."});
    EXPECT_TRUE(login().isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(QFile::exists(settingsFile())); // nothing saved
}

TEST_F(LogonFlowTest, UpdateReplacesTheServersAndKeepsTheTypedText) {
    test::DevLobbyServer lobby({"--server-list", "zeta.example,alpha.example"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    Start(lobby.url("/serverlist.txt").toStdString());
    // Typed before the update, so that refilling the list has a chance to overwrite it.
    login().cbServer->setEditText(QStringLiteral("typed.example"));
    QTest::mouseClick(login().Button4, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Exactly two entries: the fetched names replace the old list and are not added to it. The
    // lobby sends zeta before alpha, and the box shows them sorted.
    ASSERT_EQ(login().cbServer->count(), 2);
    EXPECT_EQ(login().cbServer->itemText(0), QStringLiteral("alpha.example"));
    EXPECT_EQ(login().cbServer->itemText(1), QStringLiteral("zeta.example"));
    EXPECT_EQ(login().cbServer->currentText(), QStringLiteral("typed.example"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(LogonFlowTest, FirstStartShowsDefaultsAndThePlayerNameOfTheGame) {
    // This is the path that VANTALO_WININI names. The file is closed before Start, so the buffered
    // text is on disk when the program reads it.
    QFile ini(dir.filePath("win.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[NetSettings]\r\nPlayerName=Worm\r\n");
    ini.close();
    Start();
    EXPECT_TRUE(login().isVisible());
    EXPECT_FALSE(login().OptionsShown());
    EXPECT_EQ(login().OuterHeight(), 282);
    EXPECT_EQ(login().eduser->text(), QStringLiteral("Worm"));
    EXPECT_FALSE(login().CheckBox2->isChecked());
    EXPECT_EQ(login().cbflag->currentIndex(), 0);
    EXPECT_EQ(login().cbrank->currentIndex(), 0);
    EXPECT_FALSE(login().Timer1.isActive());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(login().FirstShow);

    // Cancel ends the program and writes nothing.
    QTest::mouseClick(login().Button2, Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(LogonFlowTest, TheLobbyOfTheEnvironmentIsOfferedAndChosen) {
    {
        SettingsStore store(settingsFile().toStdString());
        store.Open();
        SettingsValues v;
        v.Username = "Tester";
        v.ServerList = std::vector<std::string>{"lobby.example", "other.example"};
        // A stored choice that differs from the environment's lobby, so the check below shows
        // which of the two wins.
        v.Server = "other.example";
        WriteLogon(store, v);
    }
    qputenv("VANTALO_LOBBY", "127.0.0.1:4567");
    Start();
    // The fixture's destructor does not clear this variable, so the test does it as soon as the
    // program has started.
    qunsetenv("VANTALO_LOBBY");
    EXPECT_EQ(login().cbServer->currentText(), QStringLiteral("127.0.0.1:4567"));
    // Two stored servers plus the one from the environment.
    EXPECT_EQ(login().cbServer->count(), 3);
    EXPECT_GE(login().cbServer->findText(QStringLiteral("lobby.example")), 0);
}

TEST_F(LogonFlowTest, StoredAutoLoginLogsOnOnceByItself) {
    const QString dead = DeadServer();
    {
        SettingsStore store(settingsFile().toStdString());
        store.Open();
        SettingsValues v;
        v.Username = "Tester";
        v.Channel = "#Team17";
        v.Flag = 10;
        v.Rank = 12;
        v.AutoLogin = true;
        // The stored server refuses connections, so every log-on attempt ends in a message box and
        // the boxes count the attempts.
        v.ServerList = StringList{dead.toStdString()};
        v.Server = dead.toStdString();
        WriteLogon(store, v);
    }
    Start();
    // The one stored value sets both the dialog's box and the menu item.
    EXPECT_TRUE(login().CheckBox2->isChecked());
    EXPECT_TRUE(main().Autologin1->isChecked());
    EXPECT_EQ(login().cbflag->currentIndex(), 10);
    EXPECT_EQ(login().cbrank->currentIndex(), 12);
    EXPECT_EQ(login().Channel(), "#Team17");
    ASSERT_TRUE(WaitUntil([&] { return !Messages().isEmpty(); }));
    // The first message has arrived; the extra 300 ms give a second attempt time to show itself
    // before the count is checked.
    test::Spin(300);
    EXPECT_EQ(Messages(),
              QStringList{"Error contacting server. This server or your network is down."});
    EXPECT_FALSE(login().Timer1.isActive());
    EXPECT_TRUE(login().isVisible());

    // Showing the dialog again loads nothing and arms nothing.
    login().hide();
    login().show();
    EXPECT_FALSE(login().Timer1.isActive());
}

TEST_F(LogonFlowTest, AutoLoginMenuItemWritesItsOwnMark) {
    Start();
    // Checked beforehand so that the two controls disagree at the end: the second trigger switches
    // the menu item off while this box stays on.
    login().CheckBox2->setChecked(true);
    main().Autologin1->trigger();
    EXPECT_TRUE(main().Autologin1->isChecked());
    // On is stored as -1 and off as 0.
    EXPECT_EQ(Stored("AutoLogin"), "-1");
    main().Autologin1->trigger();
    EXPECT_EQ(Stored("AutoLogin"), "0");
    EXPECT_TRUE(login().CheckBox2->isChecked()); // the dialog's box is its own
}

TEST_F(LogonFlowTest, AnsweringNoOnCloseWritesNothing) {
    Start();
    main().show();
    // The queued answer is needed: with none queued, as in the first test, the question is
    // answered with yes and the program closes.
    prompts.confirmAnswers = {false};
    main().close();
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// The user could not leave otherwise: the failure is told, the program ends.
TEST_F(LogonFlowTest, AFailingCloseWriteIsReportedAndTheProgramStillEnds) {
    Start();
    main().show();
    // A folder where the settings file should be: every save fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vantalo.reg"));
    bool quitSent = false;
    main().irc.BeforeQuit = [&](sv) { quitSent = true; };
    main().Exit1->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(quitSent);
    // Closing stores several values, the layout and the window's place among them, yet the failure
    // gives one line and not one for each.
    EXPECT_EQ(main().ChatText().count(QStringLiteral("Vantalo error: ")), 1)
        << main().ChatText().toStdString();
    // The chat log goes with the program: a message box says it too.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].endsWith(QStringLiteral("; the settings were not saved.")))
        << Messages()[0].toStdString();
}

// A stored value that does not load is told once and healed by the next
// log-on, also one only the settings dialog writes; showing the dialog again
// in between reloads nothing. Auto-login waits that once, and says why.
TEST_F(LogonFlowTest, BadStoredValuesAreReportedOnceThenHealedByTheLogOn) {
    // The test starts no IRC server on this port and needs none: the main window is shown and the
    // settings are written on the lobby's answer alone.
    test::DevLobbyServer lobby({"--irc-host", "127.0.0.1", "--irc-port",
                                QString::number(test::FreeLoopbackPort())});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    {
        SettingsStore store(settingsFile().toStdString());
        store.Open();
        SettingsValues v;
        v.Username = "Tester";
        v.Channel = "#AnythingGoes";
        v.AutoLogin = true;
        v.ServerList = StringList{lobby.address().toStdString()};
        v.Server = lobby.address().toStdString();
        WriteLogon(store, v);
        // Written after WriteLogon, which would otherwise replace the bad Flag with a valid one.
        SetRegistryData(store, kSettingsKey, std::string("x"), RegDataKind::Text, "Flag");
        SetRegistryData(store, kSettingsKey, std::string("maybe"), RegDataKind::Text,
                        "AutoReconnect");
    }
    const QString flagError = QStringLiteral(
        "Vantalo error: 'x' is not a valid integer value (setting Flag) [EConvertError]");
    const QString reconnectError = QStringLiteral("(setting AutoReconnect) [EConvertError]");
    Start();
    EXPECT_EQ(main().ChatText().count(flagError), 1) << main().ChatText().toStdString();
    EXPECT_EQ(main().ChatText().count(reconnectError), 1) << main().ChatText().toStdString();
    // AutoLogin is stored as true, so it is the bad values alone that keep the timer from being
    // armed.
    EXPECT_FALSE(login().Timer1.isActive());
    EXPECT_FALSE(login().lblHeldBack->isHidden());
    EXPECT_TRUE(login().lblHeldBack->text().contains(QStringLiteral("Flag, AutoReconnect")))
        << login().lblHeldBack->text().toStdString();
    // kCollapsedHeight includes the window frame and Qt's height() does not, hence the
    // subtraction. The dialog must be taller than its collapsed size to make room for the label.
    EXPECT_GT(login().height(), TfrmLogin::kCollapsedHeight - TfrmLogin::kFrameHeight);

    // The user changes the log-on choices; a rejected nick shows the dialog again.
    login().cbchan->setEditText(QStringLiteral("#Help"));
    login().cbflag->setCurrentIndex(7);
    login().hide();
    login().show();
    EXPECT_EQ(login().Channel(), "#Help");
    EXPECT_EQ(login().FlagIndex(), 7);
    EXPECT_EQ(main().ChatText().count(flagError), 1);

    QTest::mouseClick(login().Button1, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(main().isVisible()) << Messages().join(';').toStdString();
    EXPECT_EQ(Stored("Flag"), "7");
    EXPECT_EQ(Stored("AutoReconnect"), "-1"); // its default, as the dialog shows it
    // Start builds the new program before its assignment would release the old one; the reset
    // makes sure that two never exist at once.
    program.reset();

    // The second start loads cleanly and logs on by itself.
    Start();
    EXPECT_FALSE(main().ChatText().contains(QStringLiteral("Vantalo error")))
        << main().ChatText().toStdString();
    EXPECT_EQ(login().FlagIndex(), 7);
    EXPECT_TRUE(login().lblHeldBack->isHidden());
    // No button is clicked this time; the stored AutoLogin does it, now that every value loads.
    EXPECT_TRUE(WaitUntil([&] { return main().isVisible(); }));
}

// Enter in the server box is OK: it logs on with the typed text but does not
// put it in the list. A lobby that never answers is named as such, with the
// configured time-out.
TEST_F(LogonFlowTest, EnterInTheServerBoxLogsOnWithoutListingTheTextAndATimeOutSaysSo) {
    // The socket listens and connections to it succeed, but nothing ever replies, so only the
    // time-out can end the request.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    {
        SettingsStore store(settingsFile().toStdString());
        store.Open();
        // The 1 stored here is the 1 s named in the message below.
        SetRegistryData(store, kSettingsKey, 1, RegDataKind::Integer,
                        LobbySettings::kHttpTimeoutName);
    }
    Start();
    const int listed = login().cbServer->count();
    login().eduser->setText(QStringLiteral("Tester"));
    // Emptied first, as the typed keys would otherwise be added to the text already there.
    login().cbServer->lineEdit()->clear();
    QTest::keyClicks(login().cbServer->lineEdit(),
                     QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    // By default an editable QComboBox inserts its text as a new item on Return; the count below
    // guards against that.
    QTest::keyClick(login().cbServer->lineEdit(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Messages(), QStringList{"The lobby server did not answer within 1 s."});
    EXPECT_EQ(login().cbServer->count(), listed);
    EXPECT_TRUE(login().isVisible());
}

// Saving the settings and playing sounds report through the error hook's form.
TEST_F(LogonFlowTest, SettingsAndSoundFailuresAreErrorLinesOfTheUsualForm) {
    Start();
    main().show();
    TfrmSettings& settings = *program->forms().frmSettings;
    const QString missing = dir.filePath("missing.wav");
    settings.edsndHiLite->setText(missing);
    settings.TestSound(settings.edsndHiLite);
    // Made after Start, so that the program loads normally and the failure belongs to the settings
    // dialog's save.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vantalo.reg"));
    settings.Button1Click();
    const QStringList lines = main().ChatText().split('\n');
    // Finds the first line with the given ending and drops what stands before "Vantalo error: ".
    // With no such line the result is empty, so the comparison fails and prints the chat.
    auto line = [&](const QString& end) {
        for (const QString& l : lines)
            if (l.endsWith(end)) return l.mid(l.indexOf(QStringLiteral("Vantalo error: ")));
        return QString();
    };
    EXPECT_EQ(line("[SoundPlayer]"),
              QStringLiteral("Vantalo error: Cannot play the sound file \"%1\": the file does "
                             "not exist [SoundPlayer]")
                  .arg(missing))
        << main().ChatText().toStdString();
    // The save reads the existing file first, so a folder in its place is reported as a failed
    // read.
    EXPECT_EQ(line("[TfrmSettings]"),
              QStringLiteral("Vantalo error: The settings file %1 could not be read: Is a "
                             "directory [TfrmSettings]")
                  .arg(settingsFile()))
        << main().ChatText().toStdString();
}

} // namespace
} // namespace vantalo
