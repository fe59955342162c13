/*
 * Joins flag, rank, country code and client tag into the descriptor text, the numbers going in as
 * given.
 */
#include "core/lobby/user_descriptor.h"

namespace vantalo {

std::string CountryCode(int flag) {
    static const char* const kCodes[] = {"CL", "CS", "SI", "LB", "MD", "UA",
                                         "LV", "SK", "CR", "EE", "CN"};
    // Flag 55 takes entry 4, "MD".
    if (flag >= 51 && flag <= 61) return kCodes[flag - 51];
    return "UK";
}

std::string UserDescriptor(int flag, int rank) {
    return std::to_string(flag) + " " + std::to_string(rank) + " " + CountryCode(flag) + " " +
           kClientTag;
}

} // namespace vantalo
