#pragma once
// A loopback port that refuses every connection for as long as this object
// lives: bound by a socket that never listens and does not share its
// address, so no other server of a parallel test can take it meanwhile (a
// port that was merely free a moment ago can be).
#include <QtGlobal>

namespace vantalo::test {

class RefusedLoopbackPort {
public:
    RefusedLoopbackPort();
    ~RefusedLoopbackPort();
    RefusedLoopbackPort(const RefusedLoopbackPort&) = delete;
    RefusedLoopbackPort& operator=(const RefusedLoopbackPort&) = delete;

    // 0 when no port could be bound.
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

} // namespace vantalo::test
