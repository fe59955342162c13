#pragma once
// The user's date and time conventions as the C library of this system
// knows them (LC_TIME), for the timestamp format's locale specifiers.
#include "core/chat/timestamp.h"

namespace vantalo {

// The formats of a named C locale ("" = the environment's); a locale that
// cannot be loaded gives the defaults.
LocaleFormats LocaleFormatsOfCLocale(const char* name);

} // namespace vantalo
