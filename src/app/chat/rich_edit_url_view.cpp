#include "app/chat/rich_edit_url.h"

#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vantalo {

namespace {

// The zoom's steps, in percent.
constexpr std::array<int, 14> kZoomLevels{30, 50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

} // namespace

// ---- zoom ----

void TRichEditURL::SetZoom(int percent) {
    percent = std::clamp(percent, kZoomLevels.front(), kZoomLevels.back());
    if (percent == zoom_) return;
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const bool atTop = !atEnd && bar->value() == bar->minimum();
    zoom_ = percent;
    ForgetLayouts();
    UpdateRange();
    // The scroll bar counts lines: the same line stays at the bottom, the
    // end or the top stays in view.
    if (atEnd) bar->setValue(bar->maximum());
    else if (atTop) bar->setValue(bar->minimum());
    viewport()->update();
}

void TRichEditURL::ZoomIn() {
    const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom_);
    if (next != kZoomLevels.end()) SetZoom(*next);
}

void TRichEditURL::ZoomOut() {
    const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom_);
    if (next != kZoomLevels.begin()) SetZoom(*std::prev(next));
}

// ---- where the lines are, and scrolling ----

int TRichEditURL::TextWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int TRichEditURL::Room() const { return std::max(1, viewport()->height() - 2 * kMargin); }

int TRichEditURL::MaxLift(int line) const {
    return line >= 0 && line < LineCount() ? std::max(0, LineHeight(line) - Room()) : 0;
}

int TRichEditURL::Lift() const {
    const QScrollBar* bar = verticalScrollBar();
    return bar->value() > bar->minimum() ? std::min(lift_, MaxLift(bar->value())) : 0;
}

void TRichEditURL::UpdateRange() {
    // The scroll bar counts lines: its value is the line shown at the
    // bottom of the view. At its minimum the view shows the log from its
    // first line: that is the last of the first lines that fill the view
    // when they fill it exactly, else the line before it, so the next value
    // shows the line cut at the bottom whole (-1 when the first line alone
    // is taller than the view). Text that fits shows no scroll bar.
    const int count = LineCount();
    const int room = Room();
    while (!topFilled_ && topCount_ < count) {
        topHeight_ += LineHeight(topCount_);
        ++topCount_;
        if (topHeight_ >= room) topFilled_ = true;
    }
    const int last = std::max(0, count - 1);
    const int minimum = !topFilled_ ? last : topHeight_ > room ? topCount_ - 2 : topCount_ - 1;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(minimum, last);
}

std::vector<TRichEditURL::Placed> TRichEditURL::Place() const {
    std::vector<Placed> placed;
    const int count = LineCount();
    if (count == 0) return placed;
    const QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    if (bar->value() <= bar->minimum()) {
        int y = kMargin;
        for (int line = 0; line < count && y < height; ++line) {
            const int h = LineHeight(line);
            placed.push_back({line, y, h});
            y += h;
        }
        return placed;
    }
    int y = height - kMargin + Lift();
    for (int line = std::min(bar->value(), count - 1); line >= 0 && y > 0; --line) {
        const int h = LineHeight(line);
        y -= h;
        placed.push_back({line, y, h});
    }
    std::reverse(placed.begin(), placed.end());
    return placed;
}

void TRichEditURL::scrollContentsBy(int, int) {
    lift_ = std::exchange(nextLift_, 0);
    if (appending_) ScheduleRepaint();
    else viewport()->update();
}

long TRichEditURL::PositionAt(const QPoint& pos) const {
    const std::vector<Placed> placed = Place();
    if (placed.empty()) return -1;
    for (const Placed& p : placed) {
        if (pos.y() >= p.top + p.height && &p != &placed.back()) continue;
        const long lineStart = static_cast<long>(LineStart(p.line));
        if (pos.y() < p.top) return lineStart;
        const QTextLayout& layout = *LayoutOf(p.line).layout;
        const qreal y = pos.y() - p.top;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine l = layout.lineAt(i);
            if (y < l.y() + l.height() || i + 1 == layout.lineCount())
                return lineStart + l.xToCursor(pos.x() - kMargin);
        }
        return lineStart;
    }
    return -1;
}

