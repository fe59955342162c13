#pragma once
// The local calendar time of a moment, the one call whose thread-safe form
// differs between the C libraries the core is built with.
#include <ctime>

namespace vantalo {

std::tm LocalCalendarTime(std::time_t moment);

} // namespace vantalo
