/*
 * Steps through waits of 5, 15, 30 and 60 seconds, then stays at 60 until a reset.
 */
#include "core/irc/reconnect_backoff.h"

namespace vantalo {

int ReconnectBackoff::Next() {
    static constexpr int kDelays[] = {5, 15, 30, 60};
    constexpr int kLast = static_cast<int>(sizeof kDelays / sizeof kDelays[0]) - 1;
    const int delay = kDelays[attempts_ < kLast ? attempts_ : kLast];
    if (attempts_ < kLast) ++attempts_;
    return delay;
}

int ReconnectBackoff::AfterSession(double seconds) {
    // Negative seconds fail this test, so the run continues.
    if (seconds >= kSessionThatLastedSeconds) Reset();
    return Next();
}

} // namespace vantalo
