// The two line phases: which events each received line raises, with what.
#include "rizizu_test_fixture.h"

namespace vantalo {
namespace {

using test::Events;

// Feeds single received lines to the engine and compares the ordered events, written as a name and
// arguments joined by "|", with the lines it sends in reply. One fixture stops right after
// connecting, where only a few commands and codes count; the other goes on to the main phase,
// where the full set is dispatched. The later tests feed whole conversations: the channel
// registry, the user's own nick and the open NAMES reply carry over from line to line, so their
// order matters. The last test checks what a throwing handler does to the connection.
class RegistrationPhase : public test::RizizuFixture {
protected:
    void SetUp() override { ConnectNow(); }
};

TEST_F(RegistrationPhase, HandlesPingErrorNoticeAndTheWelcomeCodes) {
    struct Case {
        const char* line;
        Events events;
        // Replies are checked apart from events because a PING causes both. In this phase the PONG
        // repeats the rest of the line with its colon, ":x1", while the main phase sends "x1".
        std::vector<std::string> sent;
    } cases[] = {
        {"PING :x1", {"AfterServerPing"}, {"PONG :x1"}},
        {"PING", {"AfterServerPing"}, {"PONG "}},
        {":srv PING :x1", {}, {}}, // not answered in this phase
        {"ERROR :Closing Link", {"OnServerError|ERROR :Closing Link"}, {}},
        {"NOTICE AUTH :*** Looking up your hostname", {"OnNotice|server|*** Looking up your hostname"}, {}},
        {":srv 002 me :Your host is srv", {"OnMOTD|Your host is srv|0"}, {}},
        {":srv 004 me srv v1 :ab cd", {"OnMOTD|srv v1 ab cd|0"}, {}},
        {":srv 251 me :There are 3 users :and more", {"OnMOTD|There are 3 users and more|0"}, {}},
        {":srv 252 me 3 :operator(s) online", {"OnMOTD|3 operator(s) online|0"}, {}},
        {":srv 255 me :I have 1 users", {"OnMOTD|I have 1 users|0"}, {}},
        {":srv 372 me :- body", {}, {}},
        {":srv 375 me :- start", {}, {}},
        {":srv 433 * me :Nickname already in use", {"OnNickInUse|me"}, {}},
        {":srv 0x1 me :hex code counts as 1", {"OnMOTD|hex code counts as 1|0"}, {}},
        {":srv NOTANUMBER me :x", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Empties the log of whatever connecting or an earlier row left there, so that the
        // comparison covers this line alone.
        log.Take();
        irc.OnQuoteServer = [&](sv line) { log.Add("OnQuoteServer", {line}); };
        // The raw line is reported before anything it triggers, and here even an empty line is
        // reported, unlike in the main phase.
        Events expected{"OnQuoteServer|" + std::string(c.line)};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(Feed(c.line), expected);
        EXPECT_EQ(Sent(), c.sent);
        // No row may end registration, or the rows after it would be tested against the main
        // phase's rules.
        EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Registration);
    }
}

TEST_F(RegistrationPhase, WelcomeTakesServerAndConfirmedNick) {
    EXPECT_EQ(Feed(":srv 001 Bob :Welcome to the network Bob"),
              (Events{"OnMOTD|Welcome to the network Bob|0"}));
    // The server name comes from the prefix of the welcome line, and a later welcome code with
    // another prefix replaces it, as the 005 line below shows.
    EXPECT_EQ(irc.GetCurrentServer(), "srv");
    // The third word of the 001 line is the nick the server confirmed, and it overrides the
    // configured one.
    EXPECT_EQ(irc.IrcOptions.MyNick, "Bob");
    Feed(":other 005 Bob CHANTYPES=# :are supported");
    EXPECT_EQ(irc.GetCurrentServer(), "other");
    // Nothing after the nick: the nick becomes empty.
    Feed(":srv 001 Bob");
    EXPECT_EQ(irc.IrcOptions.MyNick, "");
}

TEST_F(RegistrationPhase, EndOfMotdOrNoMotdSwitchesToTheMainPhase) {
    // The final 1 marks the end of the message of the day. Code 422 has to count as an end too,
    // because a server without such a message sends no 376 and the engine would otherwise stay in
    // registration.
    EXPECT_EQ(Feed(":srv 376 Bob :End of /MOTD command."), (Events{"OnMOTD|End of /MOTD command.|1"}));
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Main);
    // Going back by hand lets the second code be tried on the same connection.
    irc.SetPhase(TRizizu::LinePhase::Registration);
    EXPECT_EQ(Feed(":srv 422 Bob :MOTD File is missing"), (Events{"OnMOTD|MOTD File is missing|1"}));
    EXPECT_EQ(irc.Phase(), TRizizu::LinePhase::Main);
}

class MainPhase : public test::RizizuFixture {
protected:
    void SetUp() override { EnterMainPhase(); }
};

TEST_F(MainPhase, DispatchesCommandsAndNumericsWithExactArguments) {
    // No row joins a channel or renames the user, so the registry stays empty and the rows do not
    // lean on each other. Several pairs differ in one detail: a target starting with "#" makes a
    // channel message and "&" does not, and MODE or NOTICE without a prefix raises nothing. A KICK
    // without a reason follows the splitter, so "bob" arrives as the reason and the nick is empty.
    struct Case {
        const char* line;
        // Flags come last as 0 or 1, where 1 ends a multi-line reply such as WHO, LIST or NAMES. A
        // LIST count that is not a number becomes 0. When a 353 names no channel with "#", the
        // event carries the prefix, colon included, in the channel's place.
        Events events;
    } cases[] = {
        {":bob!~b@1.2.3.4 PRIVMSG #c :hi all", {"OnChannelMessage|#c|hi all|bob|~b|1.2.3.4"}},
        {":bob!~b@1.2.3.4 PRIVMSG me :psst", {"AfterPrivateMessage|bob|~b|1.2.3.4|psst"}},
        {":bob!~b@1.2.3.4 PRIVMSG &c :only # marks a channel", {"AfterPrivateMessage|bob|~b|1.2.3.4|only # marks a channel"}},
        {":bob!~b@1.2.3.4 PRIVMSG #c :", {}},
        {":bob!~b@1.2.3.4 QUIT :Quit: gone", {"AfterUserQuit|bob|Quit: gone"}},
        {":op!~o@1.2.3.4 MODE #c +o bob", {"OnMode|op|#c|bob"}},
        {"MODE #c +o bob", {}},
        {":op!~o@h NOTICE me :hello", {"OnNotice|op|hello"}},
        {"NOTICE me :no prefix", {}},
        {":op!~o@h INVITE me :#secret", {"AfterInvited|op|#secret"}},
        {":op!~o@1.2.3.4 KICK #c bob :flood", {"AfterUserKick|bob|op|#c|flood"}},
        {":op!~o@1.2.3.4 KICK #c bob", {"AfterUserKick||op|#c|bob"}},
        {":op!~o@h TOPIC #c :new topic", {"AfterTopic|#c|op|new topic"}},
        {":bob!~b@h NICK :robert", {"BeforeNickChange|bob|robert", "AfterUserNickChange|bob|robert"}},
        {"ERROR: :odd", {"OnServerError|ERROR: :odd"}},
        {"ERROR :Closing Link: me[h] (Ping timeout)", {"OnServerError|ERROR :Closing Link: me[h] (Ping timeout)"}},
        {":srv 372 me :- body", {"OnMOTD|- body|0"}},
        {":srv 376 me :End of MOTD", {"OnMOTD|End of MOTD|1"}},
        {":srv 001 me :Welcome", {}},
        {":srv 311 me bob ~b 1.2.3.4 * :12 5 US", {"OnWhois|~b 1.2.3.4 * :12 5 US|0"}},
        {":srv 318 me bob :End of /WHOIS list.", {"OnWhois|End of /WHOIS list.|1"}},
        {":srv 303 me :bob carol", {"OnNotify|bob carol"}},
        {":srv 315 me #c :End of WHO list", {"OnWho|End of /Who||||||||1"}},
        {":srv 352 me #c ~b 1.2.3.4 srv bob H :0 12 5 US", {"OnWho|#c|bob|~b|1.2.3.4|12 5 US|srv|H|:0|0"}},
        // Hop counts of any length leave the whole real name.
        {":srv 352 me #c ~b h srv bob G@ :12 7 1 DE", {"OnWho|#c|bob|~b|h|7 1 DE|srv|G@|:12|0"}},
        {":srv 352 me #c ~b h srv bob H :123 0 0 US", {"OnWho|#c|bob|~b|h|0 0 US|srv|H|:123|0"}},
        {":srv 321 me Channel :Users  Name", {"OnList|Channel|Users  Name|0|0"}},
        {":srv 322 me #c 5 :topic text", {"OnList|#c|topic text|5|0"}},
        {":srv 322 me #c x :no count", {"OnList|#c|no count|0|0"}},
        {":srv 323 me :End of LIST", {"OnList|||0|1"}},
        {":srv 324 me #c +nt", {"OnMode|srv|me|+nt"}},
        {":srv 329 me #c 1700000000", {"OnMode|srv|me|1700000000"}},
        {":srv 332 me #c :the topic", {"AfterTopic|#c||the topic"}},
        {":srv 333 me #c op 1700000000", {}},
        {":srv 353 me = #c :@op +v bob", {"OnNames|@op,+v,bob|#c|0"}},
        {":srv 353 me = c :@op", {"OnNames|@op|:srv|0"}},
        {":srv 366 me #c :End of NAMES list", {"OnNames|End of /Names|#c|1"}},
        {":srv 401 me nobody :No such nick", {"OnNoSuchNickChannel|srv"}},
        {":srv 433 me taken :Nickname in use", {"OnNickInUse|taken"}},
        {":srv 999 me :unknown", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Feed(c.line), c.events);
    }
}

TEST_F(MainPhase, QuoteServerComesFirstAndPingIsAnswered) {
    irc.OnQuoteServer = [&](sv line) { log.Add("OnQuoteServer", {line}); };
    // Blanks and line ends are trimmed before the handler sees the line. A PING with a prefix is
    // answered here, although registration ignores it.
    EXPECT_EQ(Feed("  :srv PING :x1 \r\n"), (Events{"OnQuoteServer|:srv PING :x1", "AfterServerPing"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PONG x1"}));
    // The splitter drops a one-character rest, so nothing is left to repeat in the PONG.
    Feed("PING x");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PONG "}));
    EXPECT_EQ(Feed(""), Events{}); // not even OnQuoteServer
}

TEST_F(MainPhase, OwnJoinPartKickAndNickKeepTheRegistry) {
    // The sender "Me" matches the own nick "me" with letter case ignored, which is why AfterJoined
    // is raised here and AfterUserJoin for carol below.
    EXPECT_EQ(Feed(":Me!~m@h JOIN :#c"), (Events{"AfterJoined|#c"}));
    EXPECT_EQ(irc.FindChannel("#C"), 0);
    Feed(":srv 353 me = #c :@me +v bob");
    EXPECT_EQ(Feed(":carol!~c@h JOIN #c"), (Events{"AfterUserJoin|carol|~c@h|#c"}));
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,+v,bob,carol");
    // Exact name for JOIN and PART; letter case ignored for NAMES and KICK.
    Feed(":dave!~d@h JOIN #C");
    Feed(":carol!~c@h PART #C :bye");
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,+v,bob,carol");
    EXPECT_EQ(Feed(":carol!~c@h PART #c :see #d now"),
              (Events{"AfterUserPart|carol|~c@h|#d now|see #d now"}));
    EXPECT_EQ(Feed(":carol!~c@h PART #c :bye :now"), (Events{"AfterUserPart|carol|~c@h|#c|bye :now"}));
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,+v,bob");
    // Quits and nick changes reach the lists; a mode mark stays with its user.
    Feed(":bob!~b@h QUIT :gone");
    // The own rename ends in AfterNickChanged, while another user's ends in AfterUserNickChange.
    // MyNick changes with it, so the kick and the joins below are recognised under "myself".
    EXPECT_EQ(Feed(":ME!~m@h NICK :myself"), (Events{"BeforeNickChange|ME|myself", "AfterNickChanged|ME|myself"}));
    EXPECT_EQ(irc.IrcOptions.MyNick, "myself");
    EXPECT_EQ(irc.ChannelNicks("#c"), "@myself,+v");
    Feed(":dave!~d@h JOIN #c");
    // The rename finds "dave" although the prefix spells it in capitals.
    Feed(":DAVE!~d@h NICK :david");
    EXPECT_EQ(irc.ChannelNicks("#c"), "@myself,+v,david");

    // A kick of ourselves from a channel without a record raises no event at all.
    EXPECT_EQ(Feed(":op!~o@h KICK #nowhere myself :out"), Events{});
    EXPECT_EQ(Feed(":op!~o@h KICK #C myself :out"), (Events{"AfterKicked|op|#C|out"}));
    // Being kicked removes the whole record, not just our nick from its list.
    EXPECT_EQ(irc.ChannelNicks("#c"), "unknown channel");

    // Joining twice without a part creates two records of the same name, and the single PART below
    // removes just one of them. The size is asserted first because the later count means nothing
    // without it.
    Feed(":myself!~m@h JOIN #c");
    Feed(":myself!~m@h JOIN #c");
    ASSERT_EQ(irc.Channels().size(), 2u);
    EXPECT_EQ(Feed(":myself!~m@h PART #c"), (Events{"AfterParted|#c"}));
    EXPECT_EQ(irc.Channels().size(), 1u);
}

TEST_F(MainPhase, AfterJoinedRunsBeforeTheRecordExists) {
    std::string seen;
    // Replaces the logging handler with one that queries the registry from inside the event. A
    // handler cannot read the new channel's nicks yet at this point.
    irc.AfterJoined = [&](sv channel) { seen = irc.ChannelNicks(channel); };
    Feed(":me!~m@h JOIN #c");
    EXPECT_EQ(seen, "unknown channel");
    // OnNames of a 353 comes before its merge.
    irc.OnNames = [&](sv, sv channel, bool) { seen = irc.ChannelNicks(channel); };
    Feed(":srv 353 me = #c :a b");
    // Empty rather than "unknown channel": the record exists by now, but this reply's names are
    // not merged yet. Each later call sees the names of the replies before it, so the 366 is the
    // first to see all three.
    EXPECT_EQ(seen, "");
    Feed(":srv 353 me = #c :c");
    EXPECT_EQ(seen, "a,b");
    Feed(":srv 366 me #c :End");
    EXPECT_EQ(seen, "a,b,c");
}

TEST_F(MainPhase, ANamesListAfterItsEndAndANewConnectionStartAfresh) {
    Feed(":me!~m@h JOIN #c");
    // Two replies before the 366 add up to one list, as servers split long channels over several
    // lines.
    Feed(":srv 353 me = #c :@me bob");
    Feed(":srv 353 me = #c :carol");
    Feed(":srv 366 me #c :End of NAMES list");
    // A part after the end of the list only removes the nick. It is the next 353 that starts the
    // list over.
    Feed(":bob!~b@h PART #c");
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,carol");
    // A later NAMES is the whole list again: bob, gone meanwhile, stays gone.
    Feed(":srv 353 me = #c :@me carol");
    Feed(":srv 353 me = #c :dave");
    // "#C" ends the reply for "#c", as letter case is ignored here.
    Feed(":srv 366 me #C :End of NAMES list");
    // Had the second listing been appended instead, "@me" and "carol" would appear twice.
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,carol,dave");
    // Replies for channels we are not in, or none, change no list.
    Feed(":srv 366 me * :End of NAMES list");
    Feed(":srv 353 me = #other :zed");
    EXPECT_EQ(irc.Channels().size(), 1u);

    // Connecting again empties the registry, since channel membership does not outlive the old
    // session.
    ConnectNow();
    EXPECT_TRUE(irc.Channels().empty());
    EXPECT_EQ(irc.ChannelNicks("#c"), "unknown channel");
}

// Some servers end the NAMES reply of a JOIN naming "*": it ends the reply
// whose names came just before, whose list the window then shows.
TEST_F(MainPhase, ANamesReplyEndedWithAStarEndsTheReplyBeforeIt) {
    Feed(":me!~m@h JOIN #c");
    Feed(":srv 353 me = #c :@me bob");
    // The event names "#c", the channel of the 353 just before, and not the star from the line, so
    // a handler knows which list is complete.
    EXPECT_EQ(Feed(":srv 366 me * :End of NAMES list"), (Events{"OnNames|End of /Names|#c|1"}));
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,bob");
    // That list was ended: the next reply is the whole list again.
    Feed(":srv 353 me = #c :@me carol");
    // If the star had not closed the first reply, bob would still be listed after this one.
    Feed(":srv 366 me * :End of NAMES list");
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,carol");
    // A star after no reply, or after one for a channel we are not in, ends nothing.
    EXPECT_EQ(Feed(":srv 366 me * :End"), (Events{"OnNames|End of /Names|:srv|1"}));
    Feed(":srv 353 me = #other :zed");
    EXPECT_EQ(Feed(":srv 366 me * :End"), (Events{"OnNames|End of /Names|:srv|1"}));
    EXPECT_EQ(irc.ChannelNicks("#c"), "@me,carol");
}

TEST_F(MainPhase, AFailingHandlerEndsTheConnectionThroughOnBgException) {
    // The exception does not escape from Feed. It arrives as OnBgException with its message, and
    // the connection is aborted because nobody cleared the flag.
    irc.OnChannelMessage = [](sv, sv, sv, sv, sv) { throw std::runtime_error("handler broke"); };
    EXPECT_EQ(Feed(":bob!~b@h PRIVMSG #c :hi"), (Events{"OnBgException|handler broke"}));
    EXPECT_TRUE(socket()->aborted);

    // A handler may keep the connection by clearing CanClose.
    EnterMainPhase();
    irc.OnChannelMessage = [](sv, sv, sv, sv, sv) { throw std::runtime_error("again"); };
    // The flag is passed by reference, so setting it to false inside the handler is what keeps the
    // socket open. This also replaces the logging handler, so only the socket's state is checked.
    irc.OnBgException = [](LineSocket*, const std::exception&, bool& canClose) { canClose = false; };
    Feed(":bob!~b@h PRIVMSG #c :hi");
    EXPECT_FALSE(socket()->aborted);
}

} // namespace
} // namespace vantalo
