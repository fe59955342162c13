#pragma once
// Searching the chat log's text (UTF-16, as shown) as the find dialog does.
// Letter case of any script is ignored unless asked to match.
#include <string_view>

namespace vantalo {

enum FindOption : unsigned {
    foWholeWord = 1,
    foMatchCase = 2,
};

// Downward: the first hit that lies within [start, start + length).
// Upward: the last hit that ends at or before `start` (length is not used).
// Returns the hit's position, or -1. An empty search text finds nothing.
long FindText(std::u16string_view text, std::u16string_view what, long start, long length,
              unsigned options, bool downward);

// A letter, digit or "_" of any script (a word's character for whole-word
// matching and double-click selection).
bool IsWordUnit(char16_t c);

} // namespace vantalo
