// The chat's event handlers and away mode, driven through the real engine
// with server lines fed straight in; what goes out is read off the engine's
// socket.
#include "support/chat_fixture.h"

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

using test::ChatTest;
using test::Lines;

// Every row is fed as one raw server line and compared with the whole log it leaves, so an extra
// line fails as surely as a wrong one. The rows share one engine and one set of handlers and run
// from top to bottom.
TEST_F(ChatTest, EventsGiveTheirLines) {
    settings.cbJoins->setChecked(true);
    settings.cbParts->setChecked(true);
    settings.cbQuits->setChecked(true);
    // The expected mark-up is built from the colours the settings hold, so the rows check which
    // setting a line uses and do not depend on the default colours.
    const std::string text1 = C(settings.colText1), act = C(settings.colActions),
                      priv = C(settings.colPrivate), joins = C(settings.colJoins),
                      parts = C(settings.colParts), quits = C(settings.colQuits);
    // An empty list in shown means the line must leave no trace in the chat. The two 461 rows for
    // JOIN, one in mixed case, expect that, while a 461 for PRIVMSG is shown: the command named in
    // the reply decides, whatever its case.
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
    // Taking the log after each line empties it, so a line that belongs to one row cannot be
    // counted for the next.
    for (const auto& c : cases) {
        Feed(c.line);
        EXPECT_EQ(TakeLog(), c.shown) << c.line;
    }
    // Checked once for the whole table: none of these lines, errors and the NOTICE included, may
    // raise a failure or make the client answer the server.
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(Sent().empty());
}

// What the chat log widget shows of the lines: text and colours.
TEST_F(ChatTest, ChatLogShowsTheLinesInTheirColours) {
    // Three different colours, set before anything is fed, so that a line drawn with another
    // kind's colour cannot pass.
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
    // This has to stop the test on a wrong count, because the loop reads the lines by number.
    ASSERT_EQ(chatLog.LineCount(), 3);
    for (int line = 0; line < 3; ++line) {
        const auto& w = want[line];
        // Only the end is compared, since each line begins with a time stamp.
        EXPECT_TRUE(chatLog.LineText(line).endsWith(w.text)) << chatLog.LineText(line).toStdString();
        // The last run of the line carries the line's colour.
        const TRichEditURL::Run last = chatLog.LineRuns(line).back();
        EXPECT_EQ(last.color, w.color) << w.text.toStdString();
        // The quit line opens bold before its colour and closes it inside, so the tags overlap
        // without nesting. The last run is the name and reason; if it were bold, the closing tag
        // would have been lost.
        EXPECT_EQ(bool(last.style & fsBold), w.bold) << w.text.toStdString();
    }
}

TEST_F(ChatTest, ShowSettingsDecideJoinPartQuitLines) {
    settings.cbJoins->setChecked(false);
    settings.cbParts->setChecked(false);
    settings.cbQuits->setChecked(true);
    Feed(":Cid!c@h JOIN :#Chan");
    Feed(":Cid!c@h PART #Chan :x");
    // One look covers both lines above, as neither the join nor the part may show with its box
    // cleared.
    EXPECT_TRUE(TakeLog().empty());
    Feed(":Dee!d@h QUIT :bye");
    EXPECT_EQ(TakeLog().size(), 1u);
    // A KICK without a reason names nobody: nothing shows, the connection stays.
    Feed(":Op!o@h KICK #Chan Dee");
    // The short KICK has to be dropped quietly. The checks that follow make sure it is not taken
    // for a broken connection either.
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
    // Names are compared exactly, case included, so the handlers must pass on the nick as the
    // server wrote it.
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
    // The link is given the whole raw line, prefix and number included, and not its separate
    // fields.
    links.users.Whois311 = [&](sv line) { calls.push_back("311 " + std::string(line)); };
    // The order matters: the old handlers leave the engine while they still exist, the assignment
    // then destroys them, and only after that do the new ones attach. Without the detach the
    // engine could call into a destroyed object.
    events->Detach(irc);
    events = std::make_unique<TChatEvents>(links, *away);
    events->Attach(irc);

    // Zed was never added, so these four lines stay silent although parts and quits are switched
    // on.
    Feed(":Zed!z@h PART #Chan :x");
    Feed(":Zed!z@h QUIT :x");
    Feed(":Op!o@h KICK #Chan Zed :x");
    Feed(":Zed!z@h NICK :Zod");
    EXPECT_TRUE(TakeLog().empty());
    // With joins switched off this shows no line, yet the user must still enter the list;
    // otherwise the nick change and the kick below would be ignored as coming from a stranger.
    Feed(":Cid!c@h JOIN :#Chan");
    Feed(":Cid!c@h NICK :Cyd");
    Feed(":irc.x 311 Bob Cyd c h * :48 5 UK Vantalo2");
    Feed(":Ann!a@h PART #Chan :x");
    Feed(":Op!o@h KICK #Chan Cyd :x");
    // The list starts with Cid, which also proves that none of Zed's four events reached the
    // links.
    EXPECT_EQ(calls, (Lines{"add Cid", "rename Cid Cyd", "311 :irc.x 311 Bob Cyd c h * :48 5 UK Vantalo2",
                            "remove Ann", "remove Cyd"}));
    EXPECT_EQ(TakeLog().size(), 3u); // nick, part, kick
    EXPECT_TRUE(users.empty());
}

