#pragma once
// The waits between attempts to get a lost connection back: short at first,
// then once a minute, so a server that is down for a while is not hammered.
// Only a session that lasted starts the waits from the beginning again: a
// server that takes the log-on and drops the link seconds later (a flood
// kill, a ban) is asked less and less often.

namespace vantalo {

class ReconnectBackoff {
public:
    // A session shorter than this counts as part of the same run of failures.
    static constexpr int kSessionThatLastedSeconds = 60;

    // Seconds to wait before the next attempt; each call counts one attempt.
    int Next();
    // The next wait after a session that lasted `seconds` (negative: there
    // was no session, the attempt itself failed).
    int AfterSession(double seconds);
    // The user logged on by hand: the next loss starts from the start.
    void Reset() { attempts_ = 0; }

private:
    int attempts_ = 0;
};

} // namespace vantalo
