/*
 * Searches UTF-16 text by trying each possible position in turn, forwards or backwards. FindText
 * sets the bounds, MatchAt compares unit by unit and then checks the neighbours for whole words,
 * and Fold evens out letter case. Folding keeps one unit as one unit, so positions found are valid
 * in the original text.
 */
#include "core/chat/find_text.h"

#include "core/text/case_fold.h"

#include <algorithm>

namespace vantalo {

namespace {

char16_t Fold(char16_t c) {
    // Halves of surrogate pairs stay as they are.
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    const char32_t f = FoldCase(c);
    // A folded form that needs two units is not used, as it would break the unit-by-unit
    // comparison.
    return f < 0x10000 ? static_cast<char16_t>(f) : c;
}

// The caller must ensure that at + what.size() does not pass the end of the text.
bool MatchAt(std::u16string_view text, std::u16string_view what, std::size_t at, unsigned options) {
    for (std::size_t i = 0; i < what.size(); ++i) {
        const char16_t a = text[at + i];
        const char16_t b = what[i];
        if (options & foMatchCase ? a != b : Fold(a) != Fold(b)) return false;
    }
    // Only the units next to the hit matter: "cat" is found in "a cat." but not in "cat_1".
    if (options & foWholeWord) {
        if (at > 0 && IsWordUnit(text[at - 1])) return false;
        const std::size_t end = at + what.size();
        if (end < text.size() && IsWordUnit(text[end])) return false;
    }
    return true;
}

} // namespace

bool IsWordUnit(char16_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    // Beyond ASCII everything is taken as a letter but the signs and
    // punctuation blocks, spaces, and the multiplication and division signs.
    if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xFE30 && c <= 0xFE6F) return false;  // compatibility forms
    if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width punctuation
    // Surrogate halves end up here too, so characters beyond the 16-bit range count as word units.
    return true;
}

long FindText(std::u16string_view text, std::u16string_view what, long start, long length,
              unsigned options, bool downward) {
    const long size = static_cast<long>(text.size());
    const long n = static_cast<long>(what.size());
    if (n == 0) return -1;
    start = std::clamp(start, 0L, size);
    if (downward) {
        // A negative length means up to the end. Comparing with size - start avoids an overflow in
        // start + length.
        const long end = (length < 0 || length > size - start) ? size : start + length;
        for (long at = start; at + n <= end; ++at)
            if (MatchAt(text, what, static_cast<std::size_t>(at), options)) return at;
        return -1;
    }
    // In "abcabc", "abc" from 6 is found at 3, and from 3 at 0, so passing the last hit as start
    // steps back without overlap. A start below n runs no round.
    for (long at = start - n; at >= 0; --at)
        if (MatchAt(text, what, static_cast<std::size_t>(at), options)) return at;
    return -1;
}

} // namespace vantalo
