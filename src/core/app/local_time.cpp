/*
 * Converts into a local buffer, so concurrent calls share no static result.
 */
#include "core/app/local_time.h"

namespace vantalo {

std::tm LocalCalendarTime(std::time_t moment) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &moment);
#else
    localtime_r(&moment, &tm);
#endif
    return tm;
}

} // namespace vantalo
