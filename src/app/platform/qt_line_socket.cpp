/*
 * Carries a text connection over TCP and reports it through the events callbacks. Connect picks a
 * route, direct or through a SOCKS proxy, and state_ moves from Connecting, by way of Socks4 if
 * needed, to Connected. Arriving bytes pass through reader_ and go out as single lines. Handlers
 * may destroy the socket, so code that goes on after one holds a copy of alive_ and checks it
 * before touching a member. Notifications caused by the caller's own calls are queued, so they
 * arrive after the call has returned.
 */
#include "app/platform/qt_line_socket.h"

#include "app/platform/wire.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtEndian>

#include <optional>

namespace vantalo {

namespace {

enum class Socks { None, V4, V4A, V5 };

// Empty and unknown levels are reported and the connection goes direct.
std::optional<Socks> SocksFromLevel(const std::string& level) {
    QString l = fromWire(level).trimmed().toUpper();
    if (l == "4") return Socks::V4;
    if (l == "4A") return Socks::V4A;
    if (l == "5") return Socks::V5;
    return std::nullopt;
}

// Returns 0 for what is no usable port: "abc", "0" and "70000" all give 0, while " 6667 " gives
// 6667.
quint16 PortFrom(const std::string& text) {
    bool ok = false;
    uint port = fromWire(text).trimmed().toUInt(&ok);
    return ok && port > 0 && port < 65536 ? static_cast<quint16>(port) : 0;
}

// Version 4, command 1 (connect), then port and address in network byte order, then the user code
// ended by NUL. Port 6667 with address 1 starts 04 01 1A 0B 00 00 00 01. A 4A request adds the
// host name and another NUL.
QByteArray Socks4Request(quint16 port, quint32 ipv4, const std::string& userCode,
                         const std::string& host4a) {
    QByteArray r;
    r.append(char(4)).append(char(1));
    char buf[4];
    qToBigEndian(port, buf);
    r.append(buf, 2);
    qToBigEndian(ipv4, buf);
    r.append(buf, 4);
    r.append(userCode.data(), qsizetype(userCode.size())).append('\0');
    if (!host4a.empty()) r.append(host4a.data(), qsizetype(host4a.size())).append('\0');
    return r;
}

} // namespace

QtLineSocket::QtLineSocket(QObject* parent) : QObject(parent), tcp_(new QTcpSocket(this)) {
    Wire();
}

QtLineSocket::QtLineSocket(QTcpSocket* accepted, QObject* parent)
    : QObject(parent), tcp_(accepted), state_(State::Connected) {
    // The wrapper takes over ownership. As the state is already Connected, no connected event
    // follows.
    tcp_->setParent(this);
    Wire();
}

QtLineSocket::~QtLineSocket() {
    *alive_ = false;
    // Signals are cut first, because abort() can emit disconnected and would call back into an
    // object being destroyed.
    tcp_->disconnect(this);
    tcp_->abort();
}

void QtLineSocket::Wire() {
    connect(tcp_, &QTcpSocket::connected, this, &QtLineSocket::OnTcpConnected);
    connect(tcp_, &QTcpSocket::readyRead, this, &QtLineSocket::OnReadyRead);
    connect(tcp_, &QTcpSocket::disconnected, this, &QtLineSocket::OnDisconnected);
    connect(tcp_, &QTcpSocket::errorOccurred, this, &QtLineSocket::OnSocketError);
}

// Runs notify from the event loop; Qt drops the queued call if this object is destroyed before
// then.
void QtLineSocket::Post(std::function<void()> notify) {
    QMetaObject::invokeMethod(this, std::move(notify), Qt::QueuedConnection);
}

// Proxy failures share the codes of the matching direct ones; errors without a case count as a
// reset connection.
int QtLineSocket::ErrorCode(QAbstractSocket::SocketError error) {
    using E = QAbstractSocket::SocketError;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
        return socket_error::kConnectionRefused;
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return socket_error::kHostNotFound;
    case E::SocketAccessError:
    case E::ProxyAuthenticationRequiredError:
        return socket_error::kAccessDenied;
    case E::SocketResourceError:
        return socket_error::kNoBuffers;
    case E::SocketTimeoutError:
    case E::ProxyConnectionTimeoutError:
        return socket_error::kTimedOut;
    case E::AddressInUseError:
        return socket_error::kAddressInUse;
    case E::SocketAddressNotAvailableError:
        return socket_error::kAddressInvalid;
    case E::NetworkError:
        return socket_error::kNetworkDown;
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
        return socket_error::kConnectionAborted;
    default:
        return socket_error::kConnectionReset;
    }
}

