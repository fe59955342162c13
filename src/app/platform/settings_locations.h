#pragma once
// Where this system keeps the program's settings and the game's win.ini.
#include "core/settings/settings_store.h"

#include <string>
#include <string_view>

namespace vantalo {

// $VANTALO_CONFIG_DIR/Vantalo.reg, else $XDG_CONFIG_HOME/Vantalo/Vantalo.reg,
// else ~/.config/Vantalo/Vantalo.reg.
std::string SettingsFilePath();

// The program's settings (not yet opened): on Windows the registry key
// HKEY_CURRENT_USER\Software\Vantalo, unless VANTALO_CONFIG_DIR names a
// folder for Vantalo.reg (a portable copy); elsewhere SettingsFilePath().
SettingsStore ProgramSettingsStore();

// $VANTALO_WININI, else on Windows win.ini in the Windows directory, else
// $WINEPREFIX/drive_c/windows/win.ini (default prefix ~/.wine).
std::string WinIniPath();

// A key of the section NetSettings of the game's win.ini.
std::string ReadNetSetting(std::string_view key, std::string_view def);

// Windows: the game's WA.exe in the folder its own registry key names, when
// it is there; empty elsewhere or when the game is not installed.
std::string InstalledGameProgram();

} // namespace vantalo
