#pragma once
// The docking system of the main window: edge panels, tabbed hosts, the
// tool-window base and their coordinator.
#include "app/docking/dock_handler.h"
#include "app/docking/dock_panel.h"
#include "app/docking/dockable_form.h"
#include "app/docking/page_control_host.h"

#include <array>

class QMainWindow;

namespace vantalo {

// Sets the main window's docking options (nesting, tab groups that float as
// one window, tabs on top) and creates its four edge panels: DockPanel1
// right, DockPanel2 top, DockPanel3 left, DockPanel4 bottom.
std::array<TDockPanel*, 4> CreateDockPanels(QMainWindow* owner);

} // namespace vantalo
