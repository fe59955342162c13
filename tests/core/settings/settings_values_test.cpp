// Loading all settings by groups, the four writers and their orders, and
// that a value which fails to load is reported without losing anything.
#include "core/settings/settings_values.h"
#include "core/settings/win_ini.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantalo {
namespace {

namespace fs = std::filesystem;

// The values of the key in file order, "name=stored form".
std::vector<std::string> Written(const SettingsStore& s) {
    // Goes through the store's text, not its lookup by name, because the writer tests compare the
    // order of the values as well as their content.
    std::vector<std::string> out;
    // Values of every key in the text end up in one list, yet the DWORD lookup below asks
    // kSettingsKey only. The result is therefore meaningful just for stores that hold no other
    // key.
    for (const RegKey& k : ParseRegFile(s.Text()))
        for (const RegEntry& e : k.values) {
            // A DWORD gets the prefix "dword:" and its signed decimal number, so a stored -1 reads
            // "dword:-1". Other kinds show their bytes as they are, which lets a test tell the
            // text "48" from the number 48.
            std::string form =
                e.type == kRegDword
                    ? "dword:" +
                          std::to_string(DataToInteger(GetRegistryData(s, kSettingsKey, e.name)))
                    : e.bytes;
            out.push_back(e.name + "=" + form);
        }
    return out;
}

// Gives each test an empty store and a temporary folder of its own. gtest builds a new fixture
// object per test, so values put by one test can't reach the next.
class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempFolder("vantalo-values-");
        // Only the path is set here. Until a test calls WriteIni there is no such file, and
        // LoadSettings then finds no player name to fall back on.
        winIni = (dir / "win.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Stores the value as text, the form the writers use for booleans ("-1" and "0"). PutInt
    // stores a DWORD instead; the tests mix the two to show that the loader accepts either kind
    // where it matters.
    void Put(const char* name, const std::string& text) {
        SetRegistryData(store, kSettingsKey, text, RegDataKind::Text, name);
    }
    void PutInt(const char* name, std::int32_t v) {
        SetRegistryData(store, kSettingsKey, v, RegDataKind::Integer, name);
    }
    // Binary mode keeps the \n and \r\n of the text as given on every platform. The temporary
    // stream closes at the end of the statement, so the file is complete before the next line
    // reads it. A second call replaces the contents.
    void WriteIni(const std::string& text) { std::ofstream(winIni, std::ios::binary) << text; }

    fs::path dir;
    std::string winIni;
    SettingsStore store;
};

TEST_F(Settings, FirstStartGivesEveryDefaultAndThePlayerName) {
    // The first PlayerName stands in the wrong section and must be passed over. The right one
    // differs in case, is indented, has blanks around the equals sign and is quoted, and still has
    // to come out as plain Worm.
    WriteIni("[Other]\nPlayerName=No\n[netsettings]\r\n  playername = \"Worm\"\r\n");
    SettingsLoadResult r = LoadSettings(store, winIni);
    EXPECT_TRUE(r.errors.empty());
    // Tells whether the store held a name, not whether there is one now: Username below is filled
    // from win.ini all the same.
    EXPECT_FALSE(r.usernameStored);
    const SettingsValues d;
    EXPECT_EQ(r.values.Username, "Worm");
    EXPECT_EQ(r.values.Flag, 0);
    // Having no value is distinct from an empty list or a position of 0, so a caller can tell that
    // nothing was ever stored.
    EXPECT_FALSE(r.values.ServerList.has_value());
    EXPECT_FALSE(r.values.Pos2.has_value());
    // The same default appears as decimal 14074262 in the list that WriteSettings produces further
    // down; a change to it has to be made in both places.
    EXPECT_EQ(r.values.colText1, 0x00D6C196u);
    EXPECT_EQ(r.values.TimeStampFormat, "hh:nn:ss");
    EXPECT_TRUE(r.values.GetIP);
    EXPECT_EQ(r.values.FntSize, "8");
    EXPECT_FALSE(store.KeyExists(kSettingsKey)); // loading never creates the key

    // Without a win.ini the name stays empty.
    SettingsStore empty;
    EXPECT_EQ(LoadSettings(empty, (dir / "none.ini").string()).values.Username, "");
}

// A key written only by the log-on dialog: its group loads, the others keep
// their defaults since their test values are absent.
TEST_F(Settings, GroupsLoadOnlyWhenTheirTestValueExists) {
    Put("Username", "");
    Put("Channel", "#AnythingGoes");
    Put("Flag", "12");
    Put("Rank", "3");
    Put("AutoLogin", "-1");
    Put("ShowJoins", "0");      // its group's test value colBackground is absent
    Put("JoinAwayText", "brb"); // HostAwayText absent
    PutInt("Pos4", 900);        // Pos1 absent
    WriteIni("[NetSettings]\nPlayerName=FromIni\n");

    SettingsLoadResult r = LoadSettings(store, winIni);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.usernameStored);
    // An empty stored name counts as present and is then filled from win.ini.
    EXPECT_EQ(r.values.Username, "FromIni");
    EXPECT_EQ(r.values.Channel, "#AnythingGoes");
    EXPECT_EQ(r.values.Flag, 12);
    EXPECT_EQ(r.values.Rank, 3);
    EXPECT_TRUE(r.values.AutoLogin);
    // The store says "0" but the default is true, so this passes only if the value was not read at
    // all. Pos4 below works the same way: 900 is stored and the default 702 stays.
    EXPECT_TRUE(r.values.ShowJoins);
    EXPECT_EQ(r.values.JoinAwayText, "");
    EXPECT_EQ(r.values.Pos4, 702);
}

