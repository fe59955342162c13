// Restored window geometry fitted to the screens: a table of desktops (the
// available areas in logical pixels, as the desktop reports them at its scale
// factor) and saved frames.
#include "core/app/window_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantalo {

// Makes a failed comparison print as "0,0 1366x728" instead of raw bytes. GoogleTest finds it by
// argument type, so it must stay in the namespace of WindowRect, outside the unnamed one.
void PrintTo(const WindowRect& r, std::ostream* os) {
    *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

// The table fills these by position, so the order of the fields matters. An empty list of screens
// is a valid case.
struct FitCase {
    std::string name;
    std::vector<WindowRect> screens;
    WindowRect saved;
    WindowRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// Laptop and netbook screens with a 40-pixel panel at the bottom.
const WindowRect k1366{0, 0, 1366, 728};
const WindowRect k1024{0, 0, 1024, 576};
const WindowRect k2560{0, 0, 2560, 1560};
// The same screen as k2560 at scale factor 2: 2560x1560 halves to 1280x780.
const WindowRect k2560At2x{0, 0, 1280, 780};
// These three stand edge to edge, meeting at x = 0 and x = 1920. The outer two are 56 pixels
// shorter than the primary one, so a frame can be too low on one and fit on its neighbour.
const WindowRect kLeftOfPrimary{-1280, 0, 1280, 1024};
const WindowRect kPrimary{0, 0, 1920, 1080};
const WindowRect kRightOfPrimary{1920, 0, 1280, 1024};

// A frame too big for its screen shrinks to it, and then moves only as far as needed: 469 high on
// a 576-high screen gives top 107, and 500 wide on screens ending at 3200 gives left 2700. A frame
// wholly covered by two screens together stays. In the overflow case left plus width is
// 4294963000, past the range of a 32-bit int, so edges cannot be added in that type.
const FitCase kCases[] = {
    {"SavedOnABiggerScreenShrinksToTheLaptop", {k1366}, {-217, -179, 1800, 1100}, {0, 0, 1366, 728}},
    {"DesignSizeFitsTheNetbookUnchanged", {k1024}, {100, 50, 702, 469}, {100, 50, 702, 469}},
    {"PartlyBelowTheNetbookMovesUpTheLeastDistance", {k1024}, {300, 300, 702, 469}, {300, 107, 702, 469}},
    {"TallerThanTheNetbookShrinksInHeightOnly", {k1024}, {10, -40, 702, 700}, {10, 0, 702, 576}},
    {"FitsTheBigScreenAtScaleOne", {k2560}, {380, 250, 1800, 1100}, {380, 250, 1800, 1100}},
    {"SavedAtScaleOneShrinksAtScaleTwo", {k2560At2x}, {-520, -312, 1800, 1100}, {0, 0, 1280, 780}},
    {"AcrossTwoScreensSideBySideIsKept", {kPrimary, kRightOfPrimary}, {1700, 100, 500, 400}, {1700, 100, 500, 400}},
    {"OffTheBottomOfTheShorterScreenMovesUpOnIt", {kPrimary, kRightOfPrimary}, {2300, 800, 500, 400}, {2300, 624, 500, 400}},
    {"MostlyOnTheSecondScreenGoesWhollyOntoIt", {kPrimary, kRightOfPrimary}, {2900, 100, 500, 400}, {2700, 100, 500, 400}},
    {"ScreenAtNegativeCoordinatesKeepsItsWindow", {kLeftOfPrimary, kPrimary}, {-1200, 300, 600, 400}, {-1200, 300, 600, 400}},
    {"OffTheLeftOfTheNegativeScreenMovesRight", {kLeftOfPrimary, kPrimary}, {-1500, 200, 600, 400}, {-1280, 200, 600, 400}},
    {"TitleBarAboveTheNegativeScreenComesDown", {kLeftOfPrimary, kPrimary}, {-900, -30, 600, 400}, {-900, 0, 600, 400}},
    {"ScreenOnTheRightIsGoneNearestTakesIt", {kPrimary}, {2200, 100, 500, 400}, {1420, 100, 500, 400}},
    {"ScreenOnTheLeftIsGoneNearestTakesIt", {k1366}, {-1000, 300, 600, 400}, {0, 300, 600, 400}},
    {"BiggerThanEveryScreenShrinksToTheOneItOverlapsMost", {kLeftOfPrimary, kPrimary}, {-100, -50, 2600, 1400}, {0, 0, 1920, 1080}},
    {"NoScreenKeepsTheFrame", {}, {-5000, -5000, 300, 200}, {-5000, -5000, 300, 200}},
    {"EdgesEditedFarPastAnyScreenComeBackWithoutOverflow", {k1366}, {2147483000, -2147483000, 2147480000, 1000}, {0, 0, 1366, 728}},
    {"AFarEdgeOfAFittingSizeComesOnScreen", {k1366}, {2147483000, 100, 1000, 500}, {366, 100, 1000, 500}},
    {"EmptyScreensAreIgnored", {{0, 0, 0, 0}, k1366}, {1300, 700, 300, 200}, {1066, 528, 300, 200}},
};

class FitToScreensTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToScreensTable, GivesTheFittedFrame) {
    const FitCase& c = GetParam();
    // The order of the screens must not be relied on: the empty one comes first in its case, and
    // the primary one is second where a screen stands on its left.
    const WindowRect fitted = FitToScreens(c.screens, c.saved);
    EXPECT_EQ(fitted, c.expected);
    // Fitting a fitted frame changes nothing.
    EXPECT_EQ(FitToScreens(c.screens, fitted), fitted);
}

// Uses the case name as the test name instead of a running number. GoogleTest accepts only
// letters, digits and underscores there, and each name has to be unique.
INSTANTIATE_TEST_SUITE_P(Desktops, FitToScreensTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

} // namespace
} // namespace vantalo
