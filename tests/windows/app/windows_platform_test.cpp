// The Windows forms of the platform: settings in the registry, win.ini in the
// Windows directory, the game started directly and found by a ToolHelp
// snapshot, the wa:// handler from the registry, the locale and sounds.
// Run under Wine: the registry and the processes are Wine's real ones.
#include "app/platform/game_launcher.h"
#include "app/platform/process_list.h"
#include "app/platform/scheme_handler.h"
#include "app/platform/settings_locations.h"
#include "app/platform/sound_player.h"
#include "app/platform/system_locale.h"
#include "core/lobby/game_launch.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_values.h"
#include "support/qt_print.h"
#include "support/wait_until.h"
#include "support/wave_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace vantalo {
namespace {

using test::WaitUntil;

// A key of HKEY_CURRENT_USER, removed before and after each test.
class RegistryKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        qunsetenv("VANTALO_CONFIG_DIR");
        Remove();
    }
    void TearDown() override { Remove(); }
    void Remove() {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantalo");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\wa");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Team17SoftwareLTD");
    }
    static void SetText(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, text.c_str(),
                                  DWORD((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static void SetDword(const wchar_t* key, const wchar_t* name, DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    static std::wstring Text(const wchar_t* key, const wchar_t* name, DWORD* type = nullptr) {
        wchar_t buf[1024] = {};
        DWORD size = sizeof buf, t = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, &t, buf, &size) != ERROR_SUCCESS)
            return L"<missing>";
        if (type)
            *type = t;
        return buf;
    }
    static DWORD Dword(const wchar_t* key, const wchar_t* name) {
        DWORD v = 0, size = sizeof v;
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &v, &size),
                  ERROR_SUCCESS);
        return v;
    }
};

// A player's settings as the registry already holds them are used as they
// are, and what the program writes goes back in the same forms.
TEST_F(RegistryKeys, SettingsLiveInTheRegistryKeyInItsForms) {
    const wchar_t* key = L"Software\\Vantalo";
    SetText(key, L"Username", L"Irma");
    SetText(key, L"Channel", L"#AnythingGoes");
    SetText(key, L"Flag", L"11");
    SetText(key, L"Rank", L"7");
    SetText(key, L"AutoLogin", L"-1");
    SetText(key, L"Buddies", L"Tom,\"Anna Lee\"");
    SetDword(key, L"colBackground", 0x00FFFFFF);
    SetText(key, L"EnableTimestamps", L"0");
    for (const wchar_t* shown : {L"ShowJoins", L"ShowParts", L"ShowQuits"})
        SetText(key, shown, L"-1");
    SetText(key, L"Waexe", L"C:\\Games\\\x0418\x0433\x0440\x0430\\WA.exe");

    SettingsStore store = ProgramSettingsStore();
    EXPECT_EQ(store.filePath(), "");
    ASSERT_TRUE(store.Open().empty());
    SettingsLoadResult loaded = LoadSettings(store, WinIniPath());
    for (const SettingsLoadError& e : loaded.errors)
        ADD_FAILURE() << e.ErrorText();
    SettingsValues& v = loaded.values;
    EXPECT_EQ(v.Username, "Irma");
    EXPECT_EQ(v.Flag, 11);
    EXPECT_EQ(v.Rank, 7);
    EXPECT_TRUE(v.AutoLogin);
    EXPECT_EQ(v.Buddies, (StringList{"Tom", "Anna Lee"}));
    EXPECT_EQ(v.colBackground, 0x00FFFFFFu);
    EXPECT_FALSE(v.EnableTimestamps);
    EXPECT_EQ(v.Waexe, "C:\\Games\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\\WA.exe"); // UTF-8

    v.Username = "Tom";
    v.AutoLogin = false;
    v.colText1 = clRed;
    v.Buddies.push_back("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0");
    WriteLogon(store, v);
    WriteSettings(store, v);

    DWORD type = 0;
    EXPECT_EQ(Text(key, L"Username", &type), L"Tom");
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(Text(key, L"AutoLogin"), L"0");
    EXPECT_EQ(Text(key, L"EnableTimestamps"), L"0");
    EXPECT_EQ(Dword(key, L"colText1"), 0x000000FFu);
    EXPECT_EQ(Text(key, L"Buddies"), L"Tom,\"Anna Lee\",\x0418\x0433\x0440\x0430");
    EXPECT_EQ(Text(key, L"Waexe"), L"C:\\Games\\\x0418\x0433\x0440\x0430\\WA.exe");

    // A second store (the next start) reads what the first wrote.
    SettingsStore again = ProgramSettingsStore();
    again.Open();
    EXPECT_EQ(LoadSettings(again, WinIniPath()).values.Buddies, v.Buddies);
}

