#include "app/docking/dockable_form.h"

#include "app/docking/dock_handler.h"
#include "core/docking/layout_text.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace vantalo {

TDockableForm::TDockableForm(const QString& caption, const QString& objectName,
                             QMainWindow* owner)
    : QDockWidget(caption, owner), owner_(owner) {
    setObjectName(objectName);
    // No close button: the user cannot close a tool window, only move it.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Panels keep a minimum thickness while they show a tool window.
    setMinimumSize(TDockHandler::MinimumSize, TDockHandler::MinimumSize);
    // The form starts parked: known to the main window, floating, hidden.
    hide();
    owner->addDockWidget(Qt::RightDockWidgetArea, this);
    setFloating(true);
    hide();
    GetDockHandler(owner)->RegisterForm(this);
}

TDockableForm::~TDockableForm() {
    if (TDockHandler* handler = FindDockHandler(owner_)) handler->UnregisterForm(this);
}

QRect TDockableForm::ScreenBounds() const {
    if (isFloating()) return frameGeometry();
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void TDockableForm::FloatAt(const QRect& screenRect) {
    if (!isFloating()) setFloating(true);
    setGeometry(screenRect);
}

std::string TDockableForm::SaveLayout() const {
    ToolWindowLayout l;
    QRect r = ScreenBounds();
    l.Left = r.left();
    l.Top = r.top();
    l.Width = r.width();
    l.Height = r.height();
    l.Visible = !isHidden();
    l.Floating = isFloating();
    return WriteToolWindowLayout(l);
}

void TDockableForm::LoadLayout(const std::string& text) {
    ToolWindowLayout l = ReadToolWindowLayout(text);
    QRect bounds(l.Left, l.Top, l.Width, l.Height);
    if (l.Floating) {
        FloatAt(bounds);
    } else {
        // Docked windows go back into their panel through its stored
        // arrangement; until then the form waits parked, with its size.
        if (!isFloating()) setFloating(true);
        resize(bounds.size());
    }
    setVisible(l.Visible);
}

void TDockableForm::closeEvent(QCloseEvent* event) {
    if (CanClose())
        QDockWidget::closeEvent(event);
    else
        event->ignore();
}

void TDockableForm::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (TDockHandler* handler = FindDockHandler(owner_)) handler->FormShown(this);
}

void TDockableForm::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    if (TDockHandler* handler = FindDockHandler(owner_)) handler->FormHidden(this);
}

} // namespace vantalo
