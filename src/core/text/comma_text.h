#pragma once
// Comma text: the list encoding of stored lists, nick lists and layouts.
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

using StringList = std::vector<std::string>;

// Writes a list as comma text. One empty item is written as "".
std::string WriteCommaText(const StringList& items);

// Appends one item as WriteCommaText writes it (quoted when it must be),
// without the comma before it.
void AppendCommaItem(std::string& out, std::string_view item);

// Reads comma text into a new list (quoted items, doubled quotes,
// blanks between unquoted items separate like commas).
StringList ReadCommaText(std::string_view text);

} // namespace vantalo
