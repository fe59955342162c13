// The chat's event handlers, input line and away mode, driven through the
// real engine with server lines fed straight in; what goes out is read off
// the engine's socket.
#include "app/chat/away.h"
#include "app/chat/chat_events.h"
#include "app/chat/input_line.h"
#include "app/chat/mainform.h"
#include "app/chat/spoken_lines.h"
#include "app/chat/messagesform.h"
#include "app/chat/rich_edit_url.h"
#include "app/platform/tray.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "core/chat/colors.h"
#include "core/chat/input_command.h"
#include "core/settings/settings_store.h"
#include "support/qt_print.h"
#include "support/recording_line_socket.h"
#include "support/test_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace vantalo {
namespace {

using test::RecordingLineSocket;

class ChatTest : public ::testing::Test {
protected:
    // Paced: the engine's send queue waits for shared->clock to move on.
    explicit ChatTest(bool paced = false)
        : program(prompts), settings(store, prompts), irc(test::RecordingPlatform(shared, paced)) {
        irc.IrcOptions.MyNick = "Bob";
        irc.Connect();
        socket().RaiseConnected();
        irc.SetPhase(TRizizu::LinePhase::Main);
        socket().TakeLines();
        irc.OnBgException = [this](LineSocket*, const std::exception& e, bool&) {
            failures.push_back(e.what());
        };
        settings.OnError = [this](const QString& message, const QString&) {
            links.AddRichLine(links.TimestampPrefix() + toWire(message));
        };
        links.Confirm = [this](const std::string& question) {
            questions.push_back(question);
            return confirmAnswer;
        };
        links.NickRejected = [this](const std::string& message) { rejected.push_back(message); };
        // These parts replace the main window's own, away bar included.
        main().DetachChat();
        const QObjectList bar = main().pnAway->children();
        qDeleteAll(bar);
        away = std::make_unique<TAwayMode>(links, messages);
        events = std::make_unique<TChatEvents>(links, *away);
        events->Attach(irc);
        input = std::make_unique<TInputLine>(links, *away);
    }
    ~ChatTest() override { events->Detach(irc); }

    RecordingLineSocket& socket() { return *shared->current; }
    void Feed(std::string_view line) { socket().RaiseLine(line); }
    std::vector<std::string> Sent() { return socket().TakeLines(); }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    std::string C(ColorBox* box) { return MarkupColor(box->selected()); }
    void Type(const QString& text) {
        main().Memo1->setText(text);
        QTest::keyClick(main().Memo1, Qt::Key_Return);
    }
    TfrmMain& main() { return program.frmMain(); }
    TTrayIcon& tray() { return main().CoolTrayIcon1(); }