TEST_F(Settings, EveryGroupLoadsAcrossKindsAndSpellings) {
    // The presence of this value makes the loader read its group, which includes the other colours
    // and the Show values.
    PutInt("colBackground", 255);
    Put("colText1", "65280");     // a colour stored as text still loads
    Put("EnableTimestamps", "0"); // loaded as EnableTimeStamps
    Put("ShowJoins", "False");
    PutInt("ShowParts", 0); // a boolean stored as an integer
    Put("ShowQuits", "TRUE");
    Put("TimeStampFormat", "hh:nn");
    Put("MsgSound", "/snd/msg.wav");
    Put("HostAwayText", "hosting");
    Put("GetIP", "0");
    Put("JoinGameAway", "-1");
    Put("HostGameAnn", "0");
    Put("AwayAnnounce", "-1");
    Put("HostGameAway", "-1");
    Put("ResumeAnnounce", "-1");
    Put("SendAwayPriv", "-1");
    Put("SendAwayHiLite", "-1");
    PutInt("Pos1", 500);
    PutInt("Pos2", 10);
    PutInt("Pos3", -20);
    PutInt("Pos4", 800);
    // Quotes keep a comma or a blank inside one name: this text holds three buddies, "a,b", "c d"
    // and "e", not five.
    Put("Buddies", "\"a,b\",\"c d\",e");
    Put("FntSize", "12");
    Put("ServerList", "zeta,alpha");
    Put("Server", "alpha");
    Put("WindowState", "Minimized");
    Put("Blink", "-1");
    Put("Waexe", "/games/wa.exe");
    Put("DisableScroll", "-1");
    Put("AutoReconnect", "0");
    Put("TextEncoding", "Windows-1251");
    PutInt("ChatLogLines", 2000);
    PutInt("ReadAloud", 2);
    Put("Notifications", "0");
    Put("StripCodes", "-1");

    SettingsLoadResult r = LoadSettings(store, winIni);
    // The message may index errors[0] because gtest evaluates it only when the check fails, and
    // then there is at least one entry.
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].ErrorText();
    const SettingsValues& v = r.values;
    EXPECT_EQ(v.colBackground, 255u);
    EXPECT_EQ(v.colText1, 65280u);
    // A missing colour is 0 without an error, whereas a missing EnableTimestamps in a present
    // group is reported, as the test of bad values shows. That is why this test stores
    // EnableTimestamps.
    EXPECT_EQ(v.colQuits, 0u); // missing from a present group: 0
    EXPECT_FALSE(v.EnableTimestamps);
    EXPECT_FALSE(v.ShowJoins);
    EXPECT_FALSE(v.ShowParts);
    EXPECT_TRUE(v.ShowQuits);
    EXPECT_EQ(v.TimeStampFormat, "hh:nn");
    EXPECT_EQ(v.MsgSound, "/snd/msg.wav");
    EXPECT_EQ(v.BuddySound, "");
    EXPECT_EQ(v.HostAwayText, "hosting");
    EXPECT_FALSE(v.GetIP);
    EXPECT_FALSE(v.HostGameAnn);
    EXPECT_TRUE(v.JoinGameAway && v.AwayAnnounce && v.HostGameAway && v.ResumeAnnounce &&
                v.SendAwayPriv && v.SendAwayHiLite);
    EXPECT_EQ(v.Pos1, 500);
    EXPECT_EQ(v.Pos2, 10);
    EXPECT_EQ(v.Pos3, -20);
    EXPECT_EQ(v.Pos4, 800);
    EXPECT_EQ(v.Buddies, (StringList{"a,b", "c d", "e"}));
    EXPECT_EQ(v.FntSize, "12");
    EXPECT_EQ(v.ServerList, (StringList{"zeta", "alpha"}));
    EXPECT_EQ(v.Server, "alpha");
    EXPECT_EQ(v.WindowState, WindowStateValue::Minimized);
    EXPECT_TRUE(v.Blink);
    EXPECT_EQ(v.Waexe, "/games/wa.exe");
    EXPECT_TRUE(v.DisableScroll);
    EXPECT_FALSE(v.AutoReconnect);
    // Stored as "Windows-1251" and loaded in lower case, so code that compares encoding names can
    // rely on one spelling.
    EXPECT_EQ(v.TextEncoding, "windows-1251");
    EXPECT_EQ(v.ChatLogLines, 2000);
    EXPECT_EQ(v.ReadAloud, 2);
    EXPECT_FALSE(v.Notifications);
    EXPECT_TRUE(v.StripCodes);
    PutInt("ReadAloud", 7); // no such choice: as if none was made
    // -1 stands for no choice made. It is also what WriteSettings stores as long as nobody has
    // chosen.
    EXPECT_EQ(LoadSettings(store, winIni).values.ReadAloud, -1);

    Put("WindowState", "maximized"); // only the exact words count
    EXPECT_EQ(LoadSettings(store, winIni).values.WindowState, WindowStateValue::Normal);
}

