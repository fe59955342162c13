#pragma once
// The game's own settings file, win.ini, read with profile-file rules
// (where it is: app/platform/settings_locations.h).
#include <string>
#include <string_view>

namespace vantalo {

// One key of one section of an initialisation file: section and key names
// match without regard to letter case, blanks around the value and one pair
// of enclosing quotes are dropped, a value is cut to 2047 characters; a
// missing file, section or key gives `def`. Never fails.
std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view def);

} // namespace vantalo
