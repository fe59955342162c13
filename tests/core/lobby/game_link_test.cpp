// Game links in every form, the launcher's decision and the game watch's
// process-name comparison.
#include "core/lobby/game_launch.h"
#include "core/lobby/game_link.h"
#include "core/lobby/hosting_lines.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Compares the four link builders side by side. Hosting and go links put gameid before scheme,
// joining links put scheme first, and empty values keep their parameter names.
TEST(GameLink, EveryForm) {
    struct Case {
        const char* use;
        std::string link;
        const char* expected;
    };
    // The fields are host, port, game id and scheme, in that order.
    const DirectLinkFields empty{"", "", "", ""};
    // "<default>" is a marker and not a port. The go link leaves the port out for it, while the
    // shown link puts in the port passed as its last argument. An empty port field adds no port in
    // either.
    const DirectLinkFields onlyDefault{"", "<default>", "", ""};
    const DirectLinkFields hostPort{"1.2.3.4", "17012", "", ""};
    const DirectLinkFields all{"host.example", "<default>", "77", "Pf,Be"};
    const DirectLinkFields schemeOnly{"h", "", "", "Sc"};
    // The go link has its query in every row. The shown link drops it when game id and scheme are
    // both empty, and writes both names as soon as a scheme is there, as in the "scheme only" row.
    const Case cases[] = {
        {"hosting", HostingLink("1234", "Pf,Be"), "wa://?gameid=1234&scheme=Pf,Be"},
        {"hosting, create failed", HostingLink("", "Pf,Be"), "wa://?gameid=&scheme=Pf,Be"},
        {"hosting, nothing", HostingLink("", ""), "wa://?gameid=&scheme="},
        {"joining", JoiningLink("10.0.0.5:17011", "Pf,Be", "123"),
         "wa://10.0.0.5:17011?scheme=Pf,Be&gameid=123"},
        {"joining, empty scheme", JoiningLink("wa.example", "", ""),
         "wa://wa.example?scheme=&gameid="},
        {"go, all empty", DirectGoLink(empty), "wa://?gameid=&scheme="},
        {"go, port <default>", DirectGoLink(onlyDefault), "wa://?gameid=&scheme="},
        {"go, host and port", DirectGoLink(hostPort), "wa://1.2.3.4:17012?gameid=&scheme="},
        {"go, all fields", DirectGoLink(all), "wa://host.example?gameid=77&scheme=Pf,Be"},
        {"shown, all empty", DirectShownLink(empty, "192.168.1.2", "17011"), "wa://192.168.1.2"},
        {"shown, port <default>", DirectShownLink(onlyDefault, "192.168.1.2", "17099"),
         "wa://192.168.1.2:17099"},
        {"shown, host and port", DirectShownLink(hostPort, "192.168.1.2", "17011"),
         "wa://1.2.3.4:17012"},
        {"shown, all fields", DirectShownLink(all, "192.168.1.2", "17011"),
         "wa://host.example:17011?gameid=77&scheme=Pf,Be"},
        {"shown, scheme only", DirectShownLink(schemeOnly, "x", "1"), "wa://h?gameid=&scheme=Sc"},
        {"shown, no win.ini", DirectShownLink(onlyDefault, "", kDefaultHostingPort), "wa://:17011"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.link, c.expected) << c.use;
}

// Each text is tried on its own and then as both id and scheme, because either could otherwise add
// a parameter or an argument of its own.
TEST(GameLink, LobbyFieldsStayOneFieldOfTheQuery) {
    // What a lobby sends is percent-encoded past "-._~," and the alphanumerics:
    // no blank, quote, backslash or query separator reaches the game.
    struct Case {
        const char* field;
        const char* encoded;
    };
    // Encoding works byte by byte, so "\xFC" becomes %FC with no conversion to UTF-8. The percent
    // sign is encoded as well: "50%" turns into "50%25", which means text that is already encoded
    // gets encoded again.
    const Case cases[] = {
        {"Pf,Be", "Pf,Be"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"", ""},
        {"Pf,Be \"quoted word\" /getmap C:\\evil.png&gameid=12&scheme=Evil#x",
         "Pf,Be%20%22quoted%20word%22%20%2Fgetmap%20C%3A%5Cevil.png%26gameid%3D12%26scheme%3DEvil%23x"},
        {"50%?'<>", "50%25%3F%27%3C%3E"},
        {"Gr\xFC\xDF", "Gr%FC%DF"},
        {"\t\r\n\x7F", "%09%0D%0A%7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkField(c.field), c.encoded) << c.field;
        EXPECT_EQ(HostingLink(c.field, c.field),
                  std::string("wa://?gameid=") + c.encoded + "&scheme=" + c.encoded);
        EXPECT_EQ(JoiningLink("h:1", c.field, c.field),
                  std::string("wa://h:1?scheme=") + c.encoded + "&gameid=" + c.encoded);
    }
}

// The address is refused instead of encoded, since encoding would turn the colon before the port
// into %3A. An empty address throws too, while brackets, hyphen and underscore remain allowed for
// IPv6 and host names.
TEST(GameLink, JoinRefusesAnAddressThatWouldRewriteTheLink) {
    for (const char* bad : {"1.2.3.4?scheme=X", "h&gameid=9", "h#frag", "a/b", "", "h\"x"})
        EXPECT_THROW(JoiningLink(bad, "S", "1"), GameLinkError) << bad;
    for (const char* good : {"1.2.3.4", "[::1]:17011", "my-host_1.example:80"})
        EXPECT_TRUE(IsLinkHostText(good)) << good;
}

// The path alone picks the way to start the game: an empty one opens the link as a URL, one ending
// in .exe runs through the wine command, and anything else is run directly with the link as its
// only argument.
TEST(GameLaunch, Decision) {
    using K = LaunchPlan::Kind;
    const std::string link = "wa://?gameid=1&scheme=Pf";
    struct Case {
        const char* path;
        const char* wine;
        LaunchPlan expected;
    };
    // The WormKit rows get an extra "wa.exe" before the link. The match takes the whole file name
    // without regard to case: "WORMKIT.EXE" counts, "notwormkit.exe" is run as a plain .exe, and
    // "wormkit.exe.sh" is no .exe at all. An empty wine command falls back to "wine".
    const Case cases[] = {
        {"", "wine", {K::OpenUrl, link, "", {}}},
        {"/games/WA/WormKit.exe",
         "wine",
         {K::Run, "", "wine", {"/games/WA/WormKit.exe", "wa.exe", link}, true}},
        {"C:\\Games\\WA\\WORMKIT.EXE",
         "wine64",
         {K::Run, "", "wine64", {"C:\\Games\\WA\\WORMKIT.EXE", "wa.exe", link}, true}},
        {"/games/WA/WA.exe", "wine", {K::Run, "", "wine", {"/games/WA/WA.exe", link}, true}},
        {"/games/WA/wa.exe", "", {K::Run, "", "wine", {"/games/WA/wa.exe", link}, true}},
        {"/usr/local/bin/wa-start", "wine", {K::Run, "", "/usr/local/bin/wa-start", {link}}},
        {"/opt/wormkit.exe.sh", "wine", {K::Run, "", "/opt/wormkit.exe.sh", {link}}},
        {"/opt/notwormkit.exe", "wine", {K::Run, "", "wine", {"/opt/notwormkit.exe", link}, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideLaunch(c.path, link, c.wine), c.expected) << c.path;
}

// A missing value, an empty one and one of the wrong type all read as "wine". The first Put uses a
// lower-case name and is still found, so value names are compared without regard to case.
TEST(GameLaunch, WineCommandSetting) {
    SettingsStore store;
    EXPECT_EQ(ReadGameLaunchSettings(store).WineCommand, "wine");
    store.Put(kSettingsKey, "winecommand", kRegSz, "/opt/wine/bin/wine");
    EXPECT_EQ(ReadGameLaunchSettings(store).WineCommand, "/opt/wine/bin/wine");
    store.Put(kSettingsKey, "WineCommand", kRegSz, "");
    EXPECT_EQ(ReadGameLaunchSettings(store).WineCommand, "wine");
    // The length is given because the data contains zero bytes; a plain literal would end at the
    // first of them.
    store.Put(kSettingsKey, "WineCommand", kRegDword, std::string("\1\0\0\0", 4));
    EXPECT_EQ(ReadGameLaunchSettings(store).WineCommand, "wine");
}

// With the last argument false, only the part after the last separator is compared; with true, the
// whole entry must match. Both ways ignore case, so "Wa.Exe" satisfies either.
TEST(GameWatch, ProcessNameByFileNamePart) {
    struct Case {
        std::vector<std::string> list;
        bool byName, whole;
    };
    // The row of near misses matters most: a longer ending, a longer beginning, a trailing slash
    // that leaves an empty file name, and a name without its extension must all fail.
    const Case cases[] = {
        {{"/usr/bin/bash", "C:\\Games\\WA\\WA.EXE"}, true, false},
        {{"/home/p/.wine/drive_c/WA/wa.exe"}, true, false},
        {{"Wa.Exe"}, true, true},
        {{"C:/x\\y/wa.exe"}, true, false},
        {{"/bin/wa.exe.bak", "/bin/xwa.exe", "wa.exe/", "wa"}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsProcessRunning(c.list, kGameProcessName, false), c.byName);
        EXPECT_EQ(IsProcessRunning(c.list, kGameProcessName, true), c.whole);
    }
    // Slash and backslash both separate, even mixed in one path, since Windows paths can turn up
    // in the process list next to Unix ones.
    EXPECT_EQ(FileNamePart("a\\b/c"), "c");
    EXPECT_EQ(FileNamePart("plain"), "plain");
}

TEST(HostingLines, AnnouncementAndJoiningTexts) {
    const std::string name = "\xDFmy_game";
    // The CTCP text ends with \x01 but does not start with one, so whoever sends it has to add the
    // opening byte.
    EXPECT_EQ(HostAnnounceCtcp(name), "ACTION is hosting a game: \xDFmy_game\x01");
    EXPECT_EQ(HostAnnounceLine("[ts] ", clRed, "Bob", name),
              "[ts] <pcol=clRed><i>* <b>Bob is hosting a game: \xDFmy_game</i></b></pcol>");
    EXPECT_EQ(JoiningLine(clLime, "Ann", "10.0.0.5:17011"),
              "Joining <pcol=clLime>Ann (10.0.0.5:17011)</pcol>.");
    // The address and port are joined with a colon, the same form the joining link takes as its
    // address.
    EXPECT_EQ(HostAddressFromNetSettings("10.1.2.3", kDefaultHostingPort), "10.1.2.3:17011");
}

} // namespace
} // namespace vantalo
