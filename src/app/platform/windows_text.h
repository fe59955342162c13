#pragma once
// UTF-16 of the Windows API and the byte texts of the core. Stored texts are
// UTF-8; a text that is not valid UTF-8 is read in the Windows code page
// 1252, as texts were stored before UTF-8.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace vantalo {

std::wstring WideFromBytes(std::string_view bytes);
std::string Utf8FromWide(std::wstring_view text);
// For file names given to the C library (fopen): the system's ANSI code page.
std::string AnsiFromWide(std::wstring_view text);

} // namespace vantalo
#endif
