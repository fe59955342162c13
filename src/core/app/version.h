#pragma once
// The program's version as the about box and the quit message show it.
#include <string>

namespace vantalo {

// "2.0.0 build 17": major.minor.release, " build ", build.
std::string VersionText();

} // namespace vantalo
