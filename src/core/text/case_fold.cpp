/*
 * Compares texts without regard to case by reducing each to a key: the bytes are decoded, every
 * character is folded through a range table, and the result is written as UTF-8. Equality compares
 * two keys, and containment searches one key inside the other.
 */
#include "core/text/case_fold.h"

#include "core/text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vantalo {

namespace {

// The characters first, first + stride and so on up to last fold by adding delta; those between
// the steps stay as they are.
struct FoldRange {
    char32_t first, last;
    std::int32_t delta;
    std::int32_t stride;
};

// Rows must ascend by first, because FoldCase finds its row by binary search.
constexpr FoldRange kFolds[] = {
#include "core/text/case_fold_table.inc"
};

} // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    const auto* it = std::upper_bound(std::begin(kFolds), std::end(kFolds), c,
                                      [](char32_t v, const FoldRange& r) { return v < r.first; });
    if (it == std::begin(kFolds)) return c;
    --it;
    // With first 0x100 and stride 2, 0x102 is folded while 0x101 comes back unchanged.
    if (c > it->last || (c - it->first) % static_cast<char32_t>(it->stride) != 0) return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + it->delta);
}

std::string CaseKey(std::string_view bytes, TextEncoding setting) {
    const std::string text = DecodeText(bytes, setting);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    char32_t cp = 0;
    while (at < text.size()) {
        if (NextCodePoint(text, at, cp)) AppendUtf8(out, FoldCase(cp));
    }
    return out;
}

bool SameTextAnyCase(std::string_view a, std::string_view b, TextEncoding setting) {
    // ASCII bytes mean the same under every setting, so two such texts need no decoding.
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    return CaseKey(a, setting) == CaseKey(b, setting);
}

bool ContainsTextAnyCase(std::string_view haystack, std::string_view needle,
                         TextEncoding setting) {
    if (needle.empty()) return false;
    return CaseKey(haystack, setting).find(CaseKey(needle, setting)) != std::string::npos;
}

} // namespace vantalo
