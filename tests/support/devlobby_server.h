#pragma once
// Starts the project's local lobby service (tools/devlobby) on a free
// loopback port for a test, and stops it (by its process id) at the end.
#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantalo::test {

class DevLobbyServer {
public:
    // extraArgs are devlobby switches such as "--motd", "inline".
    explicit DevLobbyServer(QStringList extraArgs = {});
    ~DevLobbyServer();
    DevLobbyServer(const DevLobbyServer&) = delete;
    DevLobbyServer& operator=(const DevLobbyServer&) = delete;

    // Empty when it started; otherwise why not.
    const QString& error() const { return error_; }
    bool running() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // "127.0.0.1:PORT", the lobby server address the client is given.
    QString address() const;
    QString url(const QString& pathAndQuery) const;

    struct Request {
        QString method;
        QString target;
        QList<QPair<QString, QString>> headers;  // in the order received
        QString header(const QString& name) const;  // first match, any case
        QStringList headerNames() const;
    };
    // Every request devlobby got since start or the last clear, in order.
    QList<Request> requests() const;
    void clear() const;
    // A plain GET over a socket of its own (not through the client under test).
    QByteArray rawGet(const QString& pathAndQuery) const;

    void stop();

private:
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

}  // namespace vantalo::test
