#pragma once
// The single-byte code pages of the desktops the game runs on: Western
// (1252), Central European (1250), Cyrillic (1251) and Baltic (1257).
// Below 0x80 each is ASCII.
#include <cstdint>

namespace vantalo {

enum class CodePage : std::uint8_t { Windows1252, Windows1250, Windows1251, Windows1257 };

// The character a byte stands for (every byte stands for one).
char16_t CodePageChar(CodePage page, unsigned char byte);

// The byte of a character, or -1 when the code page has none.
int CodePageByte(CodePage page, char32_t c);

} // namespace vantalo
