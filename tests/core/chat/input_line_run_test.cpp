// The input line's commands against the engine: each command goes out as
// exactly one line, whatever line breaks the text, the channel or the buddy
// list hold.
#include "core/chat/input_line_run.h"
#include "core/irc/rizizu_test_fixture.h"

namespace vantalo {
namespace {

using Lines = std::vector<std::string>;

class InputLineRun : public test::RizizuFixture {
protected:
    InputLineRun() {
        ConnectNow();
        hooks.OwnNick = "me";
        hooks.CurrentChannel = [this] { return channel; };
        hooks.Buddies = [this] { return buddies; };
    }
    Lines Run(std::string_view text) {
        RunInputLine(irc, hooks, text);
        return Sent();
    }

    InputLineHooks hooks;
    std::string channel = "#c";
    Lines buddies;
};

TEST_F(InputLineRun, LineBreaksNeverReachTheWireInsideALine) {
    const struct {
        std::string channel;
        Lines buddies;
        const char* text;
        Lines sent;
    } cases[] = {
        {"#c", {}, "one\r\n\r\n/me two\nthree\n",
         {"PRIVMSG #c :one", "PRIVMSG #c :\x01" "ACTION two\x01", "PRIVMSG #c :three"}},
        // each line is a command of its own, not text of the one before
        {"#c", {}, "/quote JOIN #x\rQUIT :bye", {"JOIN #x", "PRIVMSG #c :QUIT :bye"}},
        {"#c", {}, "/msg bob hi\n/msg carol yo", {"PRIVMSG bob :hi", "PRIVMSG carol :yo"}},
        // a channel or buddy from a hand-edited settings file
        {"#c\r\nQUIT", {}, "hi", {"PRIVMSG #cQUIT :hi"}},
        {"#c", {"bob\nQUIT", "carol"}, "/buddymsg hi", {"PRIVMSG bobQUIT,carol :hi"}},
    };
    for (const auto& c : cases) {
        channel = c.channel;
        buddies = c.buddies;
        EXPECT_EQ(Run(c.text), c.sent) << c.text;
    }
}

TEST_F(InputLineRun, ARawLineLongerThanAServerTakesStaysUnsent) {
    Lines shown;
    hooks.AddRichLine = [&](const std::string& markup) { shown.push_back(markup); };
    const std::string raw = "PRIVMSG #c :" + std::string(498, 'x'); // 510 bytes
    EXPECT_TRUE(RunInputLine(irc, hooks, "/quote " + raw));
    EXPECT_EQ(Sent(), Lines{raw});
    shown.clear();
    EXPECT_FALSE(RunInputLine(irc, hooks, "/quote " + raw + "y"));
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(shown, Lines{"Not sent: the line is 511 bytes long, and a server takes at most 510. "
                           "The text stays in the input line."});
}

} // namespace
} // namespace vantalo
