#pragma once

#include <string>
#include <string_view>

namespace vantalo {

// Percent-encodes every byte but ASCII letters, digits, "-._~" and the bytes
// of alsoKept, so a value stays one field of a URL whatever it holds.
std::string PercentEncode(std::string_view value, std::string_view alsoKept = {});

} // namespace vantalo
