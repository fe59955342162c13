// Hosting against the local lobby service and a real IRC server: what Go
// sends, announces and starts, and how the game leaves the lobby again.
#include "app/lobby/game_site.h"
#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/platform/game_launcher.h"
#include "app/platform/process_list.h"
#include "app/platform/qt_irc_platform.h"
#include "core/irc/engine_settings.h"
#include "core/irc/rizizu.h"
#include "support/devlobby_server.h"
#include "support/irc_event_log.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/recording_game_launcher.h"
#include "support/refused_port.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace vantalo {
namespace {

using test::DevLobbyServer;
using test::RecordingGameLauncher;
using test::WaitUntil;

// The close request that Go sends when no game was hosted before: GameID and Name are empty. Tests
// that start from a fresh form expect it ahead of the first create.
const QString kCloseFirst =
    "/wormageddonweb/Game.asp?Cmd=Close&GameID=&Name=&HostID=&GuestID=&GameType=0";

// Each test gets its own lobby service, scratch folder and form. The site's callbacks read the
// fixture's fields when called, so a test can change settings, processes or server at any time and
// the form sees it at its next call.
class HostFormTest : public ::testing::Test {
  protected:
    // The form already exists at this point, since members are built before SetUp. The callbacks
    // must be in place before the first Go.
    void SetUp() override {
        ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
        ASSERT_TRUE(dir.isValid());
        WriteWinIni("[NetSettings]\r\nLocalAddress=10.1.2.3\r\nHostingPort=17012\r\n");
        setenv("VANTALO_WININI", winIni().toLocal8Bit().constData(), 1);

        settings.Waexe.clear();
        site.LobbyServer = [this] { return server; };
        site.Channel = [] { return std::string("#AnythingGoes"); };
        site.UserName = [] { return std::string("Alice"); };
        site.FlagNumber = [] { return 48; };
        site.Settings = [this] { return settings; };
        site.Lobby = [this] { return lobbySettings; };
        site.MainHttp = &mainHttp;
        site.AddRichLine = [this](const std::string& l) { lines.push_back(l); };
        site.TimestampPrefix = [] { return std::string("[12:00] "); };
        // IsAway and GoAway share one flag, so a second hosting finds the user already away, as it
        // would in the program.
        site.IsAway = [this] { return away; };
        site.GoAway = [this](const std::string& r) {
            awayReasons.push_back(r);
            away = true;
        };
        site.RefreshGames = [this] { ++refreshes; };
        site.SetGamesTimer = [this](bool on) { gamesTimer = on; };
        site.Launch = [this] { return launchSettings; };
        site.Launcher = &launcher;
        site.ProcessList = [this] { return processes; };
        server = lobby.address().toStdString();
    }
    // Environment variables belong to the process, not to the test, so left in place they would
    // steer later tests in the same run. Unsetting a name that was never set does no harm.
    void TearDown() override {
        for (const char* name : {"VANTALO_WININI", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            unsetenv(name);
    }

    QString winIni() const { return dir.filePath("win.ini"); }
    // WriteOnly truncates, so each call replaces the whole file. A failed ASSERT leaves just this
    // helper; the calling test runs on.
    void WriteWinIni(const QByteArray& text) {
        QFile f(winIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Go with a typed name, the dialog shown as the user would have it; the
    // lobby's answers come in as the event loop turns.
    void Go(const QString& name) {
        host.show();
        // Showing the dialog empties the name, so the text goes in after show().
        host.edName->setText(name);
        host.Button1Click();
        // The click returns while its requests are still under way. Were Busy false here, the wait
        // below would end at once without having waited for anything.
        ASSERT_TRUE(host.Busy());
        // Busy spans the whole sequence: close, scheme, address, create and launch, and also the
        // removal after a failed launch. Tests may therefore check requests, lines and plans right
        // after Go.
        ASSERT_TRUE(WaitUntil([&] { return !host.Busy(); }, 30000));
    }
    // The close step, run to its end.
    void CloseStep() {
        // Calls the time-out handler directly instead of waiting for its 120 s interval.
        host.Timer1Timer();
        ASSERT_TRUE(WaitUntil([&] { return !host.Busy(); }));
    }
    // The close sequence's step: true once its continuation ran.
    bool Quit() {
        bool ended = false;
        host.CloseHostedGame([&] { ended = true; });
        // False means the continuation did not run within WaitUntil's default limit.
        return WaitUntil([&] { return ended; });
    }

    // The targets of the requests sent to the lobby's Game.asp and ip page.
    QStringList HostTargets() const {
        // Scheme and list requests are left out: "GameList.asp" does not contain "Game.asp". The
        // /__body and /__status pages count because the address test uses them as lookup pages.
        QStringList out;
        for (const auto& r : lobby.requests())
            if (r.target.contains("Game.asp") || r.target.startsWith("/__body") ||
                r.target.startsWith("/__status"))
                out << r.target;
        return out;
    }
    // Asks the service itself rather than the form, so it shows what other players would see.
    // Names carry the single byte 0xDF, so callers search for raw bytes, not UTF-8.
    std::string GameList() const {
        return lobby.rawGet("/wormageddonweb/GameList.asp?Channel=AnythingGoes").toStdString();
    }

    // The scheme given here for the channel comes back in the launch link as "scheme=Pf,Be".
    DevLobbyServer lobby{{"--scheme", "AnythingGoes=Pf,Be"}};
    QTemporaryDir dir;
    std::string server;
    SettingsValues settings;
    LobbySettings lobbySettings;
    GameLaunchSettings launchSettings;
    LobbyHttpClient mainHttp{LobbyHttpClient::Profile::Main};
    RecordingGameLauncher launcher;
    std::vector<std::string> processes;
    std::vector<std::string> lines;
    std::vector<std::string> awayReasons;
    bool away = false;
    int refreshes = 0;
    // Starts as on, so a later false proves that hosting turned it off.
    bool gamesTimer = true;
    GameSite site;
    // Declared last and so destroyed first, while the site, the HTTP client and the fields behind
    // the callbacks still exist.
    TfrmHost host{site};
};

// Follows one game from Go to its end, seen from four sides: the lobby's request log, the raw
// bytes a second IRC user receives, the recorded launch plan and the form's own state. The game's
// end is played by editing the process list.
TEST_F(HostFormTest, GoRegistersAnnouncesStartsAndTheWatchClosesTheGame) {
    test::NgircdServer irc;
    ASSERT_TRUE(irc.start()) << irc.error().toStdString();
    TRizizu alice{QtIrcPlatform(), 1};
    test::IrcEventLog aliceLog;
    ApplyProgramEngineSettings(alice);
    alice.IrcOptions.ServerHost = irc.host().toStdString();
    alice.IrcOptions.ServerPort = std::to_string(irc.port());
    alice.IrcOptions.MyNick = "Alice";
    alice.IrcOptions.UserName = "48 5 UK Vantalo2";
    aliceLog.Attach(alice);
    alice.Connect();
    // An IRC server accepts JOIN only after registration, and the end of the MOTD shows that this
    // is done.
    ASSERT_TRUE(WaitUntil([&] { return aliceLog.Contains("OnMOTD|End of MOTD command|1"); }));
    alice.Join("#AnythingGoes");
    ASSERT_TRUE(WaitUntil([&] { return aliceLog.Contains("AfterJoined|#AnythingGoes"); }));

    // Another user in the channel, reading the raw lines.
    QTcpSocket bob;
    QByteArray wire;
    // TCP may split a line over several reads, so the bytes are gathered and the whole buffer is
    // searched.
    QObject::connect(&bob, &QTcpSocket::readyRead, [&] { wire += bob.readAll(); });
    bob.connectToHost(irc.host(), irc.port());
    ASSERT_TRUE(bob.waitForConnected(5000));
    bob.write("NICK Bob\r\nUSER bob 0 * :Bob\r\n");
    ASSERT_TRUE(WaitUntil([&] { return wire.contains(" 376 Bob "); }));
    bob.write("JOIN #AnythingGoes\r\n");
    // Numeric 366 ends the name list, so Bob is in the channel from here on. Joining later than
    // the announcement, he would never receive it.
    ASSERT_TRUE(WaitUntil([&] { return wire.contains(" 366 Bob "); }));

    // Gives the form a live connection for the announcement; no other test here sets one.
    site.Irc = &alice;
    // The game is known by its file name, whatever the folder, separator or letter case. Other
    // tests list it as "/home/p/.wine/drive_c/WA/wa.exe" or plain "wa.exe".
    processes = {"/usr/bin/bash", "C:\\Games\\WA\\WA.EXE"}; // the game under Wine

    Go("my game");

    // Traces the typed name: "my game" gets the byte 0xDF in front and an underscore for the
    // space, and is sent as "%DFmy_game". Loc is the site's flag number, Chan the channel without
    // its "#", HostIP comes from win.ini.
    EXPECT_EQ(HostTargets(),
              QStringList({kCloseFirst, "/wormageddonweb/Game.asp?Cmd=Create&Name=%DFmy_game"
                                        "&HostIP=10.1.2.3:17012&Nick=Alice&Chan=AnythingGoes"
                                        "&Loc=48&Type=0&Pass=0"}));
    // The headers are checked on the close as well as on the create.
    for (const auto& r : lobby.requests()) {
        if (!r.target.contains("Game.asp"))
            continue;
        EXPECT_EQ(r.header("Cookie"), "snooper=true");
        EXPECT_EQ(r.header("UserLevel"), "0");
        EXPECT_EQ(r.header("UserServerIdent"), "2");
    }
    EXPECT_NE(GameList().find("\xDFmy_game Alice 10.1.2.3:17012 48"), std::string::npos);
    EXPECT_EQ(host.HostedGameName, "\xDFmy_game");
    // The service numbers its games from 1000, and as each test has its own service, the first
    // game created in any test gets this ID.
    EXPECT_EQ(host.HostedGameId, "1000");

    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the "A" and "C" of ACTION are hex digits.
    const QByteArray announced = ":Alice!~Username@127.0.0.1 PRIVMSG #AnythingGoes "
                                 ":\x01"
                                 "ACTION is hosting a game: \xDFmy_game\x01\r\n";
    EXPECT_TRUE(WaitUntil([&] { return wire.contains(announced); }, 5000)) << wire.toStdString();
    // An IRC server does not send a channel message back to its sender, so the form adds the line
    // to its own chat itself.
    EXPECT_EQ(lines, std::vector<std::string>{"[12:00] <pcol=$00A4B6FD><i>* <b>Alice is hosting "
                                              "a game: \xDFmy_game</i></b></pcol>"});

    ASSERT_EQ(launcher.plans.size(), 1u);
    EXPECT_EQ(launcher.plans[0].kind, LaunchPlan::Kind::OpenUrl);
    EXPECT_EQ(launcher.plans[0].url, "wa://?gameid=1000&scheme=Pf,Be");

    // Timer1 is the two-minute limit on the listing; Timer2 looks for the game process every two
    // seconds.
    EXPECT_TRUE(host.Timer1.isActive());
    EXPECT_EQ(host.Timer1.interval(), 120000);
    EXPECT_TRUE(host.Timer2.isActive());
    EXPECT_EQ(host.Timer2.interval(), 2000);
    EXPECT_EQ(refreshes, 2); // the close step's and the one after creating
    EXPECT_FALSE(gamesTimer);
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(awayReasons.empty());

    // While the game runs the watch keeps it listed.
    test::Spin(2300);
    // The 2300 ms just spun cover one 2000 ms tick of the watch. The two requests are still the
    // close and the create, so that tick sent nothing.
    EXPECT_TRUE(host.Timer1.isActive());
    EXPECT_EQ(HostTargets().size(), 2);

    // The game ends: the next tick removes it from the lobby.
    lobby.clear();
    // The watch has already seen the game, so its absence now counts as an end and not as a failed
    // start.
    processes = {"/usr/bin/bash"};
    // Waits for both: the timer stops when the removal begins, but the lobby's answer and the chat
    // line come once the form is no longer busy.
    ASSERT_TRUE(WaitUntil([&] { return !host.Timer1.isActive() && !host.Busy(); }, 3000));
    EXPECT_FALSE(host.Timer2.isActive());
    EXPECT_EQ(lobby.requests().size(), 1);
    // value(0) gives an empty request if the log is empty, so a failed size check above does not
    // turn into a crash.
    EXPECT_EQ(lobby.requests().value(0).target,
              "/wormageddonweb/Game.asp?Cmd=Close&GameID=1000&Name=%DFmy_game&HostID=&GuestID="
              "&GameType=0");
    EXPECT_EQ(refreshes, 3);
    EXPECT_TRUE(gamesTimer);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "[12:00] The game has ended; your game was removed from the lobby.");
    EXPECT_FALSE(host.GameListed());
}

// The process list names the game throughout, so the watch has no reason to close it and the
// removal can come only from the time-out. The chat line differs accordingly.
TEST_F(HostFormTest, TimeOutClosesAGameThatStillRuns) {
    settings.HostGameAnn = false;
    processes = {"/home/p/.wine/drive_c/WA/wa.exe"};
    Go("long game");
    ASSERT_TRUE(host.Timer1.isActive());
    lobby.clear();
    // Restarts the form's own timer with a shorter interval, so the handler is reached through the
    // real signal.
    host.Timer1.start(50); // its 120 s, shortened
    ASSERT_TRUE(WaitUntil([&] { return !host.Timer1.isActive() && !host.Busy(); }));
    EXPECT_FALSE(host.Timer2.isActive());
    EXPECT_EQ(HostTargets(), QStringList({"/wormageddonweb/Game.asp?Cmd=Close&GameID=1000"
                                          "&Name=%DFlong_game&HostID=&GuestID=&GameType=0"}));
    EXPECT_TRUE(gamesTimer);
    EXPECT_EQ(GameList().find("long_game"), std::string::npos);
    EXPECT_EQ(lines, std::vector<std::string>{"[12:00] Two minutes have passed since hosting; "
                                              "your game was removed from the lobby."});
}

TEST_F(HostFormTest, HostAddressFromTheGameOrTheLookupNeverAPlaceholder) {
    settings.HostGameAnn = false;
    // The body is a space, the address and a line break; the expected HostIP shows that the form
    // trims it.
    const QString good = "/__body?text=%20203.0.113.7%0D%0A";
    struct Case {
        const char* winIni; // nullptr: no win.ini at all
        bool getIP;
        QString page;
        const char* hostIP; // nullptr: the lookup failed
    };
    const Case cases[] = {
        {"[NetSettings]\r\nLocalAddress=10.1.2.3\r\n", true, "/__status/500", "10.1.2.3:17011"},
        {nullptr, true, good, "203.0.113.7:17011"},
        {"[NetSettings]\r\nHostingPort=17012\r\n", true, good, "203.0.113.7:17012"},
        {"[NetSettings]\r\nLocalAddress=\r\nHostingPort=\r\n", true, good, "203.0.113.7:17011"},
        {"[NetSettings]\r\nLocalAddress=10.1.2.3\r\n", false, good, "203.0.113.7"},
        {nullptr, true, "/__status/500", nullptr},
        {"[NetSettings]\r\nLocalAddress=10.1.2.3\r\n", false, "/__status/500", nullptr},
        {nullptr, false, "/__body?text=", nullptr},                          // nothing
        {nullptr, false, "/__body?text=%3Chtml%3Eoops%3C/html%3E", nullptr}, // not an address
    };
    // The rows share one form and one lobby, so what a row leaves behind must be cleared before
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winIni ? c.winIni : "no win.ini") + " " + c.page.toStdString());
        QFile::remove(winIni());
        if (c.winIni)
            WriteWinIni(c.winIni);
        settings.GetIP = c.getIP;
        lobby.clear();
        lines.clear();
        launcher.plans.clear();
        // A row that succeeds leaves both timers running. Stopped here, they cannot add a close in
        // the middle of the next row.
        host.Timer1.stop();
        host.Timer2.stop();
        lobbySettings.IPLookupURL = lobby.url(c.page).toStdString();
        Go("g");
        const QStringList targets = HostTargets();
        // The lookup comes before the create, so on success the create is the last target whether
        // or not a lookup was made.
        if (c.hostIP) {
            EXPECT_EQ(targets.last(), "/wormageddonweb/Game.asp?Cmd=Create&Name=%DFg&HostIP=" +
                                          QString(c.hostIP) +
                                          "&Nick=Alice&Chan=AnythingGoes&Loc=48&Type=0&Pass=0");
            EXPECT_FALSE(host.isVisible());
            continue;
        }
        // Stopped before the create request; the dialog stays with its name.
        ASSERT_EQ(targets.size(), 2);
        // Just the start is compared, because the ID and name depend on the row before: the first
        // failing row closes the game that the last successful row had listed.
        EXPECT_TRUE(targets[0].startsWith("/wormageddonweb/Game.asp?Cmd=Close&"));
        EXPECT_EQ(targets[1], c.page);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "[12:00] Could not get your IP-address.");
        EXPECT_EQ(lines[1], "[12:00] Set LocalAddress (and HostingPort) in the [NetSettings] section of " +
                                winIni().toStdString() +
                                " with \"Get IP and port from W:A\" on (Options > Settings... > "
                                "Games), or the address lookup page IPLookupURL in Vantalo.reg.");
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(host.edName->text(), "g");
        EXPECT_FALSE(host.Timer1.isActive());
        EXPECT_FALSE(host.Timer2.isActive());
        // The last successful row had turned it off, so true here shows that the failed attempt
        // turned it back on.
        EXPECT_TRUE(gamesTimer);
        EXPECT_TRUE(launcher.plans.empty());
        EXPECT_FALSE(host.GameListed());
    }
}

