#include "app/docking/dockable_form.h"

#include "app/docking/dock_handler.h"
#include "app/docking/page_control_host.h"
#include "app/platform/screen_fit.h"
#include "core/docking/layout_text.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTabBar>

namespace vantalo {

TDockableForm::TDockableForm(const QString& caption, const QString& objectName, QMainWindow* owner)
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
    handler_ = GetDockHandler(owner);
    handler_->RegisterForm(this);
}

TDockableForm::~TDockableForm() {
    if (handler_)
        handler_->UnregisterForm(this);
}

QRect TDockableForm::ScreenBounds() const {
    if (isWindow())
        return geometry();
    // A tab that is not current sits out of sight; it shares the current
    // tab's bounds.
    QTabBar* bar = FindGroupTabBar(const_cast<TDockableForm*>(this));
    if (bar && handler_) {
        auto id = bar->tabData(bar->currentIndex()).value<quintptr>();
        for (TDockableForm* current : handler_->Forms())
            if (current != this && reinterpret_cast<quintptr>(current) == id &&
                current->parentWidget() == parentWidget())
                return QRect(current->mapToGlobal(QPoint(0, 0)), current->size());
    }
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void TDockableForm::FloatAt(const QRect& screenRect) {
    if (!isWindow())
        setFloating(true);
    setGeometry(screenRect);
}

void TDockableForm::Park() {
    QRect bounds = ScreenBounds();
    hide();
    FloatAt(bounds);
    SetPending(false, false);
}

// Qt's docking calls leave a floating dock widget floating.
void TDockableForm::DockInto(Qt::DockWidgetArea area, Qt::Orientation orientation) {
    owner_->addDockWidget(area, this, orientation);
    if (isWindow())
        setFloating(false);
}

void TDockableForm::DockBeside(TDockableForm* after, Qt::Orientation orientation) {
    owner_->splitDockWidget(after, this, orientation);
    if (isWindow())
        setFloating(false);
}

void TDockableForm::DockAsTab(TDockableForm* anchor) {
    owner_->tabifyDockWidget(anchor, this);
    if (isWindow())
        setFloating(false);
}

void TDockableForm::ShowPending() {
    setVisible(pendingVisible_);
    pendingDocked_ = false;
}

std::string TDockableForm::SaveLayout() const {
    ToolWindowLayout l;
    QRect r = ScreenBounds();
    l.Left = r.left();
    l.Top = r.top();
    l.Width = r.width();
    l.Height = r.height();
    l.Visible = !isHidden();
    l.Floating = isWindow();
    return WriteToolWindowLayout(l);
}

void TDockableForm::LoadLayout(const std::string& text) {
    ToolWindowLayout l = ReadToolWindowLayout(text);
    QRect bounds(l.Left, l.Top, l.Width, l.Height);
    if (l.Floating) {
        SetPending(false, l.Visible);
        // Saved on a screen that may be smaller now, or gone.
        FloatAt(FitRectToScreens(bounds));
        setVisible(l.Visible);
    } else {
        // Docked windows go back into their panel through its stored
        // arrangement; until then the form waits parked, with its size.
        hide();
        if (!isWindow())
            setFloating(true);
        resize(bounds.size());
        SetPending(true, l.Visible);
    }
}

void TDockableForm::closeEvent(QCloseEvent* event) {
    if (CanClose())
        QDockWidget::closeEvent(event);
    else
        event->ignore();
}

void TDockableForm::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (handler_)
        handler_->FormShown(this);
}

void TDockableForm::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    if (handler_)
        handler_->FormHidden(this);
}

void TDockableForm::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    if (handler_)
        handler_->FormResized(this);
}

} // namespace vantalo
