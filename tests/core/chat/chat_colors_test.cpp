// Colour text: the table, numbers, MarkupColor and the painted value.
#include "core/chat/colors.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Names need their cl prefix and must match whole. Decimals stop at 2147483647, while hex after $
// or 0x may fill all 32 bits, so $100000000 is refused. "-1" wraps to 0xFFFFFFFF, and blanks or
// trailing letters make the text invalid.
TEST(Colors, ReadsNamesAnyCaseAndNumbers) {
    struct {
        const char* text;
        std::optional<TColor> value;
    } cases[] = {
        {"clRed", clRed},
        {"CLRED", clRed},
        {"clmoneygreen", clMoneyGreen},
        {"clBtnFace", 0xFF00000F},
        {"clHotLight", 0xFF00001A},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"255", 255},
        {"+255", 255},
        {"-1", 0xFFFFFFFF},
        {"$00758C94", 0x00758C94},
        {"$ff", 0xFF},
        {"0x00FF0000", clBlue},
        {"2147483647", 0x7FFFFFFF},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"Red", std::nullopt},
        {"clRedd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorFromText(c.text), c.value) << c.text;
}

// A value that equals a table entry is written by name, anything else as $ and eight upper-case
// hex digits. System colours follow the same rule: 0xFF000008 has a name, 0xFF000019 has none.
TEST(Colors, MarkupColorNamesTableColoursElseHex) {
    EXPECT_EQ(MarkupColor(clLime), "clLime");
    EXPECT_EQ(MarkupColor(clBlack), "clBlack");
    EXPECT_EQ(MarkupColor(clMedGray), "clMedGray");
    EXPECT_EQ(MarkupColor(0xFF000008), "clWindowText");
    EXPECT_EQ(MarkupColor(0x00758C94), "$00758C94");
    EXPECT_EQ(MarkupColor(0x00FCB6F4), "$00FCB6F4");
    EXPECT_EQ(MarkupColor(0xFF000019), "$FF000019");
    // Every written colour reads back the same.
    for (TColor c : {clRed, clCream, clNone, TColor{0x00D6C196}, TColor{0xFF00001E}})
        EXPECT_EQ(ColorFromText(MarkupColor(c)), c);
}

// The second argument is used when the first has no colour of its own. Bytes swap ends on the way:
// 0x00758C94 holds red 94, green 8C, blue 75 and gives 0x948C75.
TEST(Colors, PaintsBgrAsRgbAndFallsBackForNoColour) {
    EXPECT_EQ(ColorToRgb(clRed, clBlack), 0xFF0000u);
    EXPECT_EQ(ColorToRgb(0x00758C94, clBlack), 0x948C75u);
    EXPECT_EQ(ColorToRgb(0xFF000005, clBlack), 0xFFFFFFu); // clWindow
    EXPECT_EQ(ColorToRgb(clDefault, clLime), 0x00FF00u);
    EXPECT_EQ(ColorToRgb(clNone, clBlue), 0x0000FFu);
    EXPECT_EQ(ColorToRgb(0xFF0000FF, clRed), 0xFF0000u); // no such system colour
    // If the fallback has no colour either, the result is black.
    EXPECT_EQ(ColorToRgb(clDefault, clDefault), 0x000000u);
}

TEST(Colors, TextTooFaintOnItsBackgroundIsDrawnReadable) {
    struct Case {
        const char* what;
        std::uint32_t rgb, background, readable;
        bool kept;
    };
    // Already in RGB order, unlike the TColor constants, because ReadableRgb and ContrastRatio
    // work on painted values.
    const std::uint32_t text2 = 0x948C75; // the default Text 2 colour
    // Colours with enough contrast stay as they are; the others are replaced. In the last case the
    // offered replacement 0x010101 is itself too faint on black, so returning it unchecked would
    // fail the contrast test below.
    const Case cases[] = {
        {"black on black", 0x000000, 0x000000, text2, false},
        {"nearly black on black", 0x010101, 0x000000, text2, false},
        {"navy on black", 0x000080, 0x000000, text2, false},
        {"white on white", 0xFFFFFF, 0xFFFFFF, text2, false},
        {"red on black", 0xFF0000, 0x000000, text2, true},
        {"text 2 on black", text2, 0x000000, text2, true},
        {"purple on black", 0x800080, 0x000000, text2, true},
        {"black on white", 0x000000, 0xFFFFFF, text2, true},
        {"default as faint as the text", 0x000000, 0x000000, 0x010101, false},
    };
    for (const Case& c : cases) {
        const std::uint32_t drawn = ReadableRgb(c.rgb, c.background, c.readable);
        EXPECT_EQ(drawn == c.rgb, c.kept) << c.what;
        EXPECT_GE(ContrastRatio(drawn, c.background), kMinTextContrast) << c.what;
    }
    // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for equal
    // colours.
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x123456, 0x123456), 1.0);
}

} // namespace
} // namespace vantalo