// Each of the three big writers gets a store of its own, since a value that already exists keeps
// its place when it is rewritten and would hide the order of the writer under test.
TEST_F(Settings, WritersKeepTheirOrders) {
    SettingsValues v;
    v.Username = "Me";
    v.Channel = "#Team17";
    v.ServerList = StringList{"a", "b"};
    v.Server = "b";
    v.Flag = 48;
    v.Rank = 5;
    v.AutoLogin = true;
    WriteLogon(store, v);
    // Flag and Rank carry no "dword:" prefix: this writer stores numbers as text, while WriteClose
    // stores the positions as DWORDs.
    EXPECT_EQ(Written(store),
              (std::vector<std::string>{"Username=Me", "Channel=#Team17", "ServerList=a,b",
                                        "Server=b", "Flag=48", "Rank=5", "AutoLogin=-1"}));

    SettingsStore s;
    v.Buddies = {"x"};
    WriteSettings(s, v);
    // The log-on values set above are still in v, but none of them shows up here: WriteSettings
    // leaves Username, ServerList and the rest to WriteLogon, and the window positions to
    // WriteClose.
    EXPECT_EQ(Written(s), (std::vector<std::string>{"colBackground=dword:0",
                                                    "colText1=dword:14074262",
                                                    "colText2=dword:7703700",
                                                    "colPrivate=dword:7335633",
                                                    "colActions=dword:10794749",
                                                    "colJoins=dword:13559276",
                                                    "colParts=dword:14475461",
                                                    "colQuits=dword:11523313",
                                                    "EnableTimestamps=-1",
                                                    "TimeStampFormat=hh:nn:ss",
                                                    "ShowJoins=-1",
                                                    "ShowParts=-1",
                                                    "ShowQuits=-1",
                                                    "BuddySound=",
                                                    "HiLiteSound=",
                                                    "MsgSound=",
                                                    "HostAwayText=",
                                                    "JoinAwayText=",
                                                    "HostGameAnn=-1",
                                                    "HostGameAway=0",
                                                    "GetIP=-1",
                                                    "JoinGameAway=0",
                                                    "AwayAnnounce=0",
                                                    "ResumeAnnounce=0",
                                                    "SendAwayPriv=0",
                                                    "SendAwayHiLite=0",
                                                    "FntSize=8",
                                                    "Buddies=x",
                                                    "Blink=0",
                                                    "Waexe=",
                                                    "DisableScroll=0",
                                                    "AutoReconnect=-1",
                                                    "TextEncoding=windows-1252",
                                                    "ChatLogLines=dword:50000",
                                                    "ReadAloud=dword:-1",
                                                    "Notifications=-1",
                                                    "StripCodes=0"}));

    SettingsStore c;
    v.Pos2 = 30;
    v.Pos3 = 40;
    WriteClose(c, v);
    // These follow the window values on the first close. The second close below finds them present
    // and neither repeats nor moves them.
    const std::vector<std::string> lobby{"HttpTimeout=dword:30",
                                         "ProductWebSite=http://www.vantalo.net",
                                         "ServerListURL=http://www.vantalo.net/serverlist.txt",
                                         "IPLookupURL=http://www.vantalo.net/ip.php",
                                         "PageFetchHost=",
                                         "IRCPassword=KORVIMANDUTE "};
    std::vector<std::string> closed{"Pos1=dword:469", "Pos2=dword:30", "Pos3=dword:40",
                                    "Pos4=dword:702", "Buddies=x",     "WindowState=Normal"};
    closed.insert(closed.end(), lobby.begin(), lobby.end());
    EXPECT_EQ(Written(c), closed);
    // Maximized: only the state; the stored geometry and buddies stay.
    v.WindowState = WindowStateValue::Maximized;
    v.Pos1 = 1;
    v.Buddies = {};
    WriteClose(c, v);
    // Index 5 is WindowState, after the four positions and Buddies. The expected list still has
    // Pos1 at 469 and Buddies as x, although v now holds 1 and an empty list.
    closed[5] = "WindowState=Maximized";
    EXPECT_EQ(Written(c), closed);

    WriteAutoLogin(store, false);
    // WriteLogon left AutoLogin as the last value of this store, so its new state has to show at
    // the end.
    EXPECT_EQ(Written(store).back(), "AutoLogin=0");
}

