#include "app/platform/tahoma.h"

namespace vantalo {

// A font of the system on Windows: asked for by name.
QFont TahomaFont(int pointSize) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(pointSize);
    return f;
}

} // namespace vantalo
