#pragma once
// Which characters the bytes of a text stand for. Texts stay bytes as on
// the wire; they are decoded once, where they are shown, and typed text is
// encoded once, where it is sent:
//
// - a received text that is valid UTF-8 and holds a byte above 127 is
//   UTF-8, whatever the setting (code-page text of real words is almost
//   never valid UTF-8);
// - any other text is in the code page of the TextEncoding setting; under
//   "utf-8" a byte that begins no UTF-8 character reads as Windows-1252,
//   so no byte is ever lost;
// - typed text goes out in the code page when it can carry every character
//   (and the bytes would not read as UTF-8), else as UTF-8. Never a "?".
#include "core/text/code_pages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

enum class TextEncoding : std::uint8_t { Windows1252, Windows1250, Windows1251, Windows1257, Utf8 };

inline constexpr TextEncoding kDefaultTextEncoding = TextEncoding::Windows1252;

// Every setting, in the order the settings dialog lists them.
inline constexpr std::array<TextEncoding, 5> kTextEncodings = {
    TextEncoding::Windows1252, TextEncoding::Windows1250, TextEncoding::Windows1251,
    TextEncoding::Windows1257, TextEncoding::Utf8};

// The stored text: "windows-1252", "windows-1250", "windows-1251",
// "windows-1257", "utf-8".
const char* TextEncodingName(TextEncoding e);
// The setting a stored text names (letter case ignored); nothing for others.
std::optional<TextEncoding> TextEncodingFromName(std::string_view name);

// How one text is read: as UTF-8 or in a code page.
struct Decoding {
    bool utf8 = false;
    CodePage page = CodePage::Windows1252; // the code page, or the one for stray bytes of UTF-8
};
Decoding DecodingOf(std::string_view bytes, TextEncoding setting);

// The text in UTF-8, read by DecodingOf.
std::string DecodeText(std::string_view bytes, TextEncoding setting);
// Appends the text in UTF-16 as a decoding reads it (pieces of one text
// read alike when decoded each with the decoding of the whole).
void AppendDecoded(std::u16string& out, std::string_view bytes, Decoding decoding);

// The bytes that send a UTF-8 text (stray bytes in it count as
// Windows-1252 characters). Decoded with the same setting, they give the
// text back.
std::string EncodeText(std::string_view utf8, TextEncoding setting);

} // namespace vantalo
