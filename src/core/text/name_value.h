#pragma once
// Name-value lists: comma text whose items read "name=value".
#include "core/text/comma_text.h"

namespace vantalo {

// The value after the first "=" of the first item whose name matches
// without regard to letter case; empty when absent.
std::string GetValue(const StringList& list, std::string_view name);

// A non-empty value replaces or appends; an empty value removes the item.
void SetValue(StringList& list, std::string_view name, std::string_view value);

// ASCII lower-casing and case-insensitive comparison, as used for names.
std::string LowerAscii(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);

} // namespace vantalo