TEST_F(ChatTest, HighlightsBuddiesAndIgnoredUsers) {
    logonUser = "bob";
    settings.cbBlink->setChecked(true);
    // BOBBY counts as a highlight of bob: case is ignored and the name may be part of a longer
    // word. The kabob below shows that it need not start the word either.
    Feed(":Ann!a@h PRIVMSG #Chan :hey BOBBY");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("Ann highlighted you."));
    EXPECT_TRUE(tray().Blinking());
    // Stopped here so that the next check can only pass if the action starts the blinking itself.
    tray().StopBlink();
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the A and C of ACTION are hex digits.
    Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION pokes kabob\x01");
    EXPECT_TRUE(tray().Blinking());
    Feed(":Ann!a@h PRIVMSG Bob :psst");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("You received a private message."));

    // Buddies are matched without regard to case: CID in the list stands for Cid on the channel.
    // The ignore list below does the same with eve and Eve.
    settings.lbBuddies->addItem(QStringLiteral("CID"));
    Feed(":Cid!c@h JOIN :#Chan");
    EXPECT_EQ(tray().LastBalloon(), QStringLiteral("Cid logged on."));
    TakeLog();

    // Ignored: no line, no balloon, no away reply; joins and nick changes still show.
    settings.cbJoins->setChecked(true);
    main().lbIgnore->addItem(QStringLiteral("eve"));
    // Being away matters here: it gives the messages below a reply and a count they could wrongly
    // cause. The three calls after it clear what going away itself produced.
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
    // Ann's two highlights came before the away period, so they do not count in it; Eve's must not
    // count at all.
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
    // Inside this test the lambda's name hides the fixture's own events object. It feeds the same
    // seven items for each mode.
    const auto events = [&] {
        Feed(":Ann!a@h PRIVMSG #Chan :hey <b>BOB</b>");
        Feed(":Ann!a@h PRIVMSG #Chan :nothing for you");
        Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION pokes bob\x01");
        Feed(":Ann!a@h PRIVMSG Bob :psst");
        Feed(":Cid!c@h JOIN :#Chan");
        // The spoken form leaves out both the time stamp and the colour tags: only "Joining Ann's
        // game." is expected.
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
        // The list of spoken lines keeps growing over the modes, so each round compares only what
        // came after this mark. The third round, for example, skips the five sentences of the
        // second.
        const qsizetype before = spoken.Said().size();
        spoken.SetMode(c.mode);
        events();
        EXPECT_EQ(spoken.Said().mid(before), c.said) << static_cast<int>(c.mode);
    }
}

