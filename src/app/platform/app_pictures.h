#pragma once
// The program's own pictures, drawn at run time so no image file is needed;
// icons carry a drawing for each size, banners are drawn for a pixel ratio
// (device pixels to a logical pixel; show them with ShowDrawnPicture).
#include <QIcon>
#include <QPixmap>

namespace vantalo {

// The application icon: a speech bubble with the program's initial.
QIcon AppIcon();
// The tray pictures through which the tray icon cycles while blinking
// (index 0 is also the resting picture).
QIcon TrayPicture(int index);
// The log-on dialog's banner, 302 x 100.
QPixmap LoginBanner(qreal dpr = 1);
// The about box's banner, 400 x 131.
QPixmap AboutBanner(qreal dpr = 1);

} // namespace vantalo
