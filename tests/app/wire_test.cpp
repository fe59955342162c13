#include "app/platform/wire.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using vantalo::fromWire;
using vantalo::toWire;

TEST(Wire, Windows1252BytesBecomeTheirCharacters) {
    EXPECT_EQ(fromWire("\xDF"), QString::fromUtf8("ß"));
    EXPECT_EQ(fromWire("\x80 5"), QString::fromUtf8("€ 5"));
    EXPECT_EQ(toWire(QString::fromUtf8("Straße €")), "Stra\xDF" "e \x80");
}
