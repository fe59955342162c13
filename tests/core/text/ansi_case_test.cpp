// Letter case of Windows-1252 text.
#include "core/text/ansi_case.h"

#include <gtest/gtest.h>

#include <string>

namespace vantalo {
namespace {

TEST(AnsiCase, CasePairsCompareAndHashAlike) {
    // Every byte beside its lower-case form, at each place of a word long
    // enough to fill more than one machine word.
    for (int c = 0; c < 256; ++c) {
        const char upper = static_cast<char>(c);
        const char lower = LowerAnsiChar(upper);
        for (size_t at : {0u, 7u, 8u, 12u}) {
            std::string a = "xxxxxxxxxxxxx", b = a;
            a[at] = upper;
            b[at] = lower;
            ASSERT_TRUE(SameTextAnsi(a, b)) << c;
            ASSERT_EQ(HashTextAnsi(a), HashTextAnsi(b)) << c;
        }
    }
    EXPECT_EQ(LowerAnsi("\x8A\x8C\x8E\x9F\xC0\xDE\xD7Z"), "\x9A\x9C\x9E\xFF\xE0\xFE\xD7z");
    EXPECT_TRUE(SameTextAnsi("\xC9mile", "\xE9MILE"));
    EXPECT_FALSE(SameTextAnsi("bob", "bobby"));
    // Different texts mostly hash apart.
    EXPECT_NE(HashTextAnsi("Player12"), HashTextAnsi("Player21"));
    EXPECT_NE(HashTextAnsi("bob"), HashTextAnsi("bob "));
    EXPECT_NE(HashTextAnsi(""), HashTextAnsi(std::string(1, '\0')));
}

} // namespace
} // namespace vantalo
