/*
 * Works out where settings and win.ini live from environment variables, with fixed fallbacks, and
 * builds the settings store on top of that. Env gives an empty string for an unset variable, so a
 * variable that is unset and one set to nothing take the same fallback. The variables are read
 * again on each call.
 */
#include "app/platform/settings_locations.h"

#include "core/settings/registry_data.h"
#include "core/settings/win_ini.h"

#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include "app/platform/registry_backing.h"
#include "app/platform/windows_text.h"

#include <filesystem>
#include <windows.h>
#endif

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

SettingsStore ProgramSettingsStore() {
#ifdef _WIN32
    if (Env("VANTALO_CONFIG_DIR").empty()) {
        // Leading backslashes are dropped before the key goes to the backing: \A\B becomes A\B.
        std::string key(kSettingsKey);
        while (!key.empty() && key.front() == '\\')
            key.erase(key.begin());
        return SettingsStore(std::make_unique<RegistryBacking>(key));
    }
#endif
    return SettingsStore(SettingsFilePath());
}

std::string WinIniPath() {
    if (std::string p = Env("VANTALO_WININI"); !p.empty())
        return p;
#ifdef _WIN32
    wchar_t dir[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    // The call returns 0 on failure and the needed size when the buffer is too small, so n is a
    // usable length only between these bounds.
    if (n > 0 && n <= MAX_PATH)
        return AnsiFromWide(std::wstring(dir, n) + L"\\win.ini");
    return "C:\\Windows\\win.ini";
#else
    std::string prefix = Env("WINEPREFIX");
    if (prefix.empty())
        prefix = Env("HOME") + "/.wine";
    return prefix + "/drive_c/windows/win.ini";
#endif
}

std::string ReadNetSetting(std::string_view key, std::string_view def) {
    return ReadProfileString(WinIniPath(), "NetSettings", key, def);
}

std::string InstalledGameProgram() {
#ifdef _WIN32
    // The game keeps its folder in its own key of the current user.
    wchar_t folder[MAX_PATH + 1] = {};
    // The size is in bytes and leaves out the last element, which stays zero and ends the string:
    // 520 bytes for 260 characters.
    DWORD size = sizeof folder - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Team17SoftwareLTD\\WormsArmageddon", L"PATH",
                     RRF_RT_REG_SZ, nullptr, folder, &size) != ERROR_SUCCESS)
        return {};
    std::wstring exe(folder);
    while (!exe.empty() && (exe.back() == L'\\' || exe.back() == L'/'))
        exe.pop_back();
    if (exe.empty())
        return {};
    exe += L"\\WA.exe";
    // With an error code the check answers false on a failure instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(exe), ec) ? Utf8FromWide(exe)
                                                                             : std::string();
#else
    return {};
#endif
}

} // namespace vantalo
