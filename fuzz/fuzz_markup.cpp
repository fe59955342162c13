// The chat mark-up parser: any line parses, its runs cover the plain text in
// order, formatting codes shown or stripped leave the same text and none of
// their own, and the address finder, searching, rich text writer, date
// format and colour readers take any text.
#include "core/chat/find_text.h"
#include "core/chat/irc_format.h"
#include "core/chat/links.h"
#include "core/chat/markup.h"
#include "core/chat/rtf_writer.h"
#include "core/chat/timestamp.h"
#include "core/chat/words.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantalo;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const MarkupLine line = ParseMarkup(text, clRed);
    std::size_t at = 0;
    for (const MarkupRun& r : line.runs) {
        if (r.start != at || r.length == 0) std::abort();
        at += r.length;
    }
    if (at != line.text.size()) std::abort();
    if (line.text.size() > ReplaceEscapes(text).size()) std::abort();
    const MarkupLine stripped = ParseMarkup(text, clRed, FormatCodes::Strip);
    if (stripped.text != line.text || stripped.endColor != line.endColor) std::abort();
    for (const MarkupRun& r : stripped.runs)
        if (r.background != clDefault || (r.style & fsReverse)) std::abort();
    for (char c : line.text)
        if (IsFormatCode(c)) std::abort();
    if (StripFormatCodes(text).size() > text.size()) std::abort();

    if (auto c = ColorFromText(text)) {
        if (ColorFromText(MarkupColor(*c)) != c) std::abort();
    }
    (void)FormatDateTime(text.substr(0, 64), DateTimeParts{2026, 2, 29, 23, 59, 59, 999},
                         LocaleFormats{});
    // Addresses lie in order inside the text.
    std::size_t covered = 0;
    for (const TextRange& r : FindLinks(text)) {
        if (r.start < covered || r.length == 0 || r.start + r.length > text.size()) std::abort();
        covered = r.start + r.length;
        (void)LinkTarget(text.substr(r.start, r.length));
    }

    // Rich text is plain ASCII whatever the runs hold.
    RtfWriter rtf;
    for (const MarkupRun& r : line.runs)
        rtf.AddRun(std::string_view(line.text).substr(r.start, r.length), r.color, r.style, 8,
                   r.background == clDefault ? RtfWriter::kNoBackground : r.background);
    for (unsigned char c : rtf.Finish())
        if (c >= 0x80) std::abort();

    // Searching reads the bytes as UTF-16 units, surrogate halves and all.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::u16string_view haystack(units);
    const std::u16string_view needle = haystack.substr(0, size % 5);
    const long hit = FindText(haystack, needle, static_cast<long>(size / 6), -1, foWholeWord, true);
    if (hit >= 0 && static_cast<std::size_t>(hit) + needle.size() > haystack.size()) std::abort();
    (void)FindText(haystack, needle, static_cast<long>(size / 4), 0, 0, false);

    TWords words(text);
    (void)words.WordsFrom(1);
    return 0;
}
