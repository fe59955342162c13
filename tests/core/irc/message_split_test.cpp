// Long messages in parts that fit: cut at a blank where one fits, never
// inside a character, and each part read as the whole text is.
#include "core/irc/message_split.h"

#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantalo {
namespace {

using Parts = std::vector<std::string>;

TEST(SplitToFit, CutsAtBlanksElseAtWholeCharacters) {
    constexpr auto W1252 = TextEncoding::Windows1252;
    constexpr auto Utf8 = TextEncoding::Utf8;
    const struct {
        const char* what;
        std::string text;
        std::size_t room;
        TextEncoding setting;
        Parts parts;
    } cases[] = {
        {"fits", "hello all", 9, W1252, {"hello all"}},
        {"empty", "", 5, W1252, {""}},
        {"at the last blank that fits, which goes", "aaa bbb ccc", 8, W1252, {"aaa bbb", "ccc"}},
        {"a blank right at the room", "aaa bbb ccc", 7, W1252, {"aaa bbb", "ccc"}},
        {"a second blank stays in front", "aaa  bbb", 5, W1252, {"aaa ", "bbb"}},
        {"no blank: at the room", "abcdefghij", 4, W1252, {"abcd", "efgh", "ij"}},
        {"a word longer than the room", "ab cdefghij", 4, W1252, {"ab", "cdef", "ghij"}},
        {"UTF-8 never inside a character", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5, W1252,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"a four-byte character whole", "a\xF0\x9F\x98\x80" "b", 4, Utf8, {"a", "\xF0\x9F\x98\x80", "b"}},
        {"below one character: one a part", "\xE2\x82\xAC\xE2\x82\xAC", 1, Utf8,
         {"\xE2\x82\xAC", "\xE2\x82\xAC"}},
        {"code page: every byte a character", "\xE9\xE9\xE9\xE9\xE9", 4, W1252,
         {"\xE9\xE9\xE9\xE9", "\xE9"}},
        // "Ã©" in Windows-1252 is C3 A9, which alone reads as UTF-8 "é": that
        // part goes in UTF-8 ("Ã©" as C3 83 C2 A9), so it still reads "Ã©".
        {"a code-page pair that would read as UTF-8", "\xC3\xA9 x \xFF", 5, W1252,
         {"\xC3\x83\xC2\xA9", "x \xFF"}},
        {"under UTF-8 a stray byte is a character", "ab\xFF" "cd\xFF", 3, Utf8, {"ab\xFF", "cd\xFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Parts parts = SplitToFit(c.text, c.room, c.setting);
        EXPECT_EQ(parts, c.parts);
    }
}

// Words of every kind of character under every setting: each part fits and
// reads as its piece of the text, so the parts read back as the whole.
TEST(SplitToFit, PartsReadBackAsTheWholeUnderEverySetting) {
    std::string utf8Words, pageWords;
    for (int i = 0; i < 120; ++i) {
        utf8Words += i % 3 == 0 ? "gr\xC3\xBC\xC3\x9F" : i % 3 == 1 ? "\xE2\x82\xAC" "uro" : "\xF0\x9F\x8E\xAE";
        utf8Words += ' ';
        pageWords += i % 2 == 0 ? "\xC3\xA9t\xE9" : "caf\xE9";
        pageWords += ' ';
    }
    utf8Words.pop_back();
    pageWords.pop_back();
    for (TextEncoding setting : kTextEncodings) {
        for (const std::string& text : {utf8Words, pageWords}) {
            const Parts parts = SplitToFit(text, 40, setting);
            ASSERT_GT(parts.size(), 10u);
            std::string read;
            for (const std::string& part : parts) {
                EXPECT_LE(part.size(), 40u);
                if (!read.empty()) read += ' ';
                read += DecodeText(part, setting);
            }
            EXPECT_EQ(read, DecodeText(text, setting)) << TextEncodingName(setting);
        }
    }
}

} // namespace
} // namespace vantalo