    TestPrompts prompts;
    TProgram program;
    SettingsStore store;
    TfrmSettings settings;
    TfrmMessages messages;
    TRichEditURL chatLog;
    std::shared_ptr<RecordingLineSocket::Shared> shared =
        std::make_shared<RecordingLineSocket::Shared>();
    TRizizu irc;
    std::vector<std::string> log;
    std::vector<std::string> failures;
    std::string logonUser = "Bob";
    int refreshes = 0;
    std::function<std::string(const std::string&)> fetch;
    std::vector<std::string> questions;
    bool confirmAnswer = true;
    std::vector<std::string> rejected;
    ChatLinks links{
        main(),
        settings,
        irc,
        [this](const std::string& line) {
            log.push_back(line);
            chatLog.AddRichLine(line);
        },
        [] { return std::string("<TS> "); },
        [] { return std::string("[T] "); },
        [this] { return logonUser; },
        [] { return std::string("#Chan"); },
        [this] { ++refreshes; },
        [] { return std::string("pages.example"); },
        // The page comes later; a failed fetch reports instead of calling back.
        [this](const std::string& url, std::function<void(const std::string&)> done) {
            try {
                done(fetch(url));
            } catch (const std::exception& e) {
                log.push_back(std::string("fetch failed: ") + e.what());
            }
        },
        {},
        {},
        {},
    };
    std::unique_ptr<TAwayMode> away;
    std::unique_ptr<TChatEvents> events;
    std::unique_ptr<TInputLine> input;
};

using Lines = std::vector<std::string>;

TEST_F(ChatTest, EventsGiveTheirLines) {
    settings.cbJoins->setChecked(true);
    settings.cbParts->setChecked(true);
    settings.cbQuits->setChecked(true);
    const std::string text1 = C(settings.colText1), act = C(settings.colActions),
                      priv = C(settings.colPrivate), joins = C(settings.colJoins),
                      parts = C(settings.colParts), quits = C(settings.colQuits);
    struct Case {
        const char* line;
        Lines shown;
    } cases[] = {
        {":Ann!a@h PRIVMSG #Chan :hello all", {"<TS> <pcol=" + text1 + ">[Ann] hello all</pcol>"}},
        {":Ann!a@h PRIVMSG #Chan :\x01" "ACTION waves\x01",
         {"<TS> <pcol=" + act + "><i>* Ann waves</i></pcol>"}},
        {":Ann!a@h PRIVMSG Bob :psst", {"<TS> <pcol=" + priv + "><- [Ann] psst</pcol>"}},
        {":Cid!c@h JOIN :#Chan", {"<TS> <b><pcol=" + joins + ">Join: </b>Cid.</pcol>"}},
        {":Cid!c@h PART #Chan :gone", {"<TS> <b><pcol=" + parts + ">Part: </b>Cid</pcol>"}},
        {":Cid!c@h QUIT :Client exited", {"<TS> <b><pcol=" + quits + ">Quit: </b>Cid (Client exited)</pcol>"}},
        {":Cid!c@h QUIT :", {"<TS> <b><pcol=" + quits + ">Quit: </b>Cid</pcol>"}},
        {":Op!o@h KICK #Chan Cid :flood",
         {"<TS> <b><pcol=" + quits + "> Kick: Cid was kicked by Op (flood)</pcol>"}},
        {":Op!o@h KICK #Chan Cid :", {"<TS> <b><pcol=" + quits + "> Kick: Cid was kicked by Op ()</pcol>"}},
        {":Cid!c@h NICK :Cyd", {"<TS> <b><pcol=" + joins + ">Nick: </b>Cid -> Cyd.</pcol>"}},
        {":Op!o@h TOPIC #Chan :new topic", {"<TS> Op changes topic: [#Chan] new topic"}},
        {":irc.x 332 Bob #Chan :old topic", {"<TS> Topic is: [#Chan] old topic"}},
        {":Op!o@h MODE #Chan :+v Ann", {"<TS> Op sets mode: [#Chan] +v Ann"}},
        {":Op!o@h INVITE Bob :#other", {"<TS> Op invites you to join #other"}},
        {":irc.x 401 Bob Zed :No such nick or channel name", {"<TS> No such nick/channel."}},
        {"ERROR: Closing link", {"<TS> IRC Error: ERROR: Closing link"}},
        // The server's last word says why it drops us.
        {"ERROR :Closing Link: Bob[h] (Ping timeout)",
         {"<TS> IRC Error: ERROR :Closing Link: Bob[h] (Ping timeout)"}},
        {":irc.x 471 Bob #full :Cannot join channel (+l)",
         {"<TS> IRC Error: #full Cannot join channel (+l)"}},
        {":irc.x 404 Bob #Chan :Cannot send to channel", {"<TS> IRC Error: #Chan Cannot send to channel"}},
        {":irc.x 461 Bob PRIVMSG :Syntax error", {"<TS> IRC Error: PRIVMSG Syntax error"}},
        // A WHOIS the user sent (no list of users here to have sent one).
        {":irc.x 421 Bob WHOIS :Unknown command", {"<TS> IRC Error: WHOIS Unknown command"}},
        {":Ann!a@h NOTICE Bob :a notice", {}},
        {":irc.x 461 Bob JOIN :Syntax error", {}},
        {":irc.x 461 Bob Join :Syntax error", {}},
    };
    for (const auto& c : cases) {
        Feed(c.line);
        EXPECT_EQ(TakeLog(), c.shown) << c.line;
    }
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(Sent().empty());
}

// What the chat log widget shows of the lines: text and colours.
TEST_F(ChatTest, ChatLogShowsTheLinesInTheirColours) {
    settings.colText1->setSelected(clRed);
    settings.colPrivate->setSelected(clAqua);
    settings.colQuits->setSelected(clFuchsia);
    settings.cbQuits->setChecked(true);
    Feed(":Ann!a@h PRIVMSG #Chan :hello all");
    Feed(":Ann!a@h PRIVMSG Bob :psst");
    Feed(":Cid!c@h QUIT :bye");
    struct Want {
        QString text;
        QColor color;
        bool bold;
    } want[] = {
        {QStringLiteral("[Ann] hello all"), QColor(255, 0, 0), false},
        {QStringLiteral("<- [Ann] psst"), QColor(0, 255, 255), false},
        {QStringLiteral("Quit: Cid (bye)"), QColor(255, 0, 255), false},
    };
    ASSERT_EQ(chatLog.LineCount(), 3);
    for (int line = 0; line < 3; ++line) {
        const auto& w = want[line];
        EXPECT_TRUE(chatLog.LineText(line).endsWith(w.text)) << chatLog.LineText(line).toStdString();
        // The last run of the line carries the line's colour.
        const TRichEditURL::Run last = chatLog.LineRuns(line).back();
        EXPECT_EQ(last.color, w.color) << w.text.toStdString();
        EXPECT_EQ(bool(last.style & fsBold), w.bold) << w.text.toStdString();
    }
}

TEST_F(ChatTest, ShowSettingsDecideJoinPartQuitLines) {
    settings.cbJoins->setChecked(false);
    settings.cbParts->setChecked(false);
    settings.cbQuits->setChecked(true);
    Feed(":Cid!c@h JOIN :#Chan");
    Feed(":Cid!c@h PART #Chan :x");
    EXPECT_TRUE(TakeLog().empty());
    Feed(":Dee!d@h QUIT :bye");
    EXPECT_EQ(TakeLog().size(), 1u);
    // A KICK without a reason names nobody: nothing shows, the connection stays.
    Feed(":Op!o@h KICK #Chan Dee");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(socket().aborted);
    EXPECT_TRUE(irc.IsConnected());
}

TEST_F(ChatTest, UserListFollowsTheEventsAndUnlistedUsersShowNothing) {
    settings.cbJoins->setChecked(false);
    settings.cbParts->setChecked(true);
    settings.cbQuits->setChecked(true);
    std::vector<std::string> users{"Ann"};
    Lines calls;
    links.users.HasUser = [&](sv n) {
        return std::find(users.begin(), users.end(), std::string(n)) != users.end();
    };
    links.users.AddUser = [&](sv n) {
        users.emplace_back(n);
        calls.push_back("add " + std::string(n));
    };
    links.users.RemoveUser = [&](sv n) {
        std::erase(users, std::string(n));
        calls.push_back("remove " + std::string(n));
    };
    links.users.RenameUser = [&](sv o, sv n) {
        std::replace(users.begin(), users.end(), std::string(o), std::string(n));
        calls.push_back("rename " + std::string(o) + " " + std::string(n));
    };
    links.users.Whois311 = [&](sv line) { calls.push_back("311 " + std::string(line)); };
    events->Detach(irc);
    events = std::make_unique<TChatEvents>(links, *away);
    events->Attach(irc);

    Feed(":Zed!z@h PART #Chan :x");
    Feed(":Zed!z@h QUIT :x");
    Feed(":Op!o@h KICK #Chan Zed :x");
    Feed(":Zed!z@h NICK :Zod");
    EXPECT_TRUE(TakeLog().empty());
    Feed(":Cid!c@h JOIN :#Chan");
    Feed(":Cid!c@h NICK :Cyd");
    Feed(":irc.x 311 Bob Cyd c h * :48 5 UK Vantalo2");
    Feed(":Ann!a@h PART #Chan :x");
    Feed(":Op!o@h KICK #Chan Cyd :x");
    EXPECT_EQ(calls, (Lines{"add Cid", "rename Cid Cyd", "311 :irc.x 311 Bob Cyd c h * :48 5 UK Vantalo2",
                            "remove Ann", "remove Cyd"}));
    EXPECT_EQ(TakeLog().size(), 3u); // nick, part, kick
    EXPECT_TRUE(users.empty());
}

TEST_F(ChatTest, HighlightsBuddiesAndIgnoredUsers) {
    logonUser = "bob";
    settings.cbBlink->setChecked(true);
    Feed(":Ann!a@h PRIVMSG #Chan :hey BOBBY");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("Ann highlighted you."));
    EXPECT_TRUE(tray().Blinking());
    tray().StopBlink();
    Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION pokes kabob\x01");
    EXPECT_TRUE(tray().Blinking());
    Feed(":Ann!a@h PRIVMSG Bob :psst");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("You received a private message."));

    settings.lbBuddies->addItem(QStringLiteral("CID"));
    Feed(":Cid!c@h JOIN :#Chan");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("Cid logged on."));
    TakeLog();

    // Ignored: no line, no balloon, no away reply; joins and nick changes still show.
    settings.cbJoins->setChecked(true);
    main().lbIgnore->addItem(QStringLiteral("eve"));
    Type(QStringLiteral("/away out"));
    TakeLog();
    Sent();
    tray().StopBlink();
    Feed(":Eve!e@h PRIVMSG #Chan :bob?");
    Feed(":Eve!e@h PRIVMSG #Chan :\x01" "ACTION pokes bob\x01");
    Feed(":Eve!e@h PRIVMSG Bob :bob!");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(tray().Blinking());
    EXPECT_EQ(away->Book().Highlights(), 0);
    EXPECT_EQ(away->Book().Messages(), 0);
    Feed(":Eve!e@h JOIN :#Chan");
    Feed(":Eve!e@h NICK :Eva");
    EXPECT_EQ(TakeLog().size(), 2u);
}

