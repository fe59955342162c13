#include "core/app/window_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vantalo {

namespace {

std::int64_t OverlapArea(const WindowRect& a, const WindowRect& b) {
    const std::int64_t w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between the nearest points of two rectangles.
std::int64_t GapSquared(const WindowRect& a, const WindowRect& b) {
    const std::int64_t dx = std::max({0, b.left - a.right(), a.left - b.right()});
    const std::int64_t dy = std::max({0, b.top - a.bottom(), a.top - b.bottom()});
    return dx * dx + dy * dy;
}

bool Contains(const WindowRect& outer, int x, int y) {
    return x >= outer.left && x < outer.right() && y >= outer.top && y < outer.bottom();
}

// Whether every pixel of `frame` lies on some screen. The screens' edges cut
// the frame into cells, each wholly on a screen or wholly off all of them,
// so one point per cell decides.
bool WhollyVisible(const std::vector<WindowRect>& screens, const WindowRect& frame) {
    std::vector<int> xs{frame.left, frame.right()}, ys{frame.top, frame.bottom()};
    for (const WindowRect& s : screens) {
        for (int x : {s.left, s.right()})
            if (x > frame.left && x < frame.right()) xs.push_back(x);
        for (int y : {s.top, s.bottom()})
            if (y > frame.top && y < frame.bottom()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] == xs[i + 1]) continue;
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j] == ys[j + 1]) continue;
            const bool covered = std::any_of(screens.begin(), screens.end(), [&](const WindowRect& s) {
                return Contains(s, xs[i], ys[j]);
            });
            if (!covered) return false;
        }
    }
    return true;
}

WindowRect FitBounded(const std::vector<WindowRect>& screens, const WindowRect& frame) {
    if (WhollyVisible(screens, frame)) return frame;

    // The screen it overlaps most; with no overlap, the nearest one.
    const WindowRect* target = nullptr;
    std::int64_t bestOverlap = 0;
    for (const WindowRect& s : screens)
        if (const std::int64_t a = OverlapArea(s, frame); a > bestOverlap) {
            bestOverlap = a;
            target = &s;
        }
    if (!target) {
        std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
        for (const WindowRect& s : screens)
            if (const std::int64_t g = GapSquared(s, frame); g < bestGap) {
                bestGap = g;
                target = &s;
            }
    }

    WindowRect fitted = frame;
    fitted.width = std::min(frame.width, target->width);
    fitted.height = std::min(frame.height, target->height);
    fitted.left = std::clamp(frame.left, target->left, target->right() - fitted.width);
    fitted.top = std::clamp(frame.top, target->top, target->bottom() - fitted.height);
    return fitted;
}

} // namespace

WindowRect FitToScreens(const std::vector<WindowRect>& available, const WindowRect& frame) {
    std::vector<WindowRect> screens;
    for (const WindowRect& s : available)
        if (!s.empty()) screens.push_back(s);
    if (screens.empty() || frame.empty()) return frame;
    // The stored layout may be edited by hand: edges far past any screen
    // are brought near enough that no sum of them overflows.
    constexpr int kFar = 1 << 24;
    WindowRect bounded = frame;
    bounded.left = std::clamp(frame.left, -kFar, kFar);
    bounded.top = std::clamp(frame.top, -kFar, kFar);
    bounded.width = std::min(frame.width, kFar);
    bounded.height = std::min(frame.height, kFar);
    return FitBounded(screens, bounded);
}

} // namespace vantalo