// Walks through a whole away period: going away, a changed reason, highlights and messages, and
// the return, which has to undo all of it.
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
    // While away the game timer runs at 60000 instead of 10000; the return has to put the shorter
    // interval back.
    EXPECT_EQ(main().tmrGames.interval(), 60000);
    // A second /away during the same period only replaces the reason. It is not announced to the
    // channel again, and runs of spaces in it shrink to one.
    Type(QStringLiteral("/away  gone   fishing"));
    EXPECT_EQ(TakeLog(), Lines{"<TS> Away reason changed to: gone fishing"});
    EXPECT_TRUE(Sent().empty());

    for (int i = 0; i < 3; ++i) Feed(":Ann!a@h PRIVMSG #Chan :bob, are you there?");
    // One reply for three highlights, and it carries the changed reason, not the one given first.
    EXPECT_EQ(Sent(), Lines{"PRIVMSG Ann :Away: gone fishing"});
    Feed(":Ann!a@h PRIVMSG Bob :hello?");   // already answered
    Feed(":Cid!c@h PRIVMSG Bob :hi");       // replies to messages are off
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(away->lblHiLites->text(), QStringLiteral("3"));
    EXPECT_EQ(away->lblMsgs->text(), QStringLiteral("2"));
    // This list holds who has been answered. Ann is in it; Cid is not, as his message got no
    // reply.
    EXPECT_EQ(main().lbIgnoreAway->count(), 1);
    // The message window records everything, answered or not: three highlights and two private
    // messages, in the order they arrived.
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
    // Emptying this list is what lets Ann be answered again in the next away period.
    EXPECT_EQ(main().lbIgnoreAway->count(), 0);
    EXPECT_TRUE(messages.Lines().isEmpty());
    EXPECT_EQ(main().tmrGames.interval(), 10000);
    // Counted over the whole test: the return refreshes once, and going away or changing the
    // reason does not.
    EXPECT_EQ(refreshes, 1);

    // A new away period answers again.
    Type(QStringLiteral("/away again"));
    // Discards the announcement of the new period, so that the next check sees the reply alone.
    Sent();
    Feed(":Ann!a@h PRIVMSG #Chan :\x01" "ACTION waves at bob\x01");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG Ann :Away: again"});
    // An action is recorded with a star before its text, which tells it from ordinary speech.
    EXPECT_EQ(messages.Lines(), QStringList{"[T] Ann highlighted you: * waves at bob"});
}

// The program's own lines fit a line too: a long away reason goes out as
// an announcement and a reply of several lines each.
TEST_F(ChatTest, ALongAwayReasonIsAnnouncedAndRepliedInLinesThatFit) {
    settings.cbAwayAnnounce->setChecked(true);
    settings.cbSendAwayPriv->setChecked(true);
    std::string reason;
    // Each word has its own number, so a word lost, doubled or moved where the text is split shows
    // up when the pieces are joined again.
    for (int i = 0; reason.size() < 700; ++i) reason += "busy" + std::to_string(i) + " ";
    reason.pop_back();
    away->GoAway(reason);
    Feed(":Ann!a@h PRIVMSG Bob :are you there?");
    const Lines sent = Sent();
    std::string announced, replied;
    // Each line is sorted by its prefix and its text put back together. The pieces are joined with
    // one space because a split takes the place of the space between two words. Any line that is
    // neither announcement nor reply fails the test.
    for (const std::string& line : sent) {
        EXPECT_LE(line.size(), irc.LineRoom()) << line;
        // Each piece must be a complete action of its own. The extra 1 taken off its length below
        // is the closing \x01.
        const std::string action = "PRIVMSG #Chan :\x01" "ACTION ";
        if (line.rfind(action, 0) == 0)
            announced += (announced.empty() ? "" : " ") + line.substr(action.size(), line.size() - action.size() - 1);
        else if (line.rfind("PRIVMSG Ann :", 0) == 0)
            replied += (replied.empty() ? "" : " ") + line.substr(13);
        else
            ADD_FAILURE() << line;
    }
    // Two lines for each of the two texts make four.
    EXPECT_GE(sent.size(), 4u);
    EXPECT_EQ(announced, "is away (" + reason + ")");
    EXPECT_EQ(replied, "Away: " + reason);
}

TEST_F(ChatTest, ASoundThatCannotPlayGivesAnErrorLineAndTheHandlerGoesOn) {
    settings.edsndHiLite->setText(QStringLiteral("/nonexistent/ding.wav"));
    Feed(":Ann!a@h PRIVMSG #Chan :bob?");
    const Lines shown = TakeLog();
    // Both entries are read by index below, so the test must stop here if one is missing.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Cannot play the sound file"), std::string::npos) << shown[0];
    // The chat line still arrives, after the error: the failed sound must not end the handler
    // before it has shown the message.
    EXPECT_EQ(shown[1], "<TS> <pcol=" + C(settings.colText1) + ">[Ann] bob?</pcol>");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(irc.IsConnected());
    EXPECT_FALSE(socket().aborted);
}

