#pragma once
// Letter case of every script (Latin, Greek, Cyrillic, Armenian, Georgian
// and the rest Unicode gives case), for matching nicks and words without
// regard to it. Texts are wire bytes, read as text_encoding.h reads them.
#include "core/text/text_encoding.h"

#include <string>
#include <string_view>

namespace vantalo {

// The simple case folding of one character (most often its small letter).
char32_t FoldCase(char32_t c);

// The text decoded and case-folded, in UTF-8: equal keys, equal texts
// without regard to letter case.
std::string CaseKey(std::string_view bytes, TextEncoding setting);

bool SameTextAnyCase(std::string_view a, std::string_view b, TextEncoding setting);
// Whether `needle` occurs in `haystack`, letter case ignored (an empty
// needle does not).
bool ContainsTextAnyCase(std::string_view haystack, std::string_view needle,
                         TextEncoding setting);

} // namespace vantalo
