#pragma once
// The waits between attempts to get a lost connection back: short at first,
// then once a minute, so a server that is down for a while is not hammered.

namespace vantalo {

class ReconnectBackoff {
public:
    // Seconds to wait before the next attempt; each call counts one attempt.
    int Next();
    // A connection was registered again: the next loss starts from the start.
    void Reset() { attempts_ = 0; }

private:
    int attempts_ = 0;
};

} // namespace vantalo