TEST_F(ChatTest, NickInUseAddsTheSuffixEachTime) {
    irc.SetPhase(TRizizu::LinePhase::Registration);
    Feed(":irc.x 433 * Bob :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vantalo"});
    // The suffix goes onto the nick the server refused, not onto the first choice, so it piles up.
    // The same holds for Ann further down, once logged on.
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
    // The limit of ten only keeps the test finite if the handler never gave up; normally the empty
    // answer to the fourth refusal ends the loop.
    for (int i = 0; i < 10; ++i) {
        Feed(":irc.x 433 * " + nick + " :Nickname already in use");
        Lines sent = Sent();
        if (sent.empty()) break;
        asked.insert(asked.end(), sent.begin(), sent.end());
        // Cuts off "NICK " to leave the nick just asked for, which the next round refuses.
        nick = sent.back().substr(5);
    }
    EXPECT_EQ(asked, (Lines{"NICK Bob-Vantalo", "NICK Bob-Vantalo-Vantalo",
                            "NICK Bob-Vantalo-Vantalo-Vantalo"}));
    // The message names the nick the user chose, not the last one with its suffixes.
    EXPECT_EQ(rejected, Lines{give});

    // A server of 9-letter nicks cuts "Bob-Vantalo" short: the retries fit it.
    rejected.clear();
    // Having given up, the handler starts afresh when Bob is refused again.
    Feed(":irc.x 433 * Bob :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vantalo"});
    // Bob-Vantalo was asked for, but the server names Bob-Vanta, which gives away its limit of
    // nine characters. The next try keeps to nine by putting a digit in place of the last letter:
    // Bob-Vant2, then Bob-Vant3.
    Feed(":irc.x 433 * Bob-Vanta :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vant2"});
    Feed(":irc.x 433 * Bob-Vant2 :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Bob-Vant3"});
    Feed(":irc.x 433 * Bob-Vant3 :Nickname already in use");
    // Three retries are the limit here too, with Bob-Vantalo counted as the first.
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{give});

    // Logged on already, giving up keeps the session and says so in the chat.
    rejected.clear();
    irc.SetPhase(TRizizu::LinePhase::Main);
    TakeLog();
    // Four refusals: the first three each bring a longer nick, the fourth makes the handler give
    // up.
    for (const char* nick : {"Ann", "Ann-Vantalo", "Ann-Vantalo-Vantalo", "Ann-Vantalo-Vantalo-Vantalo"})
        Feed(std::string(":irc.x 433 Bob ") + nick + " :Nickname already in use");
    EXPECT_EQ(Sent(), (Lines{"NICK Ann-Vantalo", "NICK Ann-Vantalo-Vantalo",
                             "NICK Ann-Vantalo-Vantalo-Vantalo"}));
    EXPECT_EQ(TakeLog(), Lines{"<TS> The server rejected the nick Ann; choose another."});
    // The log-on's way of reporting a rejected nick must stay unused, since the session goes on
    // under the old one.
    EXPECT_TRUE(rejected.empty());
}

TEST_F(ChatTest, ARetryRefusedAsTooLongIsAskedShorterTheUsersOwnNickGoesBackToLogOn) {
    irc.SetPhase(TRizizu::LinePhase::Registration);
    irc.IrcOptions.MyNick = "Irma";
    // A server that announced no nick length refuses the first retry.
    Feed(":irc.x 433 * Irma :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{"NICK Irma-Vantalo"});
    Feed(":irc.x 432 * Irma-Vantalo :Erroneous nickname");
    // The refusal gives no length, so the retry is cut from twelve characters to nine, still
    // starting with the user's nick.
    EXPECT_EQ(Sent(), Lines{"NICK Irma-Vant"});
    EXPECT_TRUE(rejected.empty());
    // The welcome accepts Irma-Vant, so the refusal of b@d that follows concerns a new choice and
    // not one of the handler's own retries.
    Feed(":irc.x 001 Irma-Vant :Welcome");
    // The user's own choice refused: the log-on dialog, with the reason.
    Feed(":irc.x 432 Irma-Vant b@d :Erroneous nickname");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{"Invalid nickname. Please choose another."});
    // No retry fits a nick at the server's length: the same, with the nick.
    rejected.clear();
    irc.IrcOptions.MyNick = "Irmgard99";
    // The server now states its limit, and Irmgard99 already fills all nine characters. With no
    // room for a suffix, the first refusal is final and no NICK goes out.
    Feed(":irc.x 005 * NICKLEN=9 :are supported by this server");
    Feed(":irc.x 433 * Irmgard99 :Nickname already in use");
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(rejected, Lines{"The server rejected the nick Irmgard99; choose another."});
    // Covers the whole test: during the log-on these refusals are reported through rejected and
    // leave the chat empty.
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace
} // namespace vantalo
