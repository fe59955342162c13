#pragma once
// The engine's line socket over QTcpSocket: line mode, SOCKS 5 through
// QNetworkProxy, SOCKS 4 and 4A through a small handshake of our own.
#include "core/irc/line_reader.h"
#include "core/irc/line_socket.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QTcpSocket;

namespace vantalo {

class QtLineSocket : public QObject, public LineSocket {
    Q_OBJECT
public:
    explicit QtLineSocket(QObject* parent = nullptr);
    // Wraps a connection a server accepted; it counts as connected.
    explicit QtLineSocket(QTcpSocket* accepted, QObject* parent = nullptr);
    ~QtLineSocket() override;

    void Connect(const LineSocketSettings& settings) override;
    void Send(std::string_view bytes) override;
    void Close() override;
    void Abort() override;
    int LastError() const override { return lastError_; }

    static int ErrorCode(QAbstractSocket::SocketError error);

private:
    // Draining: the peer closed; lines still buffered are delivered, then `closed`.
    enum class State { Idle, Connecting, Socks4, Connected, Closing, Draining, Closed };

    void Wire();
    void OnTcpConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnSocketError(QAbstractSocket::SocketError error);
    void StartSocks4(const QByteArray& request);
    void Socks4Reply();
    void DeliverLines();
    void ContinueLater();
    void Fail(int error);
    void Post(std::function<void()> notify);
    static bool TrimmedEmpty(const std::string& text);

    QTcpSocket* tcp_;
    State state_ = State::Idle;
    int lastError_ = 0;
    LineReader reader_;
    LineSocketSettings settings_;
    QByteArray socksRequest_;
    QByteArray socksReply_;
    bool delivering_ = false;
    bool continuing_ = false; // a queued DeliverLines is pending
    static constexpr int kLinesPerBatch = 256;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vantalo
