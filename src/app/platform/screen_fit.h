#pragma once
// Restored geometry fitted to the desktop's screens as they are now (the rule
// is FitToScreens of the core, on the screens' available areas).
#include <QRect>

class QWidget;

namespace vantalo {

// Positions of windows cannot be set or read there: only sizes are fitted.
bool WindowPositionsFixedByDesktop();

// A window's frame rectangle fitted to the screens.
QRect FitRectToScreens(const QRect& frame);

// A top-level window fitted as it stands: its frame (title bar included where
// the desktop reports it) moved and its size reduced so that it is wholly on
// a screen. A window that already is stays where it is.
void FitWindowToScreens(QWidget* window);

// A window opened in the middle of its screen, then fitted to it.
void CenterAndFitWindow(QWidget* window);

} // namespace vantalo
