// Creation defaults, Connect and registration, the send operations.
#include "core/irc/engine_settings.h"
#include "rizizu_test_fixture.h"

#include <regex>

namespace vantalo {
namespace {

using test::Events;
using Lines = std::vector<std::string>;

// Builds an engine with no platform behind it, checks what construction alone gives, then applies
// the program's settings to that same object. The second half therefore shows which defaults are
// overridden: UserIdent goes from "Rizizu" to "Username", System from "UNIX" to "Rizizu", and
// AnswerCtcps from false to true.
TEST(RizizuDefaults, CreationDefaultsAndTheProgramsSettings) {
    TRizizu irc;
    // The default nick ends in a drawn number, so only its shape can be checked: the name and one
    // to three digits.
    EXPECT_TRUE(std::regex_match(irc.IrcOptions.MyNick, std::regex("Rizizu[0-9]{1,3}")))
        << irc.IrcOptions.MyNick;
    EXPECT_EQ(irc.IrcOptions.ServerPort, "6667");
    EXPECT_EQ(irc.IrcOptions.UserName, "IRC Component");
    EXPECT_EQ(irc.IrcOptions.UserIdent, "Rizizu");
    EXPECT_EQ(irc.CtcpOptions.VersionReply, "Rizizu - v2.8.");
    EXPECT_EQ(irc.CtcpOptions.FingerReply, "BmuCpx");
    // rfind with position 0 can match only at the very start, so this is a prefix test and the
    // rest of the reply is left open.
    EXPECT_EQ(irc.CtcpOptions.ClientInfoReply.rfind("CLIENTINFO Rizizu engine, version: 2 8 ", 0), 0u);
    EXPECT_FALSE(irc.CtcpOptions.AnswerCtcps);
    EXPECT_EQ(irc.AuthOptions.System, "UNIX");
    EXPECT_EQ(irc.AuthOptions.Ident, "Rizizu");
    EXPECT_TRUE(irc.SocksOptions.SocksLevel.empty());
    EXPECT_EQ(irc.GetCurrentServer(), "");
    EXPECT_FALSE(irc.IsConnected());
    // The same seed draws the same nick.
    EXPECT_EQ(TRizizu({}, 5).IrcOptions.MyNick, TRizizu({}, 5).IrcOptions.MyNick);

    ApplyProgramEngineSettings(irc);
    EXPECT_EQ(irc.IrcOptions.UserIdent, "Username");
    EXPECT_EQ(irc.IrcOptions.DefaultQuitMessage, "Vantalo 2.0");
    EXPECT_EQ(irc.IrcOptions.GetUserNick(), "Rizizu193");
    EXPECT_EQ(irc.CtcpOptions.GetVersionInfo(), "Vantalo 2.0.0 Final");
    EXPECT_TRUE(irc.CtcpOptions.AnswerCtcps);
    EXPECT_EQ(irc.AuthOptions.System, "Rizizu");
    EXPECT_FALSE(irc.AuthOptions.UseAuth);
    irc.IrcOptions.SetUserPass("secret");
    EXPECT_EQ(irc.IrcOptions.Password, "secret");
}

class RizizuConnection : public test::RizizuFixture {};

// Follows one connection from Connect to close. Connect only hands its settings to a new socket;
// the registration lines go out once the socket reports success, and OnConnect comes after that.
TEST_F(RizizuConnection, RegistersWithPassUserNickThenRaisesOnConnect) {
    irc.IrcOptions.ServerHost = "srv";
    // An empty port is replaced in the options themselves by Connect, so later readers of
    // ServerPort see "6667" too.
    irc.IrcOptions.ServerPort = "";
    irc.IrcOptions.UserIdent = "Username";
    irc.IrcOptions.UserName = "12 5 US X";
    irc.SocksOptions.SocksLevel = "4a";
    irc.SocksOptions.SocksServer = "proxy";
    irc.SocksOptions.SocksPort = "1080";
    irc.Connect();
    EXPECT_EQ(irc.IrcOptions.ServerPort, "6667");
    ASSERT_EQ(shared->connects.size(), 1u);
    const LineSocketSettings& s = shared->connects[0];
    EXPECT_EQ(s.Host + ":" + s.Port + " " + s.SocksLevel + " " + s.SocksServer + ":" + s.SocksPort,
              "srv:6667 4a proxy:1080");
    EXPECT_FALSE(irc.IsConnected());

    // This replaces the handler the fixture's log attached. It records the state at the moment of
    // the call, so "up" proves that IsConnected turns true before OnConnect is raised.
    irc.OnConnect = [&] { log.Add("OnConnect", {irc.IsConnected() ? "up" : "down"}); };
    socket()->RaiseConnected();
    // PASS goes out even though no password is set, which leaves a blank at its end. The user name
    // stands last, after a colon, because it contains blanks.
    EXPECT_EQ(Sent(), (Lines{"PASS ", "USER Username 192.168.0.10 srv :12 5 US X", "NICK me"}));
    EXPECT_EQ(log.Take(), (Events{"OnConnect|up"}));

    socket()->RaiseClosed();
    EXPECT_FALSE(irc.IsConnected());
    EXPECT_EQ(log.Take(), (Events{"OnDisconnect"}));
}

// The socket reports a refused connection through the same call as a success, with an error code.
// The engine must then raise OnError instead of registering, while the close that follows still
// raises OnDisconnect.
TEST_F(RizizuConnection, AFailedAttemptSendsNothingAndRaisesNoOnConnect) {
    irc.Connect();
    socket()->RaiseConnected(socket_error::kConnectionRefused);
    socket()->RaiseClosed();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(log.Take(), (Events{"OnError|10061", "OnDisconnect"}));
}

// A second Connect replaces the socket without an OnDisconnect for the old one, and puts the line
// phase back to Registration even when the engine was already in Main.
TEST_F(RizizuConnection, ReconnectDropsTheOldSocketSilently) {
    ConnectNow();
    irc.SetPhase(TRizizu::LinePhase::Main);
    irc.Connect();
    EXPECT_EQ(shared->created, 2);
    EXPECT_TRUE(socket()->connecting);
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Registration);
    EXPECT_TRUE(irc.IsConnected()); // until the new socket reports
    EXPECT_EQ(log.Take(), Events{});

