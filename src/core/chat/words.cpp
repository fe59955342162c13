/*
 * Splits a text into words once, when it is set, and answers the word queries from the stored
 * list.
 */
#include "core/chat/words.h"

namespace vantalo {

namespace {

bool IsSeparator(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

} // namespace

void TWords::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    words_.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        // Blanks at the end of the text leave start at the end, so they add no empty word.
        if (i > start) words_.emplace_back(text.substr(start, i - start));
    }
}

std::string TWords::Word(int index) const {
    if (index < 0 || index >= Count()) return {};
    return words_[static_cast<std::size_t>(index)];
}

std::string TWords::WordsFrom(int index) const {
    // A negative index means the whole text here, whereas Word gives an empty word for it.
    if (index < 0) index = 0;
    std::string out;
    for (int i = index; i < Count(); ++i) {
        if (i > index) out += ' ';
        out += words_[static_cast<std::size_t>(i)];
    }
    return out;
}

} // namespace vantalo
