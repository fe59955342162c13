#include "app/platform/list_view.h"

#include <QAbstractItemView>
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
            const QModelIndex at =
                view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid())
                view_->setCurrentIndex(at);
            else
                view_->clearSelection();
            if (onDoubleClick_) onDoubleClick_();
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

} // namespace

void SetListColors(QAbstractItemView* view, const QColor& background, const QColor& text) {
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Text, text);
    view->setPalette(pal);
}

void WatchListMouse(QAbstractItemView* view, std::function<void()> onDoubleClick,
                    std::function<void()> onMouseMove) {
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(
        new ListMouseFilter(view, std::move(onDoubleClick), std::move(onMouseMove)));
}

} // namespace vantalo