void QtLineSocket::Connect(const LineSocketSettings& settings) {
    settings_ = settings;
    reader_.Clear();
    std::optional<Socks> socks = SocksFromLevel(settings.SocksLevel);
    if (!socks) {
        // Captured now, since lastError_ may change before the queued call runs.
        const int pending = lastError_;
        Post([this, pending] {
            if (events.error) events.error(pending);
        });
    }
    if (!socks || TrimmedEmpty(settings.SocksServer)) socks = Socks::None;

    const quint16 port = PortFrom(settings.Port);
    state_ = State::Connecting;
    if (port == 0) {
        // Fail acts in the Connecting or Socks4 state, so the state is set above; queuing keeps
        // the callbacks out of Connect itself.
        Post([this] { Fail(socket_error::kAddressInvalid); });
        return;
    }
    const QString host = fromWire(settings.Host).trimmed();
    // Qt does this handshake itself, so its connected signal means the tunnel is ready.
    if (*socks == Socks::V5) {
        tcp_->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, fromWire(settings.SocksServer),
                                     PortFrom(settings.SocksPort), fromWire(settings.SocksUserCode),
                                     fromWire(settings.SocksPassword)));
        tcp_->connectToHost(host, port);
        return;
    }
    // Set explicitly, so neither an earlier Connect's proxy nor the application's default one
    // applies.
    tcp_->setProxy(QNetworkProxy::NoProxy);
    if (*socks == Socks::None) {
        tcp_->connectToHost(host, port);
        return;
    }
    if (*socks == Socks::V4A) {
        // The proxy resolves the name: 0.0.0.1 marks the form.
        StartSocks4(Socks4Request(port, 1, settings.SocksUserCode, settings.Host));
        return;
    }
    // An IPv4 address written out needs no lookup.
    QHostAddress literal;
    if (literal.setAddress(host) && literal.protocol() == QAbstractSocket::IPv4Protocol) {
        StartSocks4(Socks4Request(port, literal.toIPv4Address(), settings.SocksUserCode, {}));
        return;
    }
    // SOCKS 4 needs the address itself.
    auto alive = alive_;
    // The answer comes later, when the socket may be gone or the attempt given up; alive is tested
    // first because state_ is a member. The first IPv4 address is used, and a failed lookup,
    // having none, ends in host not found.
    QHostInfo::lookupHost(host, this, [this, alive, port](const QHostInfo& info) {
        if (!*alive || state_ != State::Connecting) return;
        for (const QHostAddress& a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                StartSocks4(Socks4Request(port, a.toIPv4Address(), settings_.SocksUserCode, {}));
                return;
            }
        Fail(socket_error::kHostNotFound);
    });
}

// Blanks and control characters count as empty. The unsigned type keeps bytes from 128 up from
// turning negative and passing as blanks.
bool QtLineSocket::TrimmedEmpty(const std::string& text) {
    for (unsigned char c : text)
        if (c > 32) return false;
    return true;
}

void QtLineSocket::StartSocks4(const QByteArray& request) {
    socksRequest_ = request;
    socksReply_.clear();
    const quint16 socksPort = PortFrom(settings_.SocksPort);
    if (socksPort == 0) {
        Post([this] { Fail(socket_error::kAddressInvalid); });
        return;
    }
    tcp_->connectToHost(fromWire(settings_.SocksServer).trimmed(), socksPort);
}

void QtLineSocket::OnTcpConnected() {
    if (state_ != State::Connecting) return;
    // With a request waiting, this connection reaches just the proxy, so the connected event is
    // held back until the proxy has answered.
    if (!socksRequest_.isEmpty()) {
        state_ = State::Socks4;
        tcp_->write(socksRequest_);
        return;
    }
    state_ = State::Connected;
    if (events.connected) events.connected(0);
}

void QtLineSocket::Socks4Reply() {
    // The reply is 8 bytes and may come in pieces. Reading no more than what is lacking, say 5
    // after a first 3, leaves the server's own data in the socket for DeliverLines.
    socksReply_ += tcp_->read(8 - socksReply_.size());
    if (socksReply_.size() < 8) return;
    if (socksReply_[1] != char(0x5A)) {
        Fail(socket_error::kConnectionRefused);
        return;
    }
    state_ = State::Connected;
    auto alive = alive_;
    if (events.connected) events.connected(0);
    // Data that came along with the reply may get no further readyRead, so it is fetched here.
    if (*alive && tcp_->bytesAvailable() > 0) DeliverLines();
}

void QtLineSocket::OnReadyRead() {
    if (state_ == State::Socks4) return Socks4Reply();
    DeliverLines();
}