TEST_F(Settings, BuddyListsRoundTrip) {
    struct Case {
        StringList buddies;
        std::string stored;
    };
    // The last two cases look alike but must stay apart: a list with one empty name is stored as a
    // pair of quotes, an empty list as no text at all. Names with a comma or a blank are quoted,
    // plain ones are not.
    for (const Case& c : std::vector<Case>{
             {{"a,b", "c d"}, "\"a,b\",\"c d\""}, {{"a", "b"}, "a,b"}, {{""}, "\"\""}, {{}, ""}}) {
        SettingsStore s;
        SettingsValues v;
        v.Buddies = c.buddies;
        WriteSettings(s, v);
        EXPECT_EQ(DataToText(GetRegistryData(s, kSettingsKey, "Buddies")), c.stored);
        EXPECT_EQ(LoadSettings(s, winIni).values.Buddies, c.buddies) << c.stored;
    }
}

// One bad value no longer stops the load: it is reported, the rest loads,
// and the next save of its writer stores the current choice over it.
TEST_F(Settings, ABadValueIsReportedAndHealedByTheNextSaves) {
    Put("Username", "Me");
    Put("Flag", "x");
    Put("Rank", "4");
    Put("AutoLogin", "-1");
    PutInt("colBackground", 1);
    Put("ShowJoins", "maybe");
    Put("ShowParts", "-1");
    Put("ShowQuits", "-1");
    Put("Buddies", "friend");
    PutInt("Pos1", 600);
    Put("Pos2", "top");
    Put("Blink", "-1");
    Put("DisableScroll", ""); // empty is not a boolean either
    Put("Notifications", "yes");
    Put("StripCodes", "yes");

    SettingsLoadResult r = LoadSettings(store, winIni);
    // Errors come in load order: Flag, the absent EnableTimestamps, ShowJoins, Pos2,
    // DisableScroll, Notifications, StripCodes. The check has to be an ASSERT, because the lines
    // below index up to 6.
    ASSERT_EQ(r.errors.size(), 7u);
    EXPECT_EQ(r.errors[0].ErrorText(), "'x' is not a valid integer value (setting Flag)");
    EXPECT_EQ(r.errors[0].typeName, "EConvertError");
    // message is the bare text; ErrorText adds the name of the setting in brackets. An absent
    // boolean is converted as an empty text, hence the empty quotes.
    EXPECT_EQ(r.errors[1].message, "'' is not a valid boolean value"); // EnableTimeStamps absent
    EXPECT_EQ(r.errors[2].message, "'maybe' is not a valid boolean value");
    EXPECT_EQ(r.errors[3].message, "'top' is not a valid integer value");
    EXPECT_EQ(r.errors[4].valueName, "DisableScroll");
    EXPECT_EQ(r.errors[5].ErrorText(), "'yes' is not a valid boolean value (setting Notifications)");
    EXPECT_EQ(r.errors[6].ErrorText(), "'yes' is not a valid boolean value (setting StripCodes)");
    // Everything else loaded, the failed values kept their defaults.
    EXPECT_EQ(r.values.Flag, 0);
    // Rank is stored beside the bad Flag and still loads, so a failure skips one value and not the
    // rest of its group.
    EXPECT_EQ(r.values.Rank, 4);
    EXPECT_TRUE(r.values.AutoLogin);
    EXPECT_EQ(r.values.colBackground, 1u);
    EXPECT_TRUE(r.values.ShowJoins);
    EXPECT_EQ(r.values.Buddies, StringList{"friend"});
    EXPECT_EQ(r.values.Pos1, 600);
    EXPECT_FALSE(r.values.Pos2.has_value());
    EXPECT_TRUE(r.values.Blink);
    EXPECT_TRUE(r.values.Notifications) << "on by default";

    // Each writer stores what the windows now hold over the bad values.
    SettingsValues v = r.values;
    v.ServerList = StringList{};
    // Pos2 failed to load and has no value, so it gets one here, as the close takes it from v.
    v.Pos2 = 0;
    v.Pos3 = 0;
    // Differs from the default true on purpose: the "0" found below proves that the writer stored
    // the current choice and not the default.
    v.ShowJoins = false;
    WriteLogon(store, v);
    WriteSettings(store, v);
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "Flag")), "0");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "ShowJoins")), "0");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "EnableTimestamps")), "-1");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "DisableScroll")), "0");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "Notifications")), "-1");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "StripCodes")), "0");
    // Six of the seven errors are gone after the two writers. The text "top" remains because
    // neither of them writes Pos2.
    EXPECT_EQ(LoadSettings(store, winIni).errors.size(), 1u); // Pos2 waits for the close
    // Heals Pos2 only because WindowState is Normal. A maximized close leaves the stored geometry
    // alone, and "top" would be reported again.
    WriteClose(store, v);
    EXPECT_TRUE(LoadSettings(store, winIni).errors.empty());
}

