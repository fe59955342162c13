/*
 * Accepts TCP connections for the engine through the LineListener interface, with Qt's signals
 * driving it from the event loop.
 */
#pragma once
// The engine's listening socket over QTcpServer.
#include "core/irc/line_socket.h"

#include <QObject>

class QTcpServer;

namespace vantalo {

class QtLineListener : public QObject, public LineListener {
    Q_OBJECT
public:
    explicit QtLineListener(QObject* parent = nullptr);
    ~QtLineListener() override;

    bool Listen(const std::string& address, const std::string& port) override;
    int Port() const override;

private:
    void OnNewConnection();

    // Created as a child of this object, which deletes it.
    QTcpServer* server_;
};

} // namespace vantalo
