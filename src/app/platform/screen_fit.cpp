#include "app/platform/screen_fit.h"

#include "core/app/window_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace vantalo {

namespace {

WindowRect ToWindowRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QRect ToQRect(const WindowRect& r) { return QRect(r.left, r.top, r.width, r.height); }

std::vector<WindowRect> AvailableAreas() {
    std::vector<WindowRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(ToWindowRect(screen->availableGeometry()));
    return areas;
}

} // namespace

bool WindowPositionsFixedByDesktop() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// On Wayland the compositor places the window: only its size is fitted, to
// the screen it is on (or will most likely take, the primary one).
QRect Fitted(const QRect& frame, const QScreen* screen) {
    if (!WindowPositionsFixedByDesktop())
        return ToQRect(FitToScreens(AvailableAreas(), ToWindowRect(frame)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return frame;
    const QRect area = screen->availableGeometry();
    const WindowRect placed = ToWindowRect(QRect(area.topLeft(), frame.size()));
    const WindowRect size = FitToScreens({ToWindowRect(area)}, placed);
    return QRect(frame.x(), frame.y(), size.width, size.height);
}

} // namespace

QRect FitRectToScreens(const QRect& frame) { return Fitted(frame, nullptr); }

void FitWindowToScreens(QWidget* window) {
    if (!window || !window->isWindow()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect frame = window->frameGeometry();
    const QRect fitted = Fitted(frame, window->screen());
    if (fitted == frame) return;
    // The frame moves and shrinks; the client area inside it by as much.
    window->resize(window->size() - (frame.size() - fitted.size()));
    if (!WindowPositionsFixedByDesktop()) window->move(fitted.topLeft());
}

void CenterAndFitWindow(QWidget* window) {
    if (!window) return;
    if (QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    FitWindowToScreens(window);
}

} // namespace vantalo
