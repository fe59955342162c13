#pragma once
// UTF-8 read and written by hand: the core has no Unicode library.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantalo {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);

// Reads the code point at `at` and moves past it. A byte that begins no
// valid sequence is consumed alone and false is returned (cp untouched).
bool NextCodePoint(std::string_view bytes, std::size_t& at, char32_t& cp);

void AppendUtf8(std::string& out, char32_t cp);
void AppendUtf16(std::u16string& out, char32_t cp);

} // namespace vantalo