// What is read aloud: nothing; the private messages, highlights, buddies
// and the results of the player's own actions; or every chat line.
TEST_F(ChatTest, ReadAloudSpeaksWhatThePlayerChose) {
    logonUser = "bob";
    settings.lbBuddies->addItem(QStringLiteral("CID"));
    SpokenLines& spoken = main().Spoken();
    const auto events = [&] {
        Feed(":Ann!a@h PRIVMSG #Chan :hey <b>BOB</b>");
        Feed(":Ann!a@h PRIVMSG #Chan :nothing for you");
        Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION pokes bob\x01");
        Feed(":Ann!a@h PRIVMSG Bob :psst");
        Feed(":Cid!c@h JOIN :#Chan");
        main().AddSpokenLine(main().TimestampPrefix() + "Joining <pcol=clRed>Ann</pcol>'s game.");
        main().AddRichLine("<b>just</b> a line");
    };
    struct Case {
        ReadAloud mode;
        QStringList said;
    } cases[] = {
        {ReadAloud::Nothing, {}},
        {ReadAloud::Important,
         {"Ann: hey BOB", "Ann pokes bob", "Private message from Ann: psst", "Cid logged on.",
          "Joining Ann's game."}},
        // The events' lines go to this fixture's log, not the main window's.
        {ReadAloud::EveryLine, {"Cid logged on.", "Joining Ann's game.", "just a line"}},
    };
    for (const Case& c : cases) {
        const qsizetype before = spoken.Said().size();
        spoken.SetMode(c.mode);
        events();
        EXPECT_EQ(spoken.Said().mid(before), c.said) << static_cast<int>(c.mode);
    }
}

