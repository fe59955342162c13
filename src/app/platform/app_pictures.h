#pragma once
// The program's own pictures, drawn at run time so no image file is needed.
#include <QIcon>
#include <QPixmap>

namespace vantalo {

// The application icon: a speech bubble with the program's initial.
QIcon AppIcon();
// The tray pictures through which the tray icon cycles while blinking
// (index 0 is also the resting picture).
QIcon TrayPicture(int index);
// The log-on dialog's banner, 302 x 100.
QPixmap LoginBanner();
// The about box's banner, 400 x 131.
QPixmap AboutBanner();

} // namespace vantalo