// The second Go closes with the ID and name of the first game, where the first Go had none to
// give. Just the second game may remain in the list.
TEST_F(HostFormTest, SecondGoFirstClosesThePreviousGame) {
    settings.HostGameAnn = false;
    processes = {"wa.exe"};
    Go("one");
    Go("two");
    EXPECT_EQ(HostTargets(),
              QStringList({kCloseFirst,
                           "/wormageddonweb/Game.asp?Cmd=Create&Name=%DFone&HostIP=10.1.2.3:17012"
                           "&Nick=Alice&Chan=AnythingGoes&Loc=48&Type=0&Pass=0",
                           "/wormageddonweb/Game.asp?Cmd=Close&GameID=1000&Name=%DFone&HostID="
                           "&GuestID=&GameType=0",
                           "/wormageddonweb/Game.asp?Cmd=Create&Name=%DFtwo&HostIP=10.1.2.3:17012"
                           "&Nick=Alice&Chan=AnythingGoes&Loc=48&Type=0&Pass=0"}));
    EXPECT_EQ(GameList().find("\xDFone"), std::string::npos);
    EXPECT_NE(GameList().find("\xDFtwo"), std::string::npos);
    EXPECT_EQ(launcher.plans.back().url, "wa://?gameid=1001&scheme=Pf,Be");
    // Two for each Go: one after its close step and one after its create.
    EXPECT_EQ(refreshes, 4);
    EXPECT_FALSE(gamesTimer);
}

