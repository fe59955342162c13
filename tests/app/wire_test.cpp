#include "app/platform/wire.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vantalo;

namespace {

// The setting is program-wide: each test puts it back.
class Wire : public testing::Test {
protected:
    void TearDown() override { SetWireEncoding(kDefaultTextEncoding); }
};

TEST_F(Wire, Windows1252BytesBecomeTheirCharacters) {
    EXPECT_EQ(fromWire("\xDF"), QString::fromUtf8("ß"));
    EXPECT_EQ(fromWire("\x80 5"), QString::fromUtf8("€ 5"));
    EXPECT_EQ(toWire(QString::fromUtf8("Straße €")), "Stra\xDF" "e \x80");
}

TEST_F(Wire, TheSettingPicksTheCodePageAndUtf8AlwaysReads) {
    SetWireEncoding(TextEncoding::Windows1251);
    EXPECT_EQ(fromWire("\xCF\xF0\xE8\xE2\xE5\xF2"), QString::fromUtf8("Привет"));
    EXPECT_EQ(fromWire("\xC5\x81\xC3\xB3\x64\xC5\xBA"), QString::fromUtf8("Łódź"));
    EXPECT_EQ(toWire(QString::fromUtf8("Привет")), "\xCF\xF0\xE8\xE2\xE5\xF2");
    // Not in Windows-1251: the line goes as UTF-8, never with a "?".
    EXPECT_EQ(toWire(QString::fromUtf8("Привет Łódź")),
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xC5\x81\xC3\xB3\x64\xC5\xBA");
    SetWireEncoding(TextEncoding::Windows1252);
    EXPECT_EQ(fromWire("\xCF\xF0"), QString::fromUtf8("Ïð"));
    // Stored texts are UTF-8 and read back whatever the setting.
    EXPECT_EQ(fromWire(toStored(QString::fromUtf8("Привет"))), QString::fromUtf8("Привет"));
}

} // namespace
