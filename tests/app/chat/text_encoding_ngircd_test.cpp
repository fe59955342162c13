// Text in any script over a real ngircd: the bytes another user sends
// against what the chat shows under each TextEncoding setting, and what the
// user's typed text becomes on the wire.
#include "app/chat/rich_edit_url.h"
#include "app/platform/wire.h"
#include "core/chat/event_lines.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/qt_print.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::IrcPeer;
using test::WaitUntil;

// Drives two IRC clients through a real server to check text conversion in both directions. One
// test relays raw bytes and compares how fromWire and the chat log read them; the other converts
// typed text with toWire and relays the result. The two clients and the server are shared by the
// tests, while the wire encoding is set per case and put back after each test.
const std::string kChannel = "#scripts";

class TextEncodingNgircd : public ::testing::Test {
protected:
    // Started once for the suite, because both tests can share one server and one joined channel.
    // The server must be up before the peers connect, and both peers must have joined before
    // either can relay a line to the other.
    static void SetUpTestSuite() {
        server = new test::NgircdServer;
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        ann = new IrcPeer(*server, "Ann");
        bob = new IrcPeer(*server, "Bob");
        ASSERT_TRUE(ann->ConnectAndWait());
        ASSERT_TRUE(bob->ConnectAndWait());
        ASSERT_TRUE(ann->JoinAndWait(kChannel));
        ASSERT_TRUE(bob->JoinAndWait(kChannel));
    }
    // The peers go first, while the server they are connected to still exists.
    static void TearDownTestSuite() {
        delete bob;
        delete ann;
        delete server;
    }
    // SetWireEncoding outlives a single test, so the default is restored here or the last case's
    // setting would leak into the next one.
    void TearDown() override { SetWireEncoding(kDefaultTextEncoding); }

    // The content of the next channel message Bob receives from Ann.
    static std::string Relay(const std::string& bytes, IrcPeer& from, IrcPeer& to) {
        std::string got;
        bool arrived = false;
        // The callback holds references to got and arrived, so it must be removed before they go
        // out of scope. The wait uses EXPECT, not ASSERT, so a timeout still reaches that reset
        // and returns an empty string.
        to.irc.OnChannelMessage = [&](sv, sv content, sv, sv, sv) {
            got = std::string(content);
            arrived = true;
        };
        from.irc.PrivateMessage(kChannel, bytes);
        EXPECT_TRUE(WaitUntil([&] { return arrived; }));
        to.irc.OnChannelMessage = nullptr;
        return got;
    }

    static inline test::NgircdServer* server = nullptr;
    static inline IrcPeer* ann = nullptr;
    static inline IrcPeer* bob = nullptr;
};

struct Received {
    const char* what;
    std::string bytes;
    TextEncoding setting;
    const char* shown; // UTF-8
};

TEST_F(TextEncodingNgircd, ReceivedBytesShowAsTheirText) {
    // Valid UTF-8 wins over the code page. Under a code page setting one bad sequence turns the
    // whole line over to that page: D0 9F 20 CF F0 under 1251 shows "Рџ Пр". Under Utf8 the good
    // sequences stay and the stray E9 alone becomes é. The German literal is split because the "e"
    // after \xDF would be read as another hex digit.
    const Received cases[] = {
        {"UTF-8 Polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
         TextEncoding::Windows1252, "Zażółć gęślą jaźń"},
        {"UTF-8 Cyrillic under 1250", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80",
         TextEncoding::Windows1250, "Привет, мир"},
        {"UTF-8 emoji", "gg \xF0\x9F\x98\x80\xF0\x9F\x91\x8D", TextEncoding::Windows1251, "gg 😀👍"},
        {"CP1250 Polish", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9", TextEncoding::Windows1250,
         "Zażółć gęślą"},
        {"CP1251 Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", TextEncoding::Windows1251,
         "Привет, мир"},
        {"CP1252 German", "Gr\xFC\xDF" "e \x80", TextEncoding::Windows1252, "Grüße €"},
        {"CP1251 under 1252 (wrong setting, every byte kept)", "\xCF\xF0\xE8", TextEncoding::Windows1252,
         "Ïðè"},
        {"invalid UTF-8 (cut short)", "\xD0\x9F\xD1\x80\xD0", TextEncoding::Windows1251, "РџСЂР"},
        {"mixed UTF-8 and CP1251", "\xD0\x9F \xCF\xF0", TextEncoding::Windows1251, "Рџ Пр"},
        {"utf-8 setting, a stray byte", "\xD0\x9F \xE9", TextEncoding::Utf8, "П é"},
    };
    for (const Received& c : cases) {
        SetWireEncoding(c.setting);
        const std::string content = Relay(c.bytes, *ann, *bob);
        EXPECT_EQ(content, c.bytes) << c.what << ": the engine keeps the bytes";
        EXPECT_EQ(fromWire(content), QString::fromUtf8(c.shown)) << c.what;
        // The chat log shows the line with the same reading.
        TRichEditURL log;
        log.AddRichLine(ChannelMessageLine("", clRed, "Ann", content));
        EXPECT_EQ(log.LineText(0), QStringLiteral("[Ann] ") + QString::fromUtf8(c.shown)) << c.what;
    }
}

struct Typed {
    const char* typed; // UTF-8
    TextEncoding setting;
    std::string sent;
};

TEST_F(TextEncodingNgircd, TypedTextGoesInTheCodePageOrAsUtf8) {
    // Text goes out in the code page if every character fits, otherwise all of it goes as UTF-8.
    // "Łódź" is A3 F3 64 9F in 1250, but 1252 has no Ł or ź, so even its ó is sent as C3 B3.
    const Typed cases[] = {
        {"Привет", TextEncoding::Windows1251, "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"Привет 😀", TextEncoding::Windows1251,
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80"},
        {"Łódź", TextEncoding::Windows1250, "\xA3\xF3\x64\x9F"},
        {"Łódź", TextEncoding::Windows1252, "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        {"café €", TextEncoding::Windows1252, "caf\xE9 \x80"},
        {"café", TextEncoding::Utf8, "caf\xC3\xA9"},
    };
    for (const Typed& c : cases) {
        SetWireEncoding(c.setting);
        const std::string bytes = toWire(QString::fromUtf8(c.typed));
        EXPECT_EQ(Relay(bytes, *bob, *ann), c.sent) << c.typed;
        // Whoever reads it under the same setting reads what was typed.
        EXPECT_EQ(fromWire(c.sent), QString::fromUtf8(c.typed)) << c.typed;
    }
}

} // namespace
} // namespace vantalo
