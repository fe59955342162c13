#pragma once
// What the tool windows' lists share: their colours, and the mouse on them.
#include <QColor>

#include <functional>

class QAbstractItemView;

namespace vantalo {

// Background and text colours of a list.
void SetListColors(QAbstractItemView* view, const QColor& background, const QColor& text);

// A left double click selects the row under the mouse (or clears the
// selection off the rows), as the click would, then runs onDoubleClick;
// every mouse move runs onMouseMove (the status bar hint). Either may be
// empty.
void WatchListMouse(QAbstractItemView* view, std::function<void()> onDoubleClick,
                    std::function<void()> onMouseMove);

} // namespace vantalo