    // A blank host leaves the new socket idle; nothing is reported.
    irc.IrcOptions.ServerHost = " \t";
    irc.Connect();
    EXPECT_EQ(shared->created, 3);
    EXPECT_FALSE(socket()->connecting);
    EXPECT_EQ(log.Take(), Events{});
}

// The old server's PING is not answered on the new connection, nor is the
// rest of the old server's text handled there.
TEST_F(RizizuConnection, ReconnectFromInsideAHandlerLeavesTheNewConnectionAlone) {
    // Each phase is tried with the same engine, since a PING must be dropped after a reconnect in
    // both of them.
    for (const TRizizu::LinePhase phase : {TRizizu::LinePhase::Registration, TRizizu::LinePhase::Main}) {
        ConnectNow();
        irc.SetPhase(phase);
        test::RecordingLineSocket* old = socket();
        bool reconnected = false;
        // The handler runs while the old socket's text is still being worked through.
        // std::exchange returns the earlier value and sets the flag, so only the first call
        // reconnects.
        irc.OnQuoteServer = [&](sv) {
            if (!std::exchange(reconnected, true)) irc.Connect();
        };
        // Two PINGs arrive in one piece of text. The first one triggers the reconnect, so the
        // second is the remainder that must be dropped; the log below accordingly holds a single
        // AfterServerPing.
        old->RaiseLine("PING :x\r\nPING :y");
        test::RecordingLineSocket* fresh = socket();
        ASSERT_NE(fresh, old);
        EXPECT_TRUE(fresh->connecting);
        EXPECT_EQ(fresh->sent, "");
        EXPECT_TRUE(fresh->errorsPending.empty());
        EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Registration);
        EXPECT_EQ(log.Take(), (Events{"AfterServerPing"}));
        // Once connected, the new server hears the registration first.
        fresh->RaiseConnected();
        const Lines registration = Sent();
        ASSERT_EQ(registration.size(), 3u);
        EXPECT_EQ(registration.front(), "PASS ");
        EXPECT_EQ(registration.back(), "NICK me");
        // The handler refers to this pass's local flag, so it has to go before the flag does at
        // the end of the loop body.
        irc.OnQuoteServer = nullptr;
        log.Take();
    }
}

// The second engine shares the fixture's socket record, so socket() returns the socket it created.
// USER needs a local address; without one the registration stops with an exception, which ends up
// as an event, and no OnConnect follows.
TEST_F(RizizuConnection, NoLocalAddressFailsRegistrationThroughOnBgException) {
    auto platform = test::RecordingPlatform(shared);
    platform.LocalAddresses = [] { return std::vector<std::string>{}; };
    TRizizu lonely(platform, 1);
    log.Attach(lonely);
    lonely.Connect();
    socket()->RaiseConnected();
    EXPECT_EQ(log.Take(), (Events{"OnBgException|No local IP address is known"}));
    EXPECT_TRUE(socket()->aborted);
}

// Of the two errors only "not connected" (10057) resets the phase. A connection reset leaves Main
// in place.
TEST_F(RizizuConnection, NotConnectedErrorReturnsToTheRegistrationPhase) {
    EnterMainPhase();
    socket()->RaiseError(socket_error::kNotConnected);
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Registration);
    EXPECT_EQ(log.Take(), (Events{"OnError|10057"}));
    irc.SetPhase(TRizizu::LinePhase::Main);
    socket()->RaiseError(socket_error::kConnectionReset);
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Main);
}

