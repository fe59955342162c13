#pragma once
// Searching the chat log's text (Windows-1252) as the find dialog does.
#include <string_view>

namespace vantalo {

enum FindOption : unsigned {
    foWholeWord = 1,
    foMatchCase = 2,
};

// Downward: the first hit that lies within [start, start + length).
// Upward: the last hit that ends at or before `start` (length is not used).
// Returns the hit's position, or -1. An empty search text finds nothing.
long FindText(std::string_view text, std::string_view what, long start, long length,
              unsigned options, bool downward);

} // namespace vantalo