TEST_F(HostFormTest, UnreachableLobbyGivesChatLinesAndHostingGoesOn) {
    const test::RefusedLoopbackPort refusing;
    // The site reads this string at each call, so changing it after SetUp redirects the requests
    // of the next Go.
    server = "127.0.0.1:" + std::to_string(refusing.port());
    settings.HostGameAnn = false;
    settings.Waexe = "/games/WA/WormKit.exe";
    Go("x");
    // One line for each failed request, in the order they are made: close, scheme, create. No
    // failure stops the ones after it.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[12:00] Couldn't remove game.",
                                        "[12:00] Could not get channel scheme.",
                                        "[12:00] Could not add game."}));
    ASSERT_EQ(launcher.plans.size(), 1u);
    // Compares the whole plan. The .exe runs through Wine, followed by "wa.exe" and the link,
    // whose gameid and scheme stay empty since the lobby gave neither.
    EXPECT_EQ(launcher.plans[0],
              (LaunchPlan{LaunchPlan::Kind::Run,
                          "",
                          "wine",
                          {"/games/WA/WormKit.exe", "wa.exe", "wa://?gameid=&scheme="},
                          true}));
    EXPECT_TRUE(host.Timer1.isActive());
    EXPECT_EQ(host.HostedGameId, "");
    // Without an ID there is nothing in the lobby to remove, although the two-minute timer runs.
    EXPECT_FALSE(host.GameListed());
}