TEST_F(ChatTest, ThreeHighlightsWhileAwayGetOneReply) {
    settings.cbSendAwayHiLite->setChecked(true);
    settings.cbSendAwayPriv->setChecked(false);
    settings.cbAwayAnnounce->setChecked(true);
    settings.cbResumeAnnounce->setChecked(true);
    main().tmrGames.start();
    Type(QStringLiteral("/away"));
    EXPECT_EQ(TakeLog(), (Lines{"<TS> You have been marked as being away: No reason specified",
                                "<TS> <pcol=" + C(settings.colActions) +
                                    "><i>* Bob is going away (No reason specified)</i></pcol>"}));
    EXPECT_EQ(Sent(), Lines{"PRIVMSG #Chan :\x01" "ACTION is away (No reason specified)\x01"});
    EXPECT_TRUE(main().Away);
    EXPECT_FALSE(main().pnAway->isHidden());
    EXPECT_EQ(main().tmrGames.interval(), 60000);
    Type(QStringLiteral("/away  gone   fishing"));
    EXPECT_EQ(TakeLog(), Lines{"<TS> Away reason changed to: gone fishing"});
    EXPECT_TRUE(Sent().empty());

    for (int i = 0; i < 3; ++i) Feed(":Ann!a@h PRIVMSG #Chan :bob, are you there?");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG Ann :Away: gone fishing"});
    Feed(":Ann!a@h PRIVMSG Bob :hello?");   // already answered
    Feed(":Cid!c@h PRIVMSG Bob :hi");       // replies to messages are off
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(away->lblHiLites->text(), QStringLiteral("3"));
    EXPECT_EQ(away->lblMsgs->text(), QStringLiteral("2"));
    EXPECT_EQ(main().lbIgnoreAway->count(), 1);
    EXPECT_EQ(messages.Lines(), (QStringList{"[T] Ann highlighted you: bob, are you there?",
                                             "[T] Ann highlighted you: bob, are you there?",
                                             "[T] Ann highlighted you: bob, are you there?",
                                             "[T] Ann messaged you: hello?",
                                             "[T] Cid messaged you: hi"}));
    away->Label3->show();
    QTest::mouseClick(away->Label3, Qt::LeftButton);
    EXPECT_TRUE(messages.isVisible());
    TakeLog();

    // Back by the bar's link: everything of the away period goes.
    away->Label2->show();
    QTest::mouseClick(away->Label2, Qt::LeftButton);
    EXPECT_EQ(TakeLog(), (Lines{"<TS> You are not marked as being away any longer.",
                                "<TS> <pcol=" + C(settings.colActions) +
                                    "><i>* Bob is no longer marked as being away.</i></pcol>"}));
    EXPECT_EQ(Sent(), Lines{"PRIVMSG #Chan :\x01" "ACTION is no longer marked as being away.\x01"});
    EXPECT_FALSE(main().Away);
    EXPECT_TRUE(main().pnAway->isHidden());
    EXPECT_EQ(away->lblHiLites->text(), QStringLiteral("0"));
    EXPECT_EQ(away->lblMsgs->text(), QStringLiteral("0"));
    EXPECT_EQ(main().lbIgnoreAway->count(), 0);
    EXPECT_TRUE(messages.Lines().isEmpty());
    EXPECT_EQ(main().tmrGames.interval(), 10000);
    EXPECT_EQ(refreshes, 1);

    // A new away period answers again.
    Type(QStringLiteral("/away again"));
    Sent();
    Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION waves at bob\x01");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG Ann :Away: again"});
    EXPECT_EQ(messages.Lines(), QStringList{"[T] Ann highlighted you: * waves at bob"});
}