void QtLineSocket::DeliverLines() {
    // Handlers run no event loop of their own; should one ever do, lines
    // that arrive meanwhile wait for the outer loop below, so notifications
    // stay one at a time and in order. Qt does not signal
    // readyRead again for data that came in while its handler ran, so the
    // loop reads on while the socket holds more. A flood is delivered in
    // batches, each after the event loop had its turn, so typed lines,
    // paints and timers still get through.
    if (delivering_) return;
    delivering_ = true;
    auto alive = alive_;
    std::string line;
    std::string_view next;
    int left = kLinesPerBatch;
    while (state_ == State::Connected || state_ == State::Closing || state_ == State::Draining) {
        if (!reader_.Next(next)) {
            if (tcp_->bytesAvailable() <= 0) break;
            const QByteArray data = tcp_->readAll();
            reader_.Append(std::string_view(data.constData(), size_t(data.size())));
            continue;
        }
        // A copy, so the text stays valid even if the handler calls Connect, which clears the
        // reader.
        line.assign(next);
        if (events.line) events.line(line);
        // delivering_ is left alone here, as it went with the object.
        if (!*alive) return;
        // With 600 lines waiting, the batches are 256, 256 and 88.
        if (--left == 0) {
            ContinueLater();
            break;
        }
    }
    delivering_ = false;
    // The peer has gone: its last lines (an ERROR saying why) come first.
    if (state_ == State::Draining && !continuing_) {
        state_ = State::Closed;
        if (events.closed) events.closed();
    }
}

void QtLineSocket::ContinueLater() {
    // One queued call is enough, as it reads whatever has gathered by then.
    if (continuing_) return;
    continuing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            continuing_ = false;
            DeliverLines();
        },
        Qt::QueuedConnection);
}

void QtLineSocket::OnDisconnected() {
    // Abort and Fail set Closed before aborting the TCP socket, so the disconnected signal that
    // may cause ends here.
    if (state_ == State::Closed || state_ == State::Idle) return;
    if (state_ == State::Connecting || state_ == State::Socks4) {
        Fail(socket_error::kConnectionAborted);
        return;
    }
    state_ = State::Draining;
    DeliverLines();
}

void QtLineSocket::OnSocketError(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return; // disconnected follows
    const int code = ErrorCode(error);
    // Before the connection stands, an error ends the attempt; afterwards it is merely reported,
    // and closed comes with the disconnect.
    if (state_ == State::Connecting || state_ == State::Socks4) {
        Fail(code);
        return;
    }
    if (state_ == State::Closed || state_ == State::Idle || state_ == State::Draining) return;
    lastError_ = code;
    if (events.error) events.error(code);
}

// Ends an attempt with connected carrying a non-zero code, then closed. The state check makes a
// second failure of the same attempt do nothing.
void QtLineSocket::Fail(int error) {
    if (state_ != State::Connecting && state_ != State::Socks4) return;
    lastError_ = error;
    state_ = State::Closed;
    tcp_->abort();
    auto alive = alive_;
    if (events.connected) events.connected(error);
    if (*alive && events.closed) events.closed();
}

void QtLineSocket::Send(std::string_view bytes) {
    if (state_ == State::Connected) {
        tcp_->write(bytes.data(), qint64(bytes.size()));
        return;
    }
    // Bytes sent in any state but Connected are dropped, and the error is reported later. If an
    // attempt was abandoned, its closed is queued ahead of that error.
    lastError_ = socket_error::kNotConnected;
    if (state_ == State::Connecting || state_ == State::Socks4) {
        // A send abandons an attempt in progress.
        state_ = State::Closed;
        tcp_->abort();
        Post([this] {
            if (events.closed) events.closed();
        });
    }
    Post([this] {
        if (events.error) events.error(socket_error::kNotConnected);
    });
}

void QtLineSocket::Close() {
    if (state_ == State::Connected) {
        state_ = State::Closing;
        // Qt still writes out pending bytes before disconnecting; closed follows from
        // OnDisconnected. Lines arriving meanwhile are delivered.
        tcp_->disconnectFromHost();
        return;
    }
    if (state_ == State::Connecting || state_ == State::Socks4) Abort();
}

void QtLineSocket::Abort() {
    if (state_ == State::Idle || state_ == State::Closed) return;
    // With Closed set, DeliverLines stops after the current line and does not report closed
    // itself, leaving that to the queued call.
    state_ = State::Closed;
    tcp_->abort();
    Post([this] {
        if (events.closed) events.closed();
    });
}

} // namespace vantalo