TEST_F(Settings, AnUnknownTextEncodingIsReportedAndKeepsTheDefault) {
    // The only value in the store: the encoding is read without any other value having to be
    // present.
    Put("TextEncoding", "koi8-r");
    SettingsLoadResult r = LoadSettings(store, winIni);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].ErrorText(), "'koi8-r' is not a valid text encoding (setting TextEncoding)");
    EXPECT_EQ(r.values.TextEncoding, "windows-1252");
    // The loaded values hold the default encoding, so this save replaces "koi8-r" with
    // "windows-1252" and the next load has nothing to report.
    WriteSettings(store, r.values);
    EXPECT_TRUE(LoadSettings(store, winIni).errors.empty());
}

// The lobby values have no dialog: the close writer adds the missing ones,
// they load back, and what the user edits in the file is never overwritten.
TEST_F(Settings, LobbyValuesRoundTripAndSurviveHandEdits) {
    SettingsValues v;
    // The key is still missing from the store, so the close writes the value held in v, not the
    // built-in default.
    v.Lobby.PageFetchHost = "pages.example:8080";
    WriteClose(store, v);
    EXPECT_EQ(LoadSettings(store, winIni).values.Lobby.PageFetchHost, "pages.example:8080");

    Put("HttpTimeout", "soon");
    Put("ServerListURL", "http://127.0.0.1:9/list.txt");
    SettingsLoadResult r = LoadSettings(store, winIni);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].ErrorText(), "'soon' is not a valid integer value (setting HttpTimeout)");
    EXPECT_EQ(r.values.Lobby.HttpTimeout, 30);
    EXPECT_EQ(r.values.Lobby.ServerListURL, "http://127.0.0.1:9/list.txt");
    // The blank at the end belongs to the value and must survive both the store and the load.
    EXPECT_EQ(r.values.Lobby.IRCPassword, "KORVIMANDUTE ");

    // A close with default values (the windows do not carry these) keeps both.
    WriteClose(store, SettingsValues{});
    // Presence decides, not validity: even a text that can't be read as a number is kept. Unlike
    // the settings with a dialog, a bad lobby value is therefore reported at each load until the
    // file is edited.
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "HttpTimeout")), "soon");
    EXPECT_EQ(DataToText(GetRegistryData(store, kSettingsKey, "ServerListURL")),
              "http://127.0.0.1:9/list.txt");
    PutInt("HttpTimeout", 5);
    EXPECT_EQ(LoadSettings(store, winIni).values.Lobby.HttpTimeout, 5);
}

