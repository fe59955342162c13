#pragma once
// Windows-1252, the lobby's code page, to and from UTF-8.
#include <string>
#include <string_view>

namespace vantalo {

// Every byte maps to one character; the five unassigned bytes map to the
// C1 control characters of the same code, as Windows does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters outside Windows-1252 become '?'. Invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace vantalo
