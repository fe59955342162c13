#pragma once
// Web and mail addresses in chat text, as the chat log makes them clickable.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// Addresses starting "http://", "https://", "ftp://", "mailto:", "www." or
// "ftp.", and bare mail addresses (name@host.domain), in text order. An
// address ends before a blank, a control character, a quote or an angle
// bracket; trailing punctuation and an unbalanced closing bracket are left out.
std::vector<TextRange> FindLinks(std::string_view text);

// What to open for a found address: "www." gets "http://", "ftp." gets
// "ftp://", a bare mail address gets "mailto:"; others stay as they are.
std::string LinkTarget(std::string_view link);

} // namespace vantalo
