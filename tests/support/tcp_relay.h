#pragma once
// A pass-through between one client and a server on 127.0.0.1, so a test
// sees the moment the client's bytes leave it, before the server gets round
// to reading them (ngircd reads nothing from a client while its own output
// to that client is piled up).
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace vantalo::test {

class TcpRelay {
public:
    // Called with everything the client has sent so far, as it passes.
    std::function<void(const QByteArray& fromClient)> OnClientBytes;

    explicit TcpRelay(quint16 serverPort) : serverPort_(serverPort) {
        QObject::connect(&listener_, &QTcpServer::newConnection, [this] { Accept(); });
    }
    ~TcpRelay() {
        // Sockets going away say "disconnected" to nobody.
        if (client_) client_->disconnect();
        if (server_) server_->disconnect();
    }
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    bool Listen() { return listener_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return listener_.serverPort(); }
    const QByteArray& fromClient() const { return fromClient_; }

private:
    void Accept() {
        QTcpSocket* accepted = listener_.nextPendingConnection();
        if (!accepted || client_) {
            delete accepted;
            return;
        }
        client_.reset(accepted);
        server_ = std::make_unique<QTcpSocket>();
        QObject::connect(server_.get(), &QTcpSocket::readyRead,
                         [this] { client_->write(server_->readAll()); });
        QObject::connect(client_.get(), &QTcpSocket::readyRead, [this] {
            const QByteArray data = client_->readAll();
            fromClient_ += data;
            server_->write(data);
            if (OnClientBytes) OnClientBytes(fromClient_);
        });
        QObject::connect(server_.get(), &QTcpSocket::disconnected, [this] { client_->disconnectFromHost(); });
        QObject::connect(client_.get(), &QTcpSocket::disconnected, [this] { server_->disconnectFromHost(); });
        server_->connectToHost(QHostAddress::LocalHost, serverPort_);
    }

    quint16 serverPort_;
    QTcpServer listener_;
    std::unique_ptr<QTcpSocket> client_;
    std::unique_ptr<QTcpSocket> server_;
    QByteArray fromClient_;
};

} // namespace vantalo::test
