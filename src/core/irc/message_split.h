#pragma once
// Long messages as several lines. A server takes lines of at most 512 bytes
// with CR LF, and relays a message with the sender's prefix put in front,
// so a text longer than the room that leaves goes out in parts.
#include "core/text/text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// The longest line a server takes, CR LF included.
inline constexpr std::size_t kIrcLineLimit = 512;

// The text in parts of at most `room` bytes (a text that fits comes back
// whole). A part ends before the last blank that fits, which becomes the
// line break; without one, after the last whole character that fits. Each
// part reads as the whole text does under the setting: a UTF-8 text is
// never cut inside a character, and a code-page part whose bytes would read
// as UTF-8 on their own (two code-page characters can form one UTF-8
// character) is given in UTF-8. A room too small for a character still
// takes one character a part.
std::vector<std::string> SplitToFit(std::string_view text, std::size_t room, TextEncoding setting);

} // namespace vantalo