bool TRichEditURL::LinkRangeAt(const QPoint& pos, long& start, long& length) const {
    for (const Placed& p : Place()) {
        if (pos.y() < p.top || pos.y() >= p.top + p.height) continue;
        const Layout& entry = LayoutOf(p.line);
        const qreal x = pos.x() - kMargin, y = pos.y() - p.top;
        for (int i = 0; i < entry.layout->lineCount(); ++i) {
            const QTextLine l = entry.layout->lineAt(i);
            if (y < l.y() || y >= l.y() + l.height()) continue;
            if (x < 0 || x >= l.naturalTextWidth()) return false;
            const int at = l.xToCursor(x, QTextLine::CursorOnCharacter);
            for (const TextRange& r : entry.links) {
                if (static_cast<std::size_t>(at) >= r.start && static_cast<std::size_t>(at) < r.start + r.length) {
                    start = static_cast<long>(LineStart(p.line) + r.start);
                    length = static_cast<long>(r.length);
                    return true;
                }
            }
            return false;
        }
        return false;
    }
    return false;
}

QRect TRichEditURL::PositionRect(long position) const {
    const int line = LineOf(position);
    for (const Placed& p : Place()) {
        if (p.line != line) continue;
        const QTextLayout& layout = *LayoutOf(line).layout;
        const int at = static_cast<int>(position - static_cast<long>(LineStart(line)));
        const QTextLine l = layout.lineForTextPosition(at);
        if (!l.isValid()) return {};
        const qreal x = l.cursorToX(at);
        const qreal next = at < layout.text().size() ? l.cursorToX(at + 1) : x + 1;
        return QRectF(kMargin + x, p.top + l.y(), std::max<qreal>(1, next - x), l.height()).toAlignedRect();
    }
    return {};
}

void TRichEditURL::EnsureVisible(long position) {
    if (IsEmpty()) return;
    const int line = LineOf(position);
    const int height = viewport()->height();
    // Of a line taller than the view, the row that holds the position.
    const bool tall = MaxLift(line) > 0;
    const QRect at = tall ? PositionRect(position) : QRect();
    if (tall && !at.isEmpty() && at.top() >= 0 && at.bottom() < height) return;
    for (const Placed& p : Place())
        if (p.line == line && p.top >= 0 && p.top + p.height <= height) return;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::max(line, bar->minimum()));
    if (!tall || bar->value() != line) return;
    const QTextLine row = LayoutOf(line).layout->lineForTextPosition(static_cast<int>(position - static_cast<long>(LineStart(line))));
    if (row.isValid())
        lift_ = std::clamp(LineHeight(line) - static_cast<int>(row.y()) - Room(), 0, MaxLift(line));
    viewport()->update();
}

void TRichEditURL::ScrollAction(int action) {
    // Steps up and down pass through a line taller than the view row by
    // row (a page at a time for page steps) before moving to the next line.
    QScrollBar* bar = verticalScrollBar();
    const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
    const bool up = action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
    if (!page && !up && action != QAbstractSlider::SliderSingleStepAdd) return;
    const int line = bar->value();
    const int lift = Lift();
    const int maxLift = line > bar->minimum() ? MaxLift(line) : 0; // the top shows the first lines
    int step = Room();
    if (!page && maxLift > 0) step = static_cast<int>(std::ceil(LayoutOf(line).layout->lineAt(0).height()));
    if (up && lift < maxLift) {
        lift_ = std::min(maxLift, lift + step);
    } else if (!up && lift > 0) {
        lift_ = std::max(0, lift - step);
    } else {
        const int to = bar->sliderPosition();
        if (!up && to != line) nextLift_ = MaxLift(to);
        return;
    }
    bar->setSliderPosition(line);
    viewport()->update();
}

} // namespace vantalo
