/*
 * Listens on one address and port, wraps each incoming connection in a QtLineSocket and hands it
 * to the accepted callback by reference.
 */
#include "app/platform/qt_line_listener.h"

#include "app/platform/qt_line_socket.h"
#include "app/platform/wire.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace vantalo {

QtLineListener::QtLineListener(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &QtLineListener::OnNewConnection);
}

QtLineListener::~QtLineListener() = default;

bool QtLineListener::Listen(const std::string& address, const std::string& port) {
    bool ok = false;
    const uint number = fromWire(port).trimmed().toUInt(&ok);
    // Port 0 passes and lets the system choose a free one, which Port() then reports; 65536 is
    // refused.
    if (!ok || number > 65535) return false;
    QHostAddress host;
    if (!host.setAddress(fromWire(address).trimmed())) return false;
    return server_->listen(host, static_cast<quint16>(number));
}

int QtLineListener::Port() const { return server_->isListening() ? server_->serverPort() : 0; }

void QtLineListener::OnNewConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* tcp = server_->nextPendingConnection()) {
        auto* connection = new QtLineSocket(tcp, this);
        // The connection lives until it has closed; a failure loses its answer only.
        connection->events.closed = [connection] { connection->deleteLater(); };
        connection->events.error = [connection](int) { connection->Abort(); };
        if (accepted) accepted(*connection);
    }
}

} // namespace vantalo
