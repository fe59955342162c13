// CTCP messages: actions, automatic answers, DCC offers.
#include "core/irc/dcc_offer.h"
#include "rizizu_test_fixture.h"

namespace vantalo {
namespace {

using test::Events;
using Lines = std::vector<std::string>;

// 192.168.1.1 as the decimal address word of a DCC offer.
const std::string N = "3232235777";

// Feeds CTCP requests to the engine as PRIVMSG lines from one sender and compares the events
// raised with the lines sent back. A body ends up as an action, an automatic NOTICE, a DCC event
// or a plain AfterCtcp report, depending on its first word and on the AnswerCtcps option. The
// fixture enters the main phase and turns answers on, since a test that wants them off must do so
// itself. The address and body helpers are checked at the end without an engine.
class Ctcp : public test::RizizuFixture {
protected:
    void SetUp() override {
        EnterMainPhase();
        irc.CtcpOptions.AnswerCtcps = true;
        irc.CtcpOptions.VersionReply = "Vantalo 2.0.0 Final";
    }
    // A PRIVMSG from bob carrying a CTCP body, a minute after the last
    // one, so the answer limit lets every answer through.
    Events FromBob(const std::string& target, const std::string& text) {
        shared->clock.Advance(60000);
        return Feed(":bob!~b@1.2.3.4 PRIVMSG " + target + " :" + text);
    }
};

TEST_F(Ctcp, ActionsCarryTheirTarget) {
    // The literals are split after \x01 because a hex escape takes every hex digit that follows:
    // the "AC" of ACTION would become part of the character code.
    EXPECT_EQ(FromBob("#c", "\x01" "ACTION waves\x01"), (Events{"AfterAction|bob|waves|#c"}));
    EXPECT_EQ(FromBob("me", "\x01" "action hugs you"), (Events{"AfterAction|bob|hugs you|me"}));
    // Without text the whole content, its 0x01 included, is the text.
    EXPECT_EQ(FromBob("#c", "\x01" "ACTION\x01"), (Events{"AfterAction|bob|\x01" "ACTION|#c"}));
    // Actions are reported whether or not automatic answers are on, and they send nothing in
    // either case.
    irc.CtcpOptions.AnswerCtcps = false;
    EXPECT_EQ(FromBob("#c", "\x01" "ACTION still\x01"), (Events{"AfterAction|bob|still|#c"}));
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(Ctcp, AnswersGoToTheSenderAsNotices) {
    irc.CtcpOptions.ClientInfoReply = "CLIENTINFO test engine";
    struct Case {
        const char* body;
        // An answered request raises no event, and an unanswered one is reported through
        // AfterCtcp. The last row gives neither. Commands match by their beginning, so VERSIONS is
        // answered like VERSION.
        Lines sent;
        Events events;
    } cases[] = {
        {"\x01VERSION\x01", {"NOTICE bob :\x01VERSION Vantalo 2.0.0 Final\x01"}, {}},
        {"\x01VERSIONS", {"NOTICE bob :\x01VERSION Vantalo 2.0.0 Final\x01"}, {}},
        {"\x01PING 12345\x01", {"NOTICE bob :\x01PING 12345\x01"}, {}},
        {"\x01PING 123\x01x", {"NOTICE bob :\x01PING 123\x01"}, {}},
        {"\x01PING\x01", {}, {"AfterCtcp|bob|PING|#c"}},
        {"\x01" "FINGER\x01", {"NOTICE bob :\x01" "FINGER BmuCpx\x01"}, {}},
        {"\x01TIME\x01", {"NOTICE bob :\x01TIME 21:07:45\x01"}, {}},
        {"\x01" "CLIENTINFO\x01", {"NOTICE bob :\x01" "CLIENTINFO test engine\x01"}, {}},
        {"\x01SOURCE\x01", {}, {"AfterCtcp|bob|SOURCE|#c"}},
        {"\x01" "DCC XMIT f 1 2\x01", {}, {"AfterCtcp|bob|DCC XMIT f 1 2|#c"}},
        {"\x01" "DCC RESUME ab.txt 1024 5000", {}, {"AfterCtcp|bob|DCC RESUME ab.txt 1024 5000|#c"}},
        {"\x01" "DCC RESUME \"a b.txt\" 1024 5000", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(FromBob("#c", c.body), c.events);
        // Only lines sent since the previous check are expected here, so an unwanted answer shows
        // up in the row that caused it.
        EXPECT_EQ(Sent(), c.sent);
    }
    // A configured text replaces the clock time. The request now goes to the user instead of a
    // channel, and the answer still goes to bob.
    irc.CtcpOptions.TimeReply = "teatime";
    FromBob("me", "\x01TIME\x01");
    EXPECT_EQ(Sent(), (Lines{"NOTICE bob :\x01TIME teatime\x01"}));

    irc.CtcpOptions.AnswerCtcps = false;
    // With answers off, these requests are not reported either: SOURCE raised AfterCtcp above and
    // raises nothing here.
    EXPECT_EQ(FromBob("#c", "\x01VERSION\x01"), Events{});
    EXPECT_EQ(FromBob("#c", "\x01SOURCE\x01"), Events{});
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(Ctcp, AnEchoNeverCarriesALineBreak) {
    // A lone CR or LF ends a line, also in text fed to the engine whole.
    EXPECT_EQ(FromBob("me", "\x01PING 1\rPRIVMSG #c :\x01SOURCE\nQUIT\x01"),
              (Events{"AfterCtcp||SOURCE|#c"}));
    EXPECT_EQ(Sent(), (Lines{"NOTICE bob :\x01PING 1\x01"}));
}

TEST_F(Ctcp, DccOffersBecomeEvents) {
    struct Case {
        // The address is one decimal number: 3232235777 is 192*16777216 + 168*65536 + 1*256 + 1.
        // File names lose their directories, with either kind of slash. If only one number follows
        // the address, it fills the last event field and the port stays empty.
        std::string body;
        Events events;
    } cases[] = {
        {"DCC SEND report.txt " + N + " 1024 5000", {"OnDCCFileReceive|bob|1024|192.168.1.1|report.txt|5000"}},
        {"DCC SEND \"my file.txt\" " + N + " 1024 5000", {"OnDCCFileReceive|bob|1024|192.168.1.1|my file.txt|5000"}},
        {"DCC SEND C:\\tmp\\a.txt " + N + " 1024 5000", {"OnDCCFileReceive|bob|1024|192.168.1.1|a.txt|5000"}},
        {"DCC SEND /home/x/b.txt " + N + " 1024", {"OnDCCFileReceive|bob||192.168.1.1|b.txt|1024"}},
        {"dcc send f.txt -1 1 2", {"OnDCCFileReceive|bob|1|255.255.255.255|f.txt|2"}},
        {"DCC SEND f.txt 1.2.3.4 1024 5000", {}}, // not a decimal address
        {"DCC CHAT chat " + N + " 1024", {"OnDCCChat|bob|1024|192.168.1.1"}},
        {"DCC ACCEPT file.txt 1024 2048", {"OnDCCFileResume|bob|file.txt|1024|2048"}},
        {"DCC ACCEPT \"my file.txt\" 1024 2048", {"OnDCCFileResume|bob|my file.txt|1024|2048"}},
        {"DCC ACCEPT", {"OnDCCFileResume|bob|file.ext||"}},
        {"DCC", {"AfterCtcp|bob|DCC|me"}},
        {"DCC \"", {"AfterCtcp|bob|DCC \"|me"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(FromBob("me", "\x01" + c.body + "\x01"), c.events);
    }
}

TEST(LongIpToDotted, LowThirtyTwoBitsMostSignificantFirst) {
    EXPECT_EQ(LongIpToDotted("3232235777"), "192.168.1.1");
    EXPECT_EQ(LongIpToDotted("0"), "0.0.0.0");
    // This is 2 to the power 32, whose low 32 bits are all zero.
    EXPECT_EQ(LongIpToDotted("4294967296"), "0.0.0.0");
    EXPECT_EQ(LongIpToDotted("-2"), "255.255.255.254");
    EXPECT_EQ(LongIpToDotted("9223372036854775807"), "255.255.255.255");
    // One above the largest signed 64-bit value, so it is refused with an empty text instead of
    // wrapping.
    EXPECT_EQ(LongIpToDotted("9223372036854775808"), "");
    EXPECT_EQ(LongIpToDotted(""), "");
    EXPECT_EQ(LongIpToDotted("12ab"), "");
}

TEST(CtcpBody, CutAtTheNextMark) {
    // The leading mark is skipped, and a missing closing mark means the body runs to the end.
    EXPECT_EQ(CtcpBody("\x01PING 123"), "PING 123");
    EXPECT_EQ(CtcpBody("\x01PING 123\x01x"), "PING 123");
    EXPECT_EQ(CtcpBody("\x01"), "");
}

} // namespace
} // namespace vantalo
