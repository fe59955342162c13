#pragma once
// Letter case of Windows-1252 text, as the lobby's code page defines it
// (ASCII letters plus the accented Latin letters and Š Œ Ž Ÿ).
#include <cstddef>
#include <string>
#include <string_view>

namespace vantalo {

char LowerAnsiChar(char c);
std::string LowerAnsi(std::string_view s);
std::string UpperAnsi(std::string_view s);

// Equal without regard to letter case.
bool SameTextAnsi(std::string_view a, std::string_view b);

// A hash that agrees with SameTextAnsi: texts equal without regard to
// letter case hash alike.
size_t HashTextAnsi(std::string_view s);

// Orders like a case-blind comparison: negative, zero or positive.
int CompareTextAnsi(std::string_view a, std::string_view b);

} // namespace vantalo
