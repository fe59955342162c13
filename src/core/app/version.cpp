/*
 * Each call joins the version macro and the build number afresh.
 */
#include "core/app/version.h"

namespace vantalo {

std::string VersionText() {
    return std::string(VANTALO_VERSION) + " build " + std::to_string(VANTALO_BUILD_NUMBER);
}

} // namespace vantalo