// The program's own lines fit a line too: a long away reason goes out as
// an announcement and a reply of several lines each.
TEST_F(ChatTest, ALongAwayReasonIsAnnouncedAndRepliedInLinesThatFit) {
    settings.cbAwayAnnounce->setChecked(true);
    settings.cbSendAwayPriv->setChecked(true);
    std::string reason;
    for (int i = 0; reason.size() < 700; ++i) reason += "busy" + std::to_string(i) + " ";
    reason.pop_back();
    away->GoAway(reason);
    Feed(":Ann!a@h PRIVMSG Bob :are you there?");
    const Lines sent = Sent();
    std::string announced, replied;
    for (const std::string& line : sent) {
        EXPECT_LE(line.size(), irc.LineRoom()) << line;
        const std::string action = "PRIVMSG #Chan :\x01" "ACTION ";
        if (line.rfind(action, 0) == 0)
            announced += (announced.empty() ? "" : " ") + line.substr(action.size(), line.size() - action.size() - 1);
        else if (line.rfind("PRIVMSG Ann :", 0) == 0)
            replied += (replied.empty() ? "" : " ") + line.substr(13);
        else
            ADD_FAILURE() << line;
    }
    EXPECT_GE(sent.size(), 4u);
    EXPECT_EQ(announced, "is away (" + reason + ")");
    EXPECT_EQ(replied, "Away: " + reason);
}

