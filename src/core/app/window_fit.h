#pragma once
// Fitting a restored window to the screens it may land on. A geometry saved
// on a bigger screen, at a smaller scale factor or on a screen that is gone
// would otherwise open with its title bar out of reach.
#include <vector>

namespace vantalo {

// A rectangle in logical pixels of the desktop (screens left of or above the
// primary one have negative coordinates).
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }   // one past the last column
    int bottom() const { return top + height; }  // one past the last row
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The frame geometry (title bar and borders included) the window should take.
// `available` holds each screen's available area (without panels and docks).
// A frame that lies wholly within the screens is kept as it is, also across
// two of them. Otherwise it goes to the screen it overlaps most, or the
// nearest one when it overlaps none: shrunk to that screen's available size
// where it is bigger, then moved the least distance that puts it wholly
// inside, so its title bar is always on the screen. With no screen (or only
// empty ones) the frame is kept.
WindowRect FitToScreens(const std::vector<WindowRect>& available, const WindowRect& frame);

} // namespace vantalo
