#include "app/platform/settings_locations.h"

#include "core/settings/win_ini.h"

#include <cstdlib>

namespace vantalo {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::string SettingsFilePath() {
    std::string dir = Env("VANTALO_CONFIG_DIR");
    if (dir.empty()) {
        std::string base = Env("XDG_CONFIG_HOME");
        if (base.empty())
            base = Env("HOME") + "/.config";
        dir = base + "/Vantalo";
    }
    return dir + "/Vantalo.reg";
}

std::string WinIniPath() {
    if (std::string p = Env("VANTALO_WININI"); !p.empty())
        return p;
    std::string prefix = Env("WINEPREFIX");
    if (prefix.empty())
        prefix = Env("HOME") + "/.wine";
    return prefix + "/drive_c/windows/win.ini";
}

std::string ReadNetSetting(std::string_view key, std::string_view def) {
    return ReadProfileString(WinIniPath(), "NetSettings", key, def);
}

} // namespace vantalo
