#pragma once
// TWords: a text split into words at TAB, LF, CR and blank.
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

class TWords {
public:
    TWords() = default;
    explicit TWords(std::string_view text) { SetText(text); }

    // Splits again only when the text differs from the stored one.
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }

    int Count() const { return static_cast<int>(words_.size()); }
    // The word at a 0-based index; empty at or past the end (or below 0).
    std::string Word(int index) const;
    // The words from the index on, joined by single blanks; empty at or past the end.
    std::string WordsFrom(int index) const;
    const std::vector<std::string>& Words() const { return words_; }

private:
    std::string text_;
    std::vector<std::string> words_;
};

} // namespace vantalo
