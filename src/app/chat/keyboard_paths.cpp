/*
 * Watches the key presses of the whole application and turns a few of them into focus moves,
 * searches and context menus. eventFilter first checks that the press is for the focused widget in
 * one of the program's own windows, then calls MoveFocus, FindAgain, OpenContextMenu or the log's
 * find dialog and swallows the key; other keys pass on untouched. The parts to walk are held as
 * QPointers, so a destroyed one reads as null and is skipped.
 */
#include "app/chat/keyboard_paths.h"

#include "app/chat/find_dialog.h"
#include "app/chat/rich_edit_url.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace vantalo {

TKeyboardPaths::TKeyboardPaths(QWidget* owner, TRichEditURL* log, std::vector<QWidget*> stops)
    : QObject(owner), owner_(owner), log_(log) {
    for (QWidget* w : stops) stops_.emplace_back(w);
    // Floating tool windows are windows of their own, so the keys are
    // watched for the whole application and taken only in our windows.
    qApp->installEventFilter(this);
}

bool TKeyboardPaths::OwnsWindow(const QWidget* window) const {
    if (!window) return false;
    if (window == owner_->window()) return true;
    // A floating tool window, or a floating group of them.
    for (const QPointer<QWidget>& stop : stops_)
        if (stop && stop->window() == window) return true;
    return false;
}

bool TKeyboardPaths::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only the focused widget's own delivery, once.
    if (widget != QApplication::focusWidget() || !OwnsWindow(widget->window())) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other flags, such as the keypad one, are masked out so that they do not stop a shortcut from
    // matching.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        MoveFocus(mods == Qt::NoModifier);
    } else if (key->key() == Qt::Key_F && mods == Qt::ControlModifier) {
        log_->ShowFindDialog();
    } else if (key->key() == Qt::Key_F3 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        FindAgain(mods == Qt::NoModifier);
    } else if ((key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
               (key->key() == Qt::Key_Menu && mods == Qt::NoModifier)) {
        OpenContextMenu();
    } else {
        return false;
    }
    return true;
}

void TKeyboardPaths::MoveFocus(bool forward) {
    std::vector<QWidget*> shown;
    for (const QPointer<QWidget>& stop : stops_)
        if (stop && stop->isVisible() && stop->isEnabled()) shown.push_back(stop);
    if (shown.empty()) return;
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit in a child of a part, so a part also counts as current when it contains
    // the focused widget.
    auto current = std::find_if(shown.begin(), shown.end(), [&](QWidget* w) {
        return focus && (focus == w || w->isAncestorOf(focus));
    });
    // With the focus outside all the shown parts, forward starts at the first and backward at the
    // last.
    int next = 0;
    const int n = static_cast<int>(shown.size());
    if (current != shown.end()) {
        const int at = static_cast<int>(current - shown.begin());
        // Adding n - 1 steps back without a negative operand: with 4 parts, back from 0 gives 3 %
        // 4 = 3, and forward from 3 gives 4 % 4 = 0.
        next = (at + (forward ? 1 : n - 1)) % n;
    } else if (!forward) {
        next = n - 1;
    }
    QWidget* target = shown[static_cast<std::size_t>(next)];
    // A floating tool window is its own window: bring it forward first.
    if (target->window() != QApplication::activeWindow()) target->window()->activateWindow();
    target->setFocus(Qt::TabFocusReason);
}

// The key gives the direction; the dialog's up and down buttons are not consulted.
void TKeyboardPaths::FindAgain(bool down) {
    // The dialog belongs to the log's window.
    FindDialog* dialog = owner_->window()->findChild<FindDialog*>();
    if (!dialog || dialog->findEdit()->text().isEmpty()) {
        log_->ShowFindDialog();
        return;
    }
    unsigned options = 0;
    if (dialog->wholeWordBox()->isChecked()) options |= foWholeWord;
    if (dialog->matchCaseBox()->isChecked()) options |= foMatchCase;
    log_->FDFind(dialog->findEdit()->text(), down, options);
}

void TKeyboardPaths::OpenContextMenu() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    QPoint at(8, 8);
    QWidget* receiver = focus;
    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        // At the current row, as a right-click there would.
        const QRect row = view->visualRect(view->currentIndex());
        // A row at (0, 40), 200 wide and 20 high, gives (99, 49); without a current row the
        // rectangle is empty and (8, 8) stays.
        if (!row.isEmpty()) at = row.center();
    } else if (focus == log_) {
        at = QPoint();
    }
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, receiver->mapToGlobal(at));
    // sendEvent delivers before it returns, so the event can live on the stack.
    QApplication::sendEvent(receiver, &request);
}

} // namespace vantalo
