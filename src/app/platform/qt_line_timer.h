#pragma once
// The engine's one-shot timer over QTimer, and its steady clock.
#include "core/irc/line_socket.h"

#include <QTimer>

namespace vantalo {

class QtLineTimer : public LineTimer {
public:
    QtLineTimer();

    void Start(std::int64_t ms) override;
    void Stop() override;

private:
    QTimer timer_;
};

// Milliseconds of a steady clock (never set back).
std::int64_t SteadyMilliseconds();

} // namespace vantalo
