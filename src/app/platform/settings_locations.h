#pragma once
// Where this system keeps the program's settings file and the game's win.ini.
#include <string>
#include <string_view>

namespace vantalo {

// $VANTALO_CONFIG_DIR/Vantalo.reg, else $XDG_CONFIG_HOME/Vantalo/Vantalo.reg,
// else ~/.config/Vantalo/Vantalo.reg.
std::string SettingsFilePath();

// $VANTALO_WININI, else $WINEPREFIX/drive_c/windows/win.ini (default
// prefix ~/.wine).
std::string WinIniPath();

// A key of the section NetSettings of the game's win.ini.
std::string ReadNetSetting(std::string_view key, std::string_view def);

} // namespace vantalo
