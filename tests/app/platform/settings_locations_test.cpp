// Where the settings file and the game's win.ini are found on this system,
// and the C library's locale turned into the timestamps' formats.
#include "app/platform/settings_locations.h"
#include "app/platform/system_locale.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace vantalo {
namespace {

// Sets or clears environment variables for one test, restoring them after.
class Environment : public ::testing::Test {
  protected:
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(Environment, TheSettingsFileFollowsTheEnvironment) {
    Set("VANTALO_CONFIG_DIR", "/x/conf");
    Set("XDG_CONFIG_HOME", "/x/xdg");
    Set("HOME", "/x/home");
    EXPECT_EQ(SettingsFilePath(), "/x/conf/Vantalo.reg");
    Set("VANTALO_CONFIG_DIR", nullptr);
    EXPECT_EQ(SettingsFilePath(), "/x/xdg/Vantalo/Vantalo.reg");
    Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsFilePath(), "/x/home/.config/Vantalo/Vantalo.reg");
}

TEST_F(Environment, WinIniIsTheWinePrefixesUnlessNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string winIni = dir.filePath("win.ini").toStdString();
    std::ofstream(winIni, std::ios::binary) << "[NetSettings]\nLocalAddress=1.2.3.4\n";

    Set("HOME", "/x/home");
    Set("WINEPREFIX", nullptr);
    Set("VANTALO_WININI", nullptr);
    EXPECT_EQ(WinIniPath(), "/x/home/.wine/drive_c/windows/win.ini");
    Set("WINEPREFIX", "/p");
    EXPECT_EQ(WinIniPath(), "/p/drive_c/windows/win.ini");
    EXPECT_EQ(ReadNetSetting("LocalAddress", "none"), "none");
    Set("VANTALO_WININI", winIni.c_str());
    EXPECT_EQ(WinIniPath(), winIni);
    EXPECT_EQ(ReadNetSetting("LocalAddress", ""), "1.2.3.4");
}

TEST(SystemLocale, TheCLocaleAndAMissingOne) {
    // The C locale: "%m/%d/%y" and "%H:%M:%S".
    const LocaleFormats c = LocaleFormatsOfCLocale("C");
    EXPECT_EQ(c.shortDateFormat, "mm/dd/yy");
    EXPECT_EQ(c.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(c.shortTimeFormat, "hh:nn");
    EXPECT_EQ(c.longDayNames[2], "Tuesday");
    EXPECT_EQ(c.shortMonthNames[11], "Dec");
    // A locale that is not installed gives the defaults.
    EXPECT_EQ(LocaleFormatsOfCLocale("xx_NOPE.UTF-8").shortDateFormat, "M/d/yyyy");
}

} // namespace
} // namespace vantalo
