#include "core/irc/message_split.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace vantalo {

namespace {

// Where the characters of the text begin, as the decoding reads them, and
// the end of the text last.
std::vector<std::size_t> CharStarts(std::string_view text, Decoding d) {
    std::vector<std::size_t> starts;
    starts.reserve(text.size() + 1);
    std::size_t at = 0;
    while (at < text.size()) {
        starts.push_back(at);
        if (!d.utf8 || static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t cp = 0;
        NextCodePoint(text, at, cp); // a stray byte is a character of its own
    }
    starts.push_back(text.size());
    return starts;
}

// The bytes that make a piece of the text read as the whole text does.
std::string AsRead(std::string_view piece, Decoding d) {
    if (d.utf8 || IsAscii(piece) || !IsValidUtf8(piece)) return std::string(piece);
    std::string out;
    out.reserve(piece.size() * 2);
    for (char c : piece) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else AppendUtf8(out, CodePageChar(d.page, b));
    }
    return out;
}

} // namespace

std::vector<std::string> SplitToFit(std::string_view text, std::size_t room, TextEncoding setting) {
    if (text.size() <= room) return {std::string(text)};
    const Decoding d = DecodingOf(text, setting);
    const std::vector<std::size_t> starts = CharStarts(text, d);
    const auto indexOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), offset) -
                                        starts.begin());
    };
    std::vector<std::string> parts;
    std::size_t i = 0; // the character the next part begins with
    while (starts[i] < text.size()) {
        const std::size_t begin = starts[i];
        // The furthest character end within the room; one character at least.
        std::size_t j = static_cast<std::size_t>(
            std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(i) + 1, starts.end(),
                             begin + room) -
            starts.begin());
        j = std::max(j - 1, i + 1);
        for (;;) {
            std::size_t cut = starts[j];
            std::size_t next = j;
            if (cut < text.size()) {
                // A blank is ASCII in every reading, so it starts a character.
                const std::size_t blank = text.substr(begin + 1, cut - begin).rfind(' ');
                if (blank != std::string_view::npos) {
                    cut = begin + 1 + blank;
                    next = indexOf(cut + 1);
                }
            }
            std::string part = AsRead(text.substr(begin, cut - begin), d);
            if (part.size() <= room || j == i + 1) {
                parts.push_back(std::move(part));
                i = next;
                break;
            }
            --j; // given in UTF-8 it grew: a character less
        }
    }
    return parts;
}

} // namespace vantalo
