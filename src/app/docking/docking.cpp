/*
 * Prepares the main window for nested and tabbed docking, then makes one panel per edge, each
 * registering itself with the window's handler.
 */
#include "app/docking/docking.h"

#include <QMainWindow>

namespace vantalo {

std::array<TDockPanel*, 4> CreateDockPanels(QMainWindow* owner) {
    owner->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                          QMainWindow::AllowTabbedDocks | QMainWindow::GroupedDragging);
    owner->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    // The owner is each panel's QObject parent and deletes it; callers must not.
    return {new TDockPanel("DockPanel1", Qt::RightDockWidgetArea, owner),
            new TDockPanel("DockPanel2", Qt::TopDockWidgetArea, owner),
            new TDockPanel("DockPanel3", Qt::LeftDockWidgetArea, owner),
            new TDockPanel("DockPanel4", Qt::BottomDockWidgetArea, owner)};
}

} // namespace vantalo