TEST_F(HostFormTest, QuittingClosesAGameStillListedOnce) {
    settings.HostGameAnn = false;
    processes = {"wa.exe"};
    bool ended = false;
    host.CloseHostedGame([&] { ended = true; }); // nothing hosted yet: at once
    // Checked without turning the event loop, so the continuation must have run inside the call.
    EXPECT_TRUE(ended);
    // Unlike Go, quitting sends no close with an empty ID.
    EXPECT_TRUE(HostTargets().isEmpty());

    Go("q");
    lobby.clear();
    EXPECT_TRUE(Quit());
    // The second call finds the game no longer listed: its continuation still runs, but no second
    // close is sent.
    EXPECT_TRUE(Quit());
    EXPECT_EQ(HostTargets(), QStringList({"/wormageddonweb/Game.asp?Cmd=Close&GameID=1000"
                                          "&Name=%DFq&HostID=&GuestID=&GameType=0"}));
    EXPECT_FALSE(host.Timer1.isActive());
    EXPECT_FALSE(host.Timer2.isActive());

    // Closed by its time-out already: quitting sends nothing more.
    Go("r");
    CloseStep();
    lobby.clear();
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(HostTargets().isEmpty());
}

// Quitting does not wait long for a lobby that does not answer the close.
TEST_F(HostFormTest, QuittingGivesUpOnTheCloseAfterItsLimit) {
    settings.HostGameAnn = false;
    processes = {"wa.exe"};
    Go("slow");
    ASSERT_TRUE(host.GameListed());
    // Comes after Go, because Go itself begins with a close and would hang on it.
    lobby.rawGet("/__hang-close");
    EXPECT_TRUE(Quit()); // well before the lobby's 30 s time-out
    // The game counts as gone even though the lobby never confirmed it.
    EXPECT_FALSE(host.GameListed());
}