// Calls each send operation once or more and compares all lines and events at the end. ConnectNow
// empties the log, so the expected events start with the calls made after it.
TEST_F(RizizuConnection, SendOperationsBuildTheirLines) {
    irc.PrivateMessage("#c", "before any connect"); // nothing to send through
    EXPECT_EQ(shared->created, 0);
    ConnectNow();
    irc.IrcOptions.DefaultQuitMessage = "Vantalo 2.0";
    irc.Quote("WHO #c");
    irc.PrivateMessage("#c", "hello");
    irc.Whois("bob");
    irc.Whois("bob", "bob");
    irc.Join("#c");
    irc.Join("#c", "k");
    irc.Part("#c");
    irc.Part("#c", "bye");
    // An empty or blank message is replaced by DefaultQuitMessage, while any other text keeps its
    // outer blanks. BeforeQuit reports the text as it was passed, before the replacement.
    irc.Quit("");
    irc.Quit("   ");
    irc.Quit(" see you ");
    // The request text brings its own closing \x01 and the sent line has just one there. The reply
    // text brings none and gets both.
    irc.CtcpRequest("#c", "ACTION waves\x01");
    irc.CtcpReply("bob", "VERSION x");
    irc.NickChange("newme");
    // The literal is split after "\x01" because a hex escape takes in all hex digits that follow,
    // and the A and C of ACTION would count as such.
    EXPECT_EQ(Sent(), (Lines{"WHO #c", "PRIVMSG #c :hello", "WHOIS bob", "WHOIS bob bob", "Join #c",
                             "Join #c :k", "part #c", "part #c :bye", "QUIT :Vantalo 2.0",
                             "QUIT :Vantalo 2.0", "QUIT : see you ", "PRIVMSG #c :\x01" "ACTION waves\x01",
                             "NOTICE bob :\x01VERSION x\x01", "NICK newme"}));
    // BeforeJoin and BeforePart carry the channel but not the key or the message. Quote, Whois,
    // the CTCP calls and NickChange add nothing to the log.
    EXPECT_EQ(log.Take(), (Events{"BeforePrivateMessage|#c|hello", "BeforeJoin|#c", "BeforeJoin|#c",
                                  "BeforePart|#c", "BeforePart|#c", "BeforeQuit|", "BeforeQuit|   ",
                                  "BeforeQuit| see you "}));
    EXPECT_EQ(irc.IrcOptions.MyNick, "me"); // until the server's NICK line
    // The program's own raw text goes out as given, line breaks included.
    irc.Quote("PRIVMSG #c :a\r\nPRIVMSG #c :b");
    EXPECT_EQ(Sent(), (Lines{"PRIVMSG #c :a", "PRIVMSG #c :b"}));
}

// Here a socket exists but has not reported a connection yet. The failed send becomes a pending
// error, which reaches OnError only when it is delivered.
TEST_F(RizizuConnection, SendWithoutConnectionIsReportedNotThrown) {
    irc.Connect();
    EXPECT_NO_THROW(irc.PrivateMessage("#c", "too early"));
    socket()->DeliverPendingErrors();
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(log.Take(), (Events{"BeforePrivateMessage|#c|too early", "OnError|10057"}));
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Registration);
}

// The factory only counts its calls and returns no listener, so Loaded has to cope with a null
// one. AfterStarted is raised with UseAuth off, when no listener is asked for.
TEST(RizizuLoaded, RaisesAfterStartedAndStartsIdentOnlyWithUseAuth) {
    int listeners = 0;
    IrcPlatform platform;
    platform.NewListener = [&]() -> std::unique_ptr<LineListener> {
        ++listeners;
        return nullptr;
    };
    TRizizu irc(platform, 1);
    int started = 0;
    irc.AfterStarted = [&] { ++started; };
    irc.Loaded();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(listeners, 0);
    irc.AuthOptions.UseAuth = true;
    irc.Loaded();
    EXPECT_EQ(listeners, 1);
}

// Enabled alone decides between the two answers. The positive one is put together from System and
// Ident, here still the defaults "UNIX" and "Rizizu".
TEST(IdentAnswer, NamesTheUserOrRefuses) {
    TRizizu irc({}, 1);
    EXPECT_EQ(IdentAnswer(irc.AuthOptions), "6667, 113 : ERROR : NO-USER\r\n");
    irc.AuthOptions.Enabled = true;
    EXPECT_EQ(IdentAnswer(irc.AuthOptions), "6667, 113 : USERID : UNIX : Rizizu\r\n");
}

} // namespace
} // namespace vantalo