TEST_F(Settings, WinIniFollowsProfileRules) {
    WriteIni("; comment\n[NetSettings]\nLocalAddress=1.2.3.4\nHostingPort = 17012 \nLong=" +
             std::string(3000, 'z') + "\n[netsettings]\nLocalAddress=second\n");
    // Section and key match in any case, and the first match wins: the later [netsettings] section
    // with "second" is not consulted.
    EXPECT_EQ(ReadProfileString(winIni, "NETSETTINGS", "localaddress", "d"), "1.2.3.4");
    EXPECT_EQ(ReadProfileString(winIni, "NetSettings", "HostingPort", "17011"), "17012");
    // The value is cut from 3000 characters to 2047 without an error.
    EXPECT_EQ(ReadProfileString(winIni, "NetSettings", "Long", "").size(), 2047u);
    EXPECT_EQ(ReadProfileString(winIni, "NetSettings", "Missing", "17011"), "17011");
    // The key exists, but under another section, so the default comes back. A file that does not
    // exist gives the default too, as the next line shows.
    EXPECT_EQ(ReadProfileString(winIni, "Other", "LocalAddress", "d"), "d");
    EXPECT_EQ(ReadProfileString((dir / "none").string(), "NetSettings", "X", "d"), "d");
}

} // namespace
} // namespace vantalo
