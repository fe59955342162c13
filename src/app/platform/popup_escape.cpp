#include "app/platform/popup_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vantalo {

bool PopupEscapeFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    // Each delivery by the platform enters at a window; from there it goes
    // to the list or the dialog's widgets (and by then the list may be
    // closed already), so deliveries are told apart here.
    if (!watched->isWindowType())
        return false;
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            armed_ = false;
        return false;
    }
    if (QApplication::activePopupWidget()) {
        if (!key->isAutoRepeat()) {
            armed_ = true;
            pressTime_ = key->timestamp();
        }
        return false;
    }
    if (armed_ && (key->isAutoRepeat() || key->timestamp() == pressTime_))
        return true; // the list's press once more: not the dialog's
    // A new press of its own: the dialog's Escape.
    armed_ = false;
    return false;
}

} // namespace vantalo
