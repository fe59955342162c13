/*
 * Line edits whose look follows focus and enabled state, and a variant that filters typed
 * characters. The setters and focus handlers change a field and then call ApplyLook, which derives
 * alignment and palette from the fields, so a new field affecting the look belongs there too.
 */
#include "app/lobby/um_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace vantalo {

TumEdit::TumEdit(QWidget* parent) : QLineEdit(parent) {
    // Until SetColorDisabled is called, a disabled box keeps the background of an active one.
    colorDisabled_ = QApplication::palette().color(QPalette::Active, QPalette::Base);
    ApplyLook();
}

void TumEdit::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    ApplyLook();
}

void TumEdit::SetColorDisabled(const QColor& color) {
    colorDisabled_ = color;
    ApplyLook();
}

void TumEdit::ApplyLook() {
    // Left while typing, so the caret and the text do not jump about.
    setAlignment(hasFocus_ ? Qt::AlignLeft | Qt::AlignVCenter : alignment_ | Qt::AlignVCenter);
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Base, colorDisabled_);
    p.setColor(QPalette::Disabled, QPalette::Text,
               QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    setPalette(p);
    update();
}

void TumEdit::focusInEvent(QFocusEvent* event) {
    hasFocus_ = true;
    ApplyLook();
    QLineEdit::focusInEvent(event);
}

void TumEdit::focusOutEvent(QFocusEvent* event) {
    // Updated before the base handler, which can emit editingFinished, so slots already see the
    // unfocused state.
    hasFocus_ = false;
    ApplyLook();
    QLineEdit::focusOutEvent(event);
}

void TumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // Also runs after a drag selection that began in the box, wherever the button is released.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TumEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

TumValidEdit::TumValidEdit(QWidget* parent) : TumEdit(parent) {}

void TumValidEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        // These keys pass unfiltered because several carry a control character as text, which the
        // filter would reject.
        TumEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Keys that type nothing (arrows, Home, End) only move the caret.
    if (!ValidateChars || text.isEmpty()) {
        TumEdit::keyPressEvent(event);
        return;
    }
    QString accepted;
    // One key event can carry several characters: with digits allowed, "1a" inserts only "1".
    for (QChar c : text)
        if (ValidChars.contains(c))
            accepted += c;
    if (accepted == text) {
        TumEdit::keyPressEvent(event);
    } else {
        // Ctrl shortcuts arrive as control characters and go the same way.
        if (!accepted.isEmpty())
            insert(accepted);
        // Accepted even when nothing was inserted, so a rejected key does not travel on to the
        // parent widget.
        event->accept();
    }
}

} // namespace vantalo
