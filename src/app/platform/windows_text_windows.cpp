/*
 * Converts between UTF-16 and byte texts by calling the Windows API twice: the first call measures
 * the result, the second fills a string of exactly that size. The public functions only choose the
 * code page and flags for the two helpers.
 */
#include "app/platform/windows_text.h"

#include <windows.h>

namespace vantalo {

namespace {

std::wstring Widen(UINT codePage, DWORD flags, std::string_view bytes) {
    // The API treats a zero length as an error, so empty text is answered here.
    if (bytes.empty())
        return {};
    const int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string Narrow(UINT codePage, std::wstring_view text) {
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

} // namespace

std::wstring WideFromBytes(std::string_view bytes) {
    // The flag makes one malformed byte fail the whole conversion: the bytes 63 61 66 E9 give an
    // empty result here and are then read in 1252 as "café".
    std::wstring utf8 = Widen(CP_UTF8, MB_ERR_INVALID_CHARS, bytes);
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return Widen(1252, 0, bytes);
}

std::string Utf8FromWide(std::wstring_view text) {
    return Narrow(CP_UTF8, text);
}

std::string AnsiFromWide(std::wstring_view text) {
    return Narrow(CP_ACP, text);
}

} // namespace vantalo