TEST_F(RegistryKeys, APortableCopyKeepsItsSettingsInTheNamedFolder) {
    QTemporaryDir dir;
    qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
    SettingsStore store = ProgramSettingsStore();
    store.Open();
    store.Put(kSettingsKey, "Username", kRegSz, "Tom");
    qunsetenv("VANTALO_CONFIG_DIR");
    EXPECT_TRUE(QFile::exists(dir.filePath("Vantalo.reg")));
    EXPECT_EQ(Text(L"Software\\Vantalo", L"Username"), L"<missing>");
}

TEST(WinIni, NetSettingsComeFromTheWindowsDirectory) {
    qunsetenv("VANTALO_WININI");
    wchar_t dir[MAX_PATH] = {};
    GetWindowsDirectoryW(dir, MAX_PATH);
    const std::wstring ini = std::wstring(dir) + L"\\win.ini";
    ASSERT_TRUE(WritePrivateProfileStringW(L"NetSettings", L"PlayerName", L"Irma", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"NetSettings", L"HostingPort", L"17012", ini.c_str()));
    EXPECT_EQ(ReadNetSetting("PlayerName", ""), "Irma");
    EXPECT_EQ(ReadNetSetting("HostingPort", "0"), "17012");
    EXPECT_EQ(ReadNetSetting("LocalAddress", "none"), "none");
    WritePrivateProfileStringW(L"NetSettings", nullptr, nullptr, ini.c_str());

    QTemporaryDir other;
    QFile f(other.filePath("win.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NetSettings]\r\nPlayerName=Tom\r\n");
    f.close();
    qputenv("VANTALO_WININI", QDir::toNativeSeparators(f.fileName()).toLocal8Bit());
    EXPECT_EQ(ReadNetSetting("PlayerName", ""), "Tom");
    qunsetenv("VANTALO_WININI");
}

// The stand-in game, copied as WA.exe into a folder of the test's own.
class GameProgram : public RegistryKeys {
  protected:
    void SetUp() override {
        RegistryKeys::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A folder name with a blank, as "Program Files" has.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Worms Armageddon")));
        game = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Worms Armageddon/WA.exe")));
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/wa_standin.exe"), game));
        log = dir.filePath(QStringLiteral("args.txt"));
        qputenv("VANTALO_STANDIN_LOG", QDir::toNativeSeparators(log).toLocal8Bit());
    }
    void TearDown() override {
        // Let a stand-in still running end before its folder goes.
        WaitUntil([] { return !IsProcessRunning(GetProcessList(), kGameProcessName, false); }, 15000);
        RegistryKeys::TearDown();
    }
    QStringList Arguments() {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString game, log;
};

// WA.exe runs directly with the link as one argument (never through Wine,
// whatever the WineCommand setting says), and the game watch sees it while it
// runs and no more after it ended.
TEST_F(GameProgram, TheGameRunsDirectlyAndTheWatchFindsIt) {
    qputenv("VANTALO_STANDIN_MS", "4000");
    DesktopGameLauncher launcher;
    const std::string link = "wa://10.1.2.3:17012?gameid=12&scheme=Pf,Be";
    const LaunchResult r = launcher.StartGame(game.toStdString(), link, "no-such-wine");
    ASSERT_TRUE(r.ok()) << LaunchFailureText(r);
    ASSERT_TRUE(WaitUntil([&] { return !Arguments().isEmpty(); }, 20000));
    EXPECT_EQ(Arguments(), QStringList{QString::fromStdString(link)});
    EXPECT_TRUE(IsProcessRunning(GetProcessList(), kGameProcessName, false));
    EXPECT_TRUE(WaitUntil([] { return !IsProcessRunning(GetProcessList(), kGameProcessName, false); },
                          20000));
}

TEST_F(GameProgram, AMissingGameProgramIsSaid) {
    DesktopGameLauncher launcher;
    const std::string missing = "C:\\nowhere\\WA.exe";
    const LaunchResult r = launcher.StartGame(missing, "wa://1.2.3.4", "wine");
    EXPECT_EQ(r.failure, LaunchResult::Failure::ProgramMissing);
    EXPECT_EQ(r.subject, missing);
}

// A file that is no program says so in Windows' terms (no chmod here).
TEST_F(GameProgram, AFileThatIsNoProgramIsSaidInWindowsTerms) {
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a game");
    file.close();
    DesktopGameLauncher launcher;
    const std::string path = QDir::toNativeSeparators(notes).toStdString();
    const LaunchResult r = launcher.StartGame(path, "wa://1.2.3.4", "wine");
    EXPECT_EQ(r.failure, LaunchResult::Failure::ProgramNotExecutable);
    EXPECT_EQ(LaunchFailureText(r), "Could not start the game: the game program \"" + path +
                                        "\" is not a program. Choose the game's WA.exe in "
                                        "Options > Settings... > Games.");
}

// The wa:// handler comes from the registry's class of the scheme; a link
// goes to it through the shell, unchanged.
TEST_F(GameProgram, LinksGoToTheRegisteredHandler) {
    qputenv("VANTALO_STANDIN_MS", "100");
    DesktopGameLauncher launcher;
    const std::string link = "wa://10.1.2.3?gameid=7&scheme=Pf,Be";
    EXPECT_EQ(launcher.StartGame("", link, "wine").failure, LaunchResult::Failure::NoLinkHandler);

    SetText(L"Software\\Classes\\wa", L"URL Protocol", L"");
    SetText(L"Software\\Classes\\wa\\shell\\open\\command", nullptr,
            L"\"" + game.toStdWString() + L"\" \"%1\"");
    EXPECT_EQ(QDir::toNativeSeparators(SchemeHandler(QStringLiteral("wa"))).toLower(), game.toLower());
    EXPECT_FALSE(IsOwnLinkHandler(SchemeHandler(QStringLiteral("wa"))));
    EXPECT_TRUE(IsOwnLinkHandler(QStringLiteral("C:\\Program Files\\Vantalo\\VANTALO.EXE")));

    const LaunchResult r = launcher.StartGame("", link, "wine");
    ASSERT_TRUE(r.ok()) << LaunchFailureText(r);
    ASSERT_TRUE(WaitUntil([&] { return !Arguments().isEmpty(); }, 20000));
    EXPECT_EQ(Arguments(), QStringList{QString::fromStdString(link)});
}

TEST_F(GameProgram, TheInstalledGameIsFoundThroughItsOwnKey) {
    EXPECT_EQ(InstalledGameProgram(), "");
    const QString folder = QDir::toNativeSeparators(QFileInfo(game).path());
    SetText(L"Software\\Team17SoftwareLTD\\WormsArmageddon", L"PATH", folder.toStdWString() + L"\\");
    EXPECT_EQ(QString::fromStdString(InstalledGameProgram()).toLower(), game.toLower());
    SetText(L"Software\\Team17SoftwareLTD\\WormsArmageddon", L"PATH", L"C:\\nowhere");
    EXPECT_EQ(InstalledGameProgram(), "");
}

// Windows counts the week from Monday; the timestamps from Sunday.
TEST(Locale, TheUsersFormatsWithTheWeekFromSunday) {
    const LocaleFormats f = LocaleFormatsOfCLocale("");
    wchar_t sunday[64] = {};
    ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDAYNAME7, sunday, 64), 1);
    EXPECT_EQ(QString::fromStdString(f.longDayNames[0]), QString::fromWCharArray(sunday));
    wchar_t january[64] = {};
    ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SMONTHNAME1, january, 64), 1);
    EXPECT_EQ(QString::fromStdString(f.longMonthNames[0]), QString::fromWCharArray(january));
    // Windows' H and tt are the timestamps' h and AMPM.
    EXPECT_EQ(f.longTimeFormat.find('H'), std::string::npos) << f.longTimeFormat;
    EXPECT_EQ(f.longTimeFormat.find("tt"), std::string::npos) << f.longTimeFormat;
    EXPECT_NE(f.longTimeFormat.find("mm"), std::string::npos) << f.longTimeFormat;
}

// A file that is no wave file, or none at all, is one error; a wave file
// plays to its end or says why it cannot (Wine may have no sound output).
TEST(Sounds, WaveFilesPlayThroughWindowsAndBadFilesAreOneError) {
    QTemporaryDir dir;
    SoundPlayer player;
    QStringList errors;
    player.OnError = [&](const QString& m) { errors << m; };
    int finished = 0;
    QObject::connect(&player, &SoundPlayer::finished, [&] { ++finished; });

    player.play(dir.filePath("missing.wav"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("does not exist")) << errors[0].toStdString();

    QFile text(dir.filePath("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound");
    text.close();
    player.play(text.fileName());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains("not a wave file")) << errors[1].toStdString();

    const QString wav = dir.filePath("ding.wav");
    test::WriteWav(wav.toStdString(), 300);
    player.play(wav);
    EXPECT_TRUE(WaitUntil([&] { return finished == 1 || errors.size() == 3; }, 5000));
    EXPECT_EQ(finished + errors.size(), 3);
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace vantalo
