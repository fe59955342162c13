#include "app/chat/reconnect.h"

#include <exception>

namespace vantalo {

TReconnect::TReconnect() {
    timer_.setObjectName(QStringLiteral("tmrReconnect"));
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Attempt(); });
}

void TReconnect::Registered() {
    armed_ = true;
    backoff_.Reset();
}

void TReconnect::Stop() {
    armed_ = false;
    timer_.stop();
    backoff_.Reset();
}

void TReconnect::Lost() {
    if (!armed_ || timer_.isActive()) return;
    if (Enabled && !Enabled()) {
        Stop();
        return;
    }
    const int seconds = backoff_.Next();
    if (AddLine) AddLine("Reconnecting in " + std::to_string(seconds) + " s...");
    timer_.start(seconds * SecondMs);
}

void TReconnect::Attempt() {
    if (!armed_) return;
    try {
        if (LogOn) LogOn();
    } catch (const std::exception& e) {
        // No connection was started, so no disconnect will follow: wait again.
        if (AddLine) AddLine(e.what());
        Lost();
    }
}

} // namespace vantalo