TEST_F(HostFormTest, AwayOnlyWhenNotAwayYetAndShowingEmptiesTheName) {
    settings.HostGameAnn = false;
    settings.HostGameAway = true;
    settings.HostAwayText = "gaming";
    processes = {"wa.exe"};
    Go("a");
    Go("b");
    // Two games but one reason: the first Go set the away flag and the second found it set.
    EXPECT_EQ(awayReasons, std::vector<std::string>{"gaming"});

    host.show();
    EXPECT_TRUE(host.edName->text().isEmpty());
    host.Button2Click(); // Close hides; the watch goes on
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(host.Timer2.isActive());
    EXPECT_EQ(host.windowTitle(), "Vantalo - Host game");
}

// A small executable script in the scratch folder.
QString WriteScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // ASSERT macros need a function returning void, so a failure here is reported as an empty
    // path.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body);
    // Closing flushes the text and comes before any launch: Linux refuses to execute a file that
    // is still open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

TEST_F(HostFormTest, EveryLaunchFailureIsAChatLineAndTheGameLeavesTheLobby) {
    DesktopGameLauncher desktop;
    // Replaces the recorder with the real launcher, so the checks on files, Wine and link handlers
    // run against the scratch folder.
    site.Launcher = &desktop;
    // A game that does not start is not announced either.
    settings.HostGameAnn = true;
    // A desktop whose only "wa://" handler is our own, which needs a game program.
    const QString apps = dir.filePath("share/applications");
    ASSERT_TRUE(QDir().mkpath(apps));
    ASSERT_TRUE(QFile::copy(QString(VANTALO_SOURCE_DIR) + "/resources/vantalo-open-link.desktop",
                            apps + "/vantalo-open-link.desktop"));
    // Narrows the search for link handlers to the scratch folder; the other variables point to a
    // folder that does not exist. A handler installed on the machine would otherwise change the
    // first row's result.
    setenv("XDG_DATA_HOME", dir.filePath("share").toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_DIRS", dir.filePath("none").toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", dir.filePath("none").toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_DIRS", dir.filePath("none").toLocal8Bit().constData(), 1);

    const std::string plain = dir.filePath("wa-start").toStdString();
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.filePath("wa-start")).open(QIODevice::WriteOnly); // not executable
    const std::string exe = dir.filePath("WA.exe").toStdString();
    QFile(dir.filePath("WA.exe")).open(QIODevice::WriteOnly);
    const std::string missing = dir.filePath("games/WA.exe").toStdString();
    const std::string noWine = dir.filePath("wine-not-here").toStdString();
    // A Wine command that works, so in the row using it the missing game program is the only thing
    // that can fail.
    const std::string wine = WriteScript(dir, "fake-wine", "exit 0\n").toStdString();

    const std::string head = "[12:00] Could not start the game: ";
    const std::string setIt = "Options > Settings... > Games";
    struct Case {
        std::string waexe;
        std::string wine;
        std::string line;
    };
    // A name ending in .exe needs the Wine command, given either as a path or as a name to look
    // up; another name is run directly and must be executable. An empty name leaves it to the
    // desktop's link handler.
    const Case cases[] = {
        {"", "wine",
         head + "no program on this desktop opens wa:// links. Set the game program (WA.exe) in " +
             setIt + ", or register a wa:// handler (see the README)."},
        {missing, wine,
         head + "the game program \"" + missing + "\" does not exist. Set its path in " + setIt + "."},
        {dir.filePath("gone/wa-start").toStdString(), "wine",
         head + "the game program \"" + dir.filePath("gone/wa-start").toStdString() +
             "\" does not exist. Set its path in " + setIt + "."},
        {plain, "wine",
         head + "the game program \"" + plain + "\" is not executable. Make it executable "
                "(chmod +x) or choose another in " + setIt + "."},
        {exe, noWine,
         head + "the Wine command \"" + noWine + "\" was not found. Install Wine, or set "
                "WineCommand in Vantalo.reg to the program that runs Windows programs."},
        {exe, "vantalo-test-no-such-wine",
         head + "the Wine command \"vantalo-test-no-such-wine\" was not found. Install Wine, or "
                "set WineCommand in Vantalo.reg to the program that runs Windows programs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waexe + " / " + c.wine);
        settings.Waexe = c.waexe;
        launchSettings.WineCommand = c.wine;
        lines.clear();
        Go("g");
        const QStringList targets = HostTargets();
        // Exactly two lines, so no "is hosting a game" line came with them although announcing is
        // on.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             c.line, "[12:00] The game did not start; your game was removed "
                                     "from the lobby."}));
        ASSERT_FALSE(targets.isEmpty());
        // The request log is not cleared between rows, so just the last target is looked at.
        // HostedGameId keeps its value after the removal, which lets the check name the right
        // game.
        EXPECT_TRUE(targets.last().startsWith("/wormageddonweb/Game.asp?Cmd=Close&GameID=" +
                                              QString::fromStdString(host.HostedGameId) + "&"))
            << targets.last().toStdString();
        EXPECT_FALSE(host.GameListed());
        EXPECT_FALSE(host.Timer1.isActive());
        EXPECT_FALSE(host.Timer2.isActive());
        EXPECT_TRUE(gamesTimer);
        EXPECT_TRUE(host.isVisible()); // another try once mended
    }

    // Joining through the direct dialog says the same.
    settings.Waexe = missing;
    launchSettings.WineCommand = wine;
    lines.clear();
    TfrmJoinGame join(site);
    join.show();
    join.Button1Click();
    // The same text as the hosting row with this program, but without the removal line, as joining
    // lists no game.
    EXPECT_EQ(lines, std::vector<std::string>{cases[1].line});

    // A working program gets the link as its one argument.
    const QString record = dir.filePath("argv.txt");
    // The script writes to a .part file and then renames it, so the record appears under its final
    // name only once it is complete.
    settings.Waexe = WriteScript(dir, "record", "printf '%s\\n' \"$@\" > \"" +
                                                    record.toLocal8Bit() + ".part\"; mv \"" +
                                                    record.toLocal8Bit() + ".part\" \"" +
                                                    record.toLocal8Bit() + "\"\n")
                         .toStdString();
    processes = {"wa.exe"};
    settings.HostGameAnn = false;
    lines.clear();
    Go("ok");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(host.GameListed());
    // The program runs on its own after Go has finished, so its output may take a moment.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(record); }));
    QFile argv(record);
    ASSERT_TRUE(argv.open(QIODevice::ReadOnly));
    // The script prints one line per argument, so a single line proves a single argument.
    EXPECT_EQ(argv.readAll(), "wa://?gameid=" + QByteArray::fromStdString(host.HostedGameId) +
                                  "&scheme=Pf,Be\n");
}

