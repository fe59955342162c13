/*
 * Turns the end of a connection into one timed new log-on: Lost() starts the single-shot timer,
 * Attempt() calls LogOn, and a failure reported there goes back into Lost() for the next wait.
 * Stop() breaks that circle by clearing armed_.
 */
#include "app/chat/reconnect.h"

namespace vantalo {

namespace {

const char* const kByHand = "Files > Reconnect (or /reconnect) logs on again.";

} // namespace

TReconnect::TReconnect() {
    timer_.setObjectName(QStringLiteral("tmrReconnect"));
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Attempt(); });
}

void TReconnect::Starting() { armed_ = true; }

void TReconnect::Registered() {
    armed_ = true;
    session_.start();
}

void TReconnect::Stop() {
    armed_ = false;
    timer_.stop();
    session_.invalidate();
    backoff_.Reset();
}

void TReconnect::Lost(const std::string& why) {
    // A 90 s session gives 90000 / 1000 = 90.0; a loss before Registered() gives -1.0, which tells
    // the back-off there was no session.
    const double lasted =
        session_.isValid() ? double(session_.elapsed()) / (SecondMs > 0 ? SecondMs : 1) : -1.0;
    session_.invalidate();
    auto line = [&](const std::string& text) {
        if (AddLine) AddLine(why.empty() ? text : why + " " + text);
    };
    // A second report during a wait neither restarts the timer nor counts again in the back-off;
    // only its reason is shown.
    if (!armed_ || timer_.isActive()) {
        if (!why.empty() && AddLine) AddLine(why);
        return;
    }
    if (Enabled && !Enabled()) {
        Stop();
        line(kByHand);
        return;
    }
    const int seconds = backoff_.AfterSession(lasted);
    line("Reconnecting in " + std::to_string(seconds) + " s...");
    timer_.start(seconds * SecondMs);
}

void TReconnect::Now() {
    if (attempting_) return;
    timer_.stop();
    armed_ = true;
    Attempt();
}

void TReconnect::Attempt() {
    if (!armed_ || attempting_) return;
    if (!LogOn) return;
    attempting_ = true;
    LogOn([this](const std::string& failure) {
        attempting_ = false;
        // No connection was started, so no disconnect will follow: wait again.
        if (!failure.empty()) Lost(failure);
    });
}

} // namespace vantalo
