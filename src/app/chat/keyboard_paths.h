#pragma once
// The main window without a mouse: F6 and Shift+F6 move the focus between
// the input line, the chat log, the user list and the game list (docked or
// floating); Ctrl+F opens the find dialog, F3 and Shift+F3 find the next
// and the previous hit; Shift+F10 and the Menu key open the context menu
// of the focused part.
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace vantalo {

class TRichEditURL;

class TKeyboardPaths : public QObject {
    Q_OBJECT
public:
    // `stops`: the parts F6 moves through, in order; `owner` the main window,
    // whose windows (its floating tool windows too) the keys work in.
    TKeyboardPaths(QWidget* owner, TRichEditURL* log, std::vector<QWidget*> stops);

    // The next (or previous) part that shows; it gets the focus.
    void MoveFocus(bool forward);
    // F3 / Shift+F3: the find dialog's text and options; without a text
    // yet, the dialog opens.
    void FindAgain(bool down);
    // The context menu of the part with the focus, as the Menu key gives it.
    void OpenContextMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OwnsWindow(const QWidget* window) const;

    QWidget* owner_;
    TRichEditURL* log_;
    std::vector<QPointer<QWidget>> stops_;
};

} // namespace vantalo