TEST_F(HostFormTest, AGameThatShowsLateStaysListedUntilItEnds) {
    // The real game program: a starter that takes 10 s (as Wine may) before
    // the game process "wa.exe" runs. The watch reads /proc, limited to that
    // one process so other programs named wa.exe on this machine do not count.
    DesktopGameLauncher desktop;
    site.Launcher = &desktop;
    settings.HostGameAnn = false;
    const QString pidFile = dir.filePath("game.pid");
    // Loops until it is killed, so the test decides when the game ends.
    WriteScript(dir, "wa.exe", "while :; do sleep 0.2; done\n");
    // The script records its own process ID and later uses exec, which keeps that ID. The ID read
    // during the 10 s start is thus still the right one when the process has become wa.exe.
    settings.Waexe = WriteScript(dir, "start-game",
                                 "echo $$ > \"" + pidFile.toLocal8Bit() + ".part\"; mv \"" +
                                     pidFile.toLocal8Bit() + ".part\" \"" + pidFile.toLocal8Bit() +
                                     "\"\nsleep 10\nexec \"" + dir.filePath("wa.exe").toLocal8Bit() +
                                     "\" \"$@\"\n")
                         .toStdString();
    const QString procRoot = dir.filePath("proc");
    // Stays empty until the link below is made, so the watch first finds no processes at all.
    ASSERT_TRUE(QDir().mkpath(procRoot));
    site.ProcessList = [procRoot] { return GetProcessList(procRoot.toStdString()); };

    Go("slow");
    ASSERT_TRUE(host.GameListed());
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(pidFile); }));
    QFile pidText(pidFile);
    ASSERT_TRUE(pidText.open(QIODevice::ReadOnly));
    const QByteArray pid = pidText.readAll().trimmed();
    // Lets the watch see this one process through the real /proc entry, which follows the change
    // from starter to game.
    ASSERT_TRUE(QFile::link("/proc/" + pid, procRoot + "/" + pid));

    ASSERT_TRUE(WaitUntil([&] { return host.GameSeen(); }, 60000));
    // The ticks before the game appeared found nothing, yet the game was not taken as ended.
    EXPECT_TRUE(host.GameListed());
    EXPECT_TRUE(host.Timer1.isActive());
    EXPECT_TRUE(lines.empty());

    // Cleared before the kill, so the close that follows is the one request left to compare.
    lobby.clear();
    ::kill(static_cast<pid_t>(pid.toInt()), SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return !host.Timer1.isActive() && !host.Busy(); }, 30000));
    EXPECT_EQ(lines, std::vector<std::string>{
                         "[12:00] The game has ended; your game was removed from the lobby."});
    EXPECT_EQ(HostTargets(), QStringList({"/wormageddonweb/Game.asp?Cmd=Close&GameID=1000"
                                          "&Name=%DFslow&HostID=&GuestID=&GameType=0"}));
}

TEST_F(HostFormTest, AGameThatNeverShowsIsRemovedAtTheLimit) {
    settings.HostGameAnn = false;
    // Must be longer than a tick or two of the 2 s watch and is set before Go, so that it holds
    // for this game from the start.
    host.AppearLimitMs = 4000; // 60 s, shortened
    processes.clear();
    Go("never");
    ASSERT_TRUE(host.GameListed());
    lobby.clear();
    ASSERT_TRUE(WaitUntil([&] { return !host.Timer1.isActive() && !host.Busy(); }, 30000));
    // Never having been seen, the game is reported as not started rather than as ended.
    EXPECT_FALSE(host.GameSeen());
    EXPECT_EQ(lines, std::vector<std::string>{
                         "[12:00] The game did not start; your game was removed from the lobby."});
    EXPECT_EQ(HostTargets(), QStringList({"/wormageddonweb/Game.asp?Cmd=Close&GameID=1000"
                                          "&Name=%DFnever&HostID=&GuestID=&GameType=0"}));
    EXPECT_TRUE(gamesTimer);
}

} // namespace
} // namespace vantalo