TEST_F(ChatTest, ASoundThatCannotPlayGivesAnErrorLineAndTheHandlerGoesOn) {
    settings.edsndHiLite->setText(QStringLiteral("/nonexistent/ding.wav"));
    Feed(":Ann!a@h PRIVMSG #Chan :bob?");
    const Lines shown = TakeLog();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Cannot play the sound file"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "<TS> <pcol=" + C(settings.colText1) + ">[Ann] bob?</pcol>");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(irc.IsConnected());
    EXPECT_FALSE(socket().aborted);
}

TEST_F(ChatTest, NickInUseAddsTheSuffixEachTime) {
    irc.SetPhase(TRizizu::LinePhase::Registration);
    Feed(":irc.x 433 * Bob :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vantalo"});
    Feed(":irc.x 433 * Bob-Vantalo :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vantalo-Vantalo"});
    irc.SetPhase(TRizizu::LinePhase::Main);
    Feed(":irc.x 433 Bob Ann :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Ann-Vantalo"});
    // A refused log-on is never silent.
    Feed(":irc.x 464 * :Password incorrect");
    EXPECT_EQ(TakeLog(), Lines{"<TS> IRC Error: Password incorrect"});
}

TEST_F(ChatTest, NickInUseGivesUpAfterAFewSuffixesOrWhenTheServerCutsTheNick) {
    const std::string give = "The server rejected the nick Bob; choose another.";
    irc.SetPhase(TRizizu::LinePhase::Registration);
    // A server that answers every NICK with 433.
    std::string nick = "Bob";
    Lines asked;
    for (int i = 0; i < 10; ++i) {
        Feed(":irc.x 433 * " + nick + " :Nickname already in use");
        Lines sent = Sent();
        if (sent.empty()) break;
        asked.insert(asked.end(), sent.begin(), sent.end());
        nick = sent.back().substr(5);
    }
    EXPECT_EQ(asked, (Lines{"NICK Bob-Vantalo", "NICK Bob-Vantalo-Vantalo",
                            "NICK Bob-Vantalo-Vantalo-Vantalo"}));
    EXPECT_EQ(rejected, Lines{give});

    // A server of 9-letter nicks cuts "Bob-Vantalo" short: the retries fit it.
    rejected.clear();
    Feed(":irc.x 433 * Bob :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vantalo"});
    Feed(":irc.x 433 * Bob-Vanta :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vant2"});
    Feed(":irc.x 433 * Bob-Vant2 :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vant3"});
    Feed(":irc.x 433 * Bob-Vant3 :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{give});

    // Logged on already, giving up keeps the session and says so in the chat.
    rejected.clear();
    irc.SetPhase(TRizizu::LinePhase::Main);
    TakeLog();
    for (const char* nick : {"Ann", "Ann-Vantalo", "Ann-Vantalo-Vantalo", "Ann-Vantalo-Vantalo-Vantalo"})
        Feed(std::string(":irc.x 433 Bob ") + nick + " :Nickname already in use");
    EXPECT_EQ(Sent(), (Lines{"NICK Ann-Vantalo", "NICK Ann-Vantalo-Vantalo",
                             "NICK Ann-Vantalo-Vantalo-Vantalo"}));
    EXPECT_EQ(TakeLog(), Lines{"<TS> The server rejected the nick Ann; choose another."});
    EXPECT_TRUE(rejected.empty());
}

TEST_F(ChatTest, ARetryRefusedAsTooLongIsAskedShorterTheUsersOwnNickGoesBackToLogOn) {
    irc.SetPhase(TRizizu::LinePhase::Registration);
    irc.IrcOptions.MyNick = "Irma";
    // A server that announced no nick length refuses the first retry.
    Feed(":irc.x 433 * Irma :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Irma-Vantalo"});
    Feed(":irc.x 432 * Irma-Vantalo :Erroneous nickname");
    EXPECT_EQ(Sent(), Lines{"NICK Irma-Vant"});
    EXPECT_TRUE(rejected.empty());
    Feed(":irc.x 001 Irma-Vant :Welcome");
    // The user's own choice refused: the log-on dialog, with the reason.
    Feed(":irc.x 432 Irma-Vant b@d :Erroneous nickname");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{"Invalid nickname. Please choose another."});
    // No retry fits a nick at the server's length: the same, with the nick.
    rejected.clear();
    irc.IrcOptions.MyNick = "Irmgard99";
    Feed(":irc.x 005 * NICKLEN=9 :are supported by this server");
    Feed(":irc.x 433 * Irmgard99 :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{"The server rejected the nick Irmgard99; choose another."});
    EXPECT_TRUE(TakeLog().empty());
}

