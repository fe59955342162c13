#include "app/platform/desktop_notifier.h"

namespace vantalo {

// The tray balloon is Windows' notification; it is shown with its own text.
void DesktopNotify(const QString&, const QString&) {}

} // namespace vantalo
