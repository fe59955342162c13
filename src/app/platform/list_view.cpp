/*
 * Adds mouse, keyboard and focus behaviour to item views through Qt event filters. Each filter is
 * a child of the widget it watches and goes with it. Mouse events are caught on the viewport, key
 * and focus events on the view itself, as Qt delivers them there. SelectRowQuietly may leave the
 * current row behind the selection; ListKeyFilter brings it up to date when the focus comes.
 */
#include "app/platform/list_view.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantalo {

namespace {

class ListMouseFilter : public QObject {
public:
    ListMouseFilter(QAbstractItemView* view, std::function<void()> onDoubleClick,
                    std::function<void()> onMouseMove)
        : QObject(view->viewport()), view_(view), onDoubleClick_(std::move(onDoubleClick)),
          onMouseMove_(std::move(onMouseMove)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The filter watches the viewport, so the event position is already in the coordinates
            // indexAt expects.
            const QModelIndex at =
                view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid())
                view_->setCurrentIndex(at);
            else
                view_->clearSelection();
            // The selection is settled by now, so the callback can act on it. It also runs for a
            // double click off the rows, with nothing selected.
            if (onDoubleClick_) onDoubleClick_();
            // Ends the event here, so the view does not handle the same double click as well.
            return true;
        }
        if (event->type() == QEvent::MouseMove && onMouseMove_) onMouseMove_();
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* view_;
    std::function<void()> onDoubleClick_;
    std::function<void()> onMouseMove_;
};

class ListKeyFilter : public QObject {
public:
    ListKeyFilter(QAbstractItemView* view, std::function<void()> onReturn)
        : QObject(view), view_(view), onReturn_(std::move(onReturn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The Enter key of the keypad carries KeypadModifier, so that bit is masked out.
            // Ctrl+Return keeps a bit set and goes on to the view, as does a plain Return without
            // a callback.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & ~Qt::KeypadModifier) && onReturn_) {
                onReturn_();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            QItemSelectionModel* selection = view_->selectionModel();
            const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
            // Without a current index its row is -1, which differs from any selected row. With row
            // 4 selected and row 0 current, the current row moves to 4; NoUpdate keeps the
            // selection as it is.
            if (!rows.isEmpty() && selection->currentIndex().row() != rows.first().row())
                selection->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* view_;
    std::function<void()> onReturn_;
};

class FocusFrameFilter : public QObject {
public:
    explicit FocusFrameFilter(QFrame* frame) : QObject(frame), frame_(frame) { Paint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) Paint();
        return QObject::eventFilter(watched, event);
    }

private:
    // Writes only WindowText and reads only Highlight and Mid, so repeated calls start from the
    // same source colours.
    void Paint() {
        // A plain box frame draws in the window text colour: the highlight
        // colour with the focus, a quiet grey without it.
        QPalette pal = frame_->palette();
        pal.setColor(QPalette::WindowText, frame_->hasFocus() ? pal.color(QPalette::Active, QPalette::Highlight)
                                                               : pal.color(QPalette::Mid));
        frame_->setPalette(pal);
        frame_->update();
    }
    QFrame* frame_;
};

} // namespace

void WatchListKeys(QAbstractItemView* view, std::function<void()> onReturn) {
    view->installEventFilter(new ListKeyFilter(view, std::move(onReturn)));
}

void SelectRowQuietly(QAbstractItemView* view, int row, int column) {
    QItemSelectionModel* selection = view->selectionModel();
    QAbstractItemModel* model = view->model();
    if (!selection || !model) return;
    // In a list of 3 rows, both -1 and 3 end here. Only the selection goes; the current index
    // stays.
    if (row < 0 || row >= model->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex at = model->index(row, column);
    // The Rows flag widens the selection to the whole row, so with the focus the column only
    // decides which cell becomes current.
    if (view->hasFocus())
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ShowFocusFrame(QFrame* frame) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    frame->installEventFilter(new FocusFrameFilter(frame));
}

// Starts from the view's own palette, so roles not set here are kept, among them the WindowText
// that colours the focus frame.
void SetListColors(QAbstractItemView* view, const QColor& background, const QColor& text) {
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Text, text);
    view->setPalette(pal);
}

void WatchListMouse(QAbstractItemView* view, std::function<void()> onDoubleClick,
                    std::function<void()> onMouseMove) {
    // Without tracking, Qt reports mouse moves only while a button is held down.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(
        new ListMouseFilter(view, std::move(onDoubleClick), std::move(onMouseMove)));
}

} // namespace vantalo