class PacedChatTest : public ChatTest {
protected:
    PacedChatTest() : ChatTest(true) { shared->clock.Advance(60000); }
    // Moves the clock on and lets the input line feed the next pasted line.
    Lines After(std::int64_t ms) {
        shared->clock.Advance(ms);
        QCoreApplication::processEvents();
        return Sent();
    }
};

TEST_F(PacedChatTest, APasteAsksOnceThenGoesAtThePaceUntilCancelled) {
    QString text;
    for (int i = 1; i <= 40; ++i) text += QStringLiteral("line %1\n").arg(i);

    confirmAnswer = false;
    Type(text);
    EXPECT_EQ(questions, Lines{"Send 40 lines to #Chan?"});
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(main().Memo1->text(), text) << "declined, the text stays";

    confirmAnswer = true;
    Type(text);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(Sent(), (Lines{"PRIVMSG #Chan :line 1", "PRIVMSG #Chan :line 2",
                             "PRIVMSG #Chan :line 3", "PRIVMSG #Chan :line 4"}));
    // Each line shows as said when it leaves, not when it is handed on:
    // line 5 waits in the send queue.
    const std::string text1 = C(settings.colText1);
    auto said = [&](const char* text) { return "<TS> <pcol=" + text1 + "><b>[Bob] " + text + "</b></pcol>"; };
    EXPECT_EQ(TakeLog(), (Lines{said("line 1"), said("line 2"), said("line 3"), said("line 4")}));
    EXPECT_EQ(main().StatusText(2), QStringLiteral("36 lines waiting (Esc cancels)"));
    EXPECT_EQ(After(3000), Lines{"PRIVMSG #Chan :line 5"});
    EXPECT_EQ(TakeLog(), Lines{said("line 5")});
    EXPECT_EQ(After(2300), Lines{"PRIVMSG #Chan :line 6"});
    EXPECT_EQ(main().StatusText(2), QStringLiteral("34 lines waiting (Esc cancels)"));

    // A line typed meanwhile goes after the pasted line already handed on,
    // not after the rest of the paste.
    TakeLog();
    Type(QStringLiteral("typed"));
    EXPECT_EQ(After(2300), (Lines{"PRIVMSG #Chan :line 7", "PRIVMSG #Chan :typed"}));

    // Line 8 is in the send queue when Escape is pressed: it was never
    // shown, and it is counted among the lines not sent.
    QTest::keyClick(main().Memo1, Qt::Key_Escape);
    EXPECT_EQ(main().StatusText(2), QString());
    EXPECT_EQ(TakeLog(), (Lines{said("line 7"), said("typed"), "<TS> Not sent: 33 lines."}));
    shared->clock.RunOut();
    QCoreApplication::processEvents();
    EXPECT_EQ(Sent(), Lines{});
}

// Without a connection nothing typed is shown as said or dropped: the chat
// says so and the text stays; lines waiting when the connection closes are
// counted as not sent.
TEST_F(PacedChatTest, NothingTypedIsShownAsSaidWithoutAConnection) {
    irc.SetPhase(TRizizu::LinePhase::Registration); // the log-on has not ended
    for (const char* typed : {"hello", "/me waves", "/msg Ann hi", "a\nb\nc\nd\ne"}) {
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(Sent(), Lines{}) << typed;
        EXPECT_EQ(TakeLog(),
                  Lines{"<TS> Not sent: there is no connection. The text stays in the input line."})
            << typed;
        EXPECT_EQ(main().Memo1->text(), QString::fromLatin1(typed));
    }
    EXPECT_TRUE(questions.empty()) << "no question for a paste that cannot go";

    irc.SetPhase(TRizizu::LinePhase::Main);
    QString text;
    for (int i = 1; i <= 8; ++i) text += QStringLiteral("line %1\n").arg(i);
    Type(text);
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(TakeLog().size(), 4u);
    socket().RaiseClosed(); // line 5 waits in the queue, 6 to 8 in the paste
    QCoreApplication::processEvents();
    const Lines log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<TS> Not sent, the connection closed: 4 lines.");
    for (const std::string& line : log) EXPECT_EQ(line.find("line 5"), std::string::npos) << line;
    EXPECT_EQ(input->WaitingLines(), 0);

    // While the reconnect waits, a typed line stays in the input line.
    Type(QStringLiteral("are you there?"));
    EXPECT_EQ(TakeLog(),
              Lines{"<TS> Not sent: there is no connection. The text stays in the input line."});
    EXPECT_EQ(main().Memo1->text(), QStringLiteral("are you there?"));
}

