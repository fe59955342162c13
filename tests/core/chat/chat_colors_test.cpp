// Colour text: the table, numbers, MarkupColor and the painted value.
#include "core/chat/colors.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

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

TEST(Colors, PaintsBgrAsRgbAndFallsBackForNoColour) {
    EXPECT_EQ(ColorToRgb(clRed, clBlack), 0xFF0000u);
    EXPECT_EQ(ColorToRgb(0x00758C94, clBlack), 0x948C75u);
    EXPECT_EQ(ColorToRgb(0xFF000005, clBlack), 0xFFFFFFu); // clWindow
    EXPECT_EQ(ColorToRgb(clDefault, clLime), 0x00FF00u);
    EXPECT_EQ(ColorToRgb(clNone, clBlue), 0x0000FFu);
    EXPECT_EQ(ColorToRgb(0xFF0000FF, clRed), 0xFF0000u); // no such system colour
    EXPECT_EQ(ColorToRgb(clDefault, clDefault), 0x000000u);
}

} // namespace
} // namespace vantalo
