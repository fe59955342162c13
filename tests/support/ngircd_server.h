#pragma once
// A real IRC server for tests: ngircd on a free 127.0.0.1 port with a
// generated configuration in a temporary folder, stopped (by its process
// id) when the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vantalo::test {

class NgircdServer {
public:
    struct Options {
        QString name = "irc.vantalo.test";
        QString motd = "Vantalo test server";  // empty: no MOTD (reply 422)
        QString motdFile;  // a file whose lines are the MOTD (wins over motd)
        int maxNickLength = 30;
        QString password;  // the server password clients must send; empty: none
    };

    NgircdServer();
    explicit NgircdServer(Options options);
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    // Starts the server and waits until it accepts connections (at most
    // timeoutMs). False, with error() telling why, when it does not.
    bool start(int timeoutMs = 10000);
    void stop();

    bool isRunning() const;
    quint16 port() const { return port_; }
    QString host() const { return "127.0.0.1"; }
    QString name() const { return options_.name; }
    qint64 pid() const;
    QString error() const { return error_; }
    // What the server wrote to stdout and stderr so far.
    QString log() const;

private:
    bool writeConfig();

    Options options_;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    quint16 port_ = 0;
    QString error_;
};

// A port on 127.0.0.1 that was free a moment ago.
quint16 FreeLoopbackPort();

} // namespace vantalo::test
