#pragma once
// What the tool windows' lists share: their colours, and the mouse on them.
#include <QColor>

#include <functional>

class QAbstractItemView;
class QFrame;

namespace vantalo {

// Background and text colours of a list.
void SetListColors(QAbstractItemView* view, const QColor& background, const QColor& text);

// A left double click selects the row under the mouse (or clears the
// selection off the rows), as the click would, then runs onDoubleClick;
// every mouse move runs onMouseMove (the status bar hint). Either may be
// empty.
void WatchListMouse(QAbstractItemView* view, std::function<void()> onDoubleClick,
                    std::function<void()> onMouseMove);

// Return or Enter on the list runs onReturn (the row's main action). The
// list's current row also follows its selection when the keyboard focus
// comes, so a row selected while the list had no focus is where the keys
// (and a screen reader) start.
void WatchListKeys(QAbstractItemView* view, std::function<void()> onReturn);

// Selects a row (-1: none). A list with the keyboard focus moves its
// current row there too; a list without it only changes its selection,
// since moving the current row tells a screen reader that the focus went
// into the list.
void SelectRowQuietly(QAbstractItemView* view, int row, int column);

// A frame around the widget in the highlight colour while it has the
// keyboard focus (the desktop's styles draw none around these views).
void ShowFocusFrame(QFrame* frame);

} // namespace vantalo
