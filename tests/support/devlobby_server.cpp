/*
 * Runs the lobby service as a child process and learns its port from the first line it prints. The
 * constructor blocks until that port is known or a wait fails, and a nonzero port then marks the
 * server as running. Requests recorded by the service are fetched over a plain socket and parsed
 * from JSON.
 */
#include "support/devlobby_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace vantalo::test {

DevLobbyServer::DevLobbyServer(QStringList extraArgs) {
    process_.setProgram(QStringLiteral(DEVLOBBY_PATH));
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    process_.setArguments(QStringList{"--port", "0"} + extraArgs);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        error_ = "devlobby did not start: " + process_.errorString();
        return;
    }
    // Output may arrive in pieces; reading before the line is whole could cut the port number
    // short.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10000)) {
            error_ = "devlobby printed no port";
            stop();
            return;
        }
    }
    port_ = process_.readLine().trimmed().toUShort();
    // toUShort gives 0 for text that is no number or exceeds 65535.
    if (!port_) {
        error_ = "devlobby printed no port";
        stop();
    }
}

DevLobbyServer::~DevLobbyServer() { stop(); }

void DevLobbyServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();  // its own child, by process id
        process_.waitForFinished(5000);
    }
    port_ = 0;
}

QString DevLobbyServer::address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

QString DevLobbyServer::url(const QString& pathAndQuery) const {
    return "http://" + address() + pathAndQuery;
}

QByteArray DevLobbyServer::rawGet(const QString& pathAndQuery) const {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
    if (!socket.waitForConnected(5000)) return {};
    socket.write("GET " + pathAndQuery.toLatin1() + " HTTP/1.1\r\nHost: " + address().toLatin1() +
                 "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // Connection: close makes the end of the connection the end of the answer, so no length needs
    // parsing.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    // Takes what arrived together with the disconnect.
    answer += socket.readAll();
    int body = answer.indexOf("\r\n\r\n");
    return body < 0 ? QByteArray() : answer.mid(body + 4);
}

QString DevLobbyServer::Request::header(const QString& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

QStringList DevLobbyServer::Request::headerNames() const {
    QStringList names;
    for (const auto& h : headers) names << h.first;
    return names;
}

QList<DevLobbyServer::Request> DevLobbyServer::requests() const {
    QList<Request> list;
    // A failed fetch gives empty bytes, which parse to an empty array, so it looks the same as no
    // requests.
    const QJsonArray items = QJsonDocument::fromJson(rawGet("/__requests")).array();
    for (const QJsonValue& item : items) {
        const QJsonObject o = item.toObject();
        Request r;
        r.method = o.value("method").toString();
        r.target = o.value("target").toString();
        // Headers come as name and value pairs in an array, which keeps their order and any
        // repeats.
        for (const QJsonValue& h : o.value("headers").toArray())
            r.headers.append({h.toArray().at(0).toString(), h.toArray().at(1).toString()});
        list.append(r);
    }
    return list;
}

void DevLobbyServer::clear() const { rawGet("/__clear"); }

}  // namespace vantalo::test