TEST_F(ChatTest, InputLineCommandsSendAndEcho) {
    settings.lbBuddies->addItem(QStringLiteral("Ann"));
    settings.lbBuddies->addItem(QStringLiteral("Cid"));
    const std::string text1 = C(settings.colText1), act = C(settings.colActions),
                      priv = C(settings.colPrivate);
    struct Case {
        const char* typed;
        Lines sent;
        Lines shown;
    } cases[] = {
        {"  hello   world ", {"PRIVMSG #Chan :  hello   world "},
         {"<TS> <pcol=" + text1 + "><b>[Bob]   hello   world </b></pcol>"}},
        {"", {"PRIVMSG #Chan :"}, {"<TS> <pcol=" + text1 + "><b>[Bob] </b></pcol>"}},
        {"/ME waves  hi", {"PRIVMSG #Chan :\x01" "ACTION waves hi\x01"},
         {"<TS> <pcol=" + act + "><i>* <b>Bob waves hi</i></b></pcol>"}},
        {" /Quote MODE #Chan +i", {"MODE #Chan +i"}, {"<TS> Command to server: MODE #Chan +i"}},
        {"/msg Ann  how\tare you", {"PRIVMSG Ann :how are you"},
         {"<TS> <pcol=" + priv + ">-> <b>[Ann] how are you</pcol></b>"}},
        {"/BuddyMsg game?", {"PRIVMSG Ann,Cid :game?"},
         {"<TS> <pcol=" + priv + ">-> <b>[*All buddies*] game?</b></pcol>"}},
        {"/join #x", {}, {"<TS> Unknown command: /join"}},
        {"/", {}, {"<TS> Unknown command: /"}},
        {"/Help", {}, HelpLines("<TS> ")},
        // Pasted lines: each its own message, echoed like one.
        {"one\r\n\r\n/me two\nthree\n",
         {"PRIVMSG #Chan :one", "PRIVMSG #Chan :\x01" "ACTION two\x01", "PRIVMSG #Chan :three"},
         {"<TS> <pcol=" + text1 + "><b>[Bob] one</b></pcol>",
          "<TS> <pcol=" + act + "><i>* <b>Bob two</i></b></pcol>",
          "<TS> <pcol=" + text1 + "><b>[Bob] three</b></pcol>"}},
    };
    for (const auto& c : cases) {
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(Sent(), c.sent) << c.typed;
        EXPECT_EQ(TakeLog(), c.shown) << c.typed;
        EXPECT_TRUE(main().Memo1->text().isEmpty());
    }
}

TEST_F(ChatTest, PastingIntoTheInputLineSendsEachLine) {
    QApplication::clipboard()->setText(QStringLiteral("first line\nsecond line"));
    main().Memo1->clear();
    main().Memo1->paste();
    QTest::keyClick(main().Memo1, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(Sent(), (Lines{"PRIVMSG #Chan :first line", "PRIVMSG #Chan :second line"}));
}

TEST_F(ChatTest, PageFetchSendsThePageAsOneLineOrNothingWhenItFails) {
    std::string asked;
    fetch = [&](const std::string& url) {
        asked = url;
        return std::string("line one\r\nline two\n");
    };
    input->RunLine("/sex");
    EXPECT_EQ(asked, "http://pages.example/sex/");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG #Chan :line oneline two"});
    TakeLog();

    fetch = [](const std::string&) -> std::string { throw std::runtime_error("Connection refused"); };
    main().Memo1->setText(QStringLiteral("/sex"));
    input->Memo1KeyDown();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TakeLog(), Lines{"fetch failed: Connection refused"});
}

} // namespace
} // namespace vantalo
