// The chat mark-up parser: any line parses, its runs cover the plain text in
// order, and the date format and colour readers take any text.
#include "core/chat/markup.h"
#include "core/chat/timestamp.h"
#include "core/chat/words.h"

#include <cstdint>
#include <cstdlib>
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

    if (auto c = ColorFromText(text)) {
        if (ColorFromText(MarkupColor(*c)) != c) std::abort();
    }
    (void)FormatDateTime(text.substr(0, 64), DateTimeParts{2026, 2, 29, 23, 59, 59, 999},
                         LocaleFormats{});
    TWords words(text);
    (void)words.WordsFrom(1);
    return 0;
}
