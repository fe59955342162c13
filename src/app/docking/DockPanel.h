#pragma once
// The docking system of the main window: edge panels, tabbed hosts, the
// tool-window base and their coordinator.
#include "app/docking/dock_handler.h"
#include "app/docking/dockable_form.h"
