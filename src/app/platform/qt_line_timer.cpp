#include "app/platform/qt_line_timer.h"

#include <QElapsedTimer>

#include <algorithm>

namespace vantalo {

QtLineTimer::QtLineTimer() {
    timer_.setSingleShot(true);
    // Pacing is counted in seconds: a coarse timer would fire late, a
    // precise one costs nothing at a few wake-ups a second.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (fired) fired();
    });
}

void QtLineTimer::Start(std::int64_t ms) {
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, 24LL * 3600 * 1000)));
}

void QtLineTimer::Stop() { timer_.stop(); }

std::int64_t SteadyMilliseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

} // namespace vantalo
