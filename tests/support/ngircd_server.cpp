/*
 * Runs ngircd as a child of the test: a port is probed, a configuration naming it is written to
 * the temporary folder, and start() then connects to that port until a connection is accepted. A
 * null process_ stands for no server, which is also what stop() and a failed start leave behind.
 * The port is chosen anew for each attempt, so port() is to be asked after start() has succeeded.
 */
#include "support/ngircd_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

namespace vantalo::test {

// Port 0 lets the system choose one. The probe closes on return, which frees the port for ngircd;
// a result of 0 means listening failed.
quint16 FreeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

NgircdServer::NgircdServer() : NgircdServer(Options{}) {}

NgircdServer::NgircdServer(Options options) : options_(std::move(options)) {}

NgircdServer::~NgircdServer() { stop(); }

bool NgircdServer::writeConfig() {
    QFile file(dir_.filePath("ngircd.conf"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    // No PidFile: as root ngircd drops to nobody and could not write it.
    out << "[Global]\n"
        << "Name = " << options_.name << "\n"
        << "Info = Vantalo test server\n"
        << "Listen = 127.0.0.1\n"
        << "Ports = " << port_ << "\n";
    if (!options_.password.isEmpty()) out << "Password = " << options_.password << "\n";
    if (!options_.motdFile.isEmpty()) out << "MotdFile = " << options_.motdFile << "\n";
    else if (!options_.motd.isEmpty()) out << "MotdPhrase = \"" << options_.motd << "\"\n";
    // The [Global] section ends here, so the password and MOTD lines have to be written before it.
    out << "[Limits]\n"
        << "MaxNickLength = " << options_.maxNickLength << "\n"
        << "[Options]\n"
        << "PAM = no\n"
        << "Ident = no\n"
        << "DNS = no\n";
    return out.status() == QTextStream::Ok;
}

bool NgircdServer::start(int timeoutMs) {
    stop();
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return false;
    }
    // One deadline spans the attempts, so a later one gets only the time the earlier ones left.
    QDeadlineTimer deadline(timeoutMs);
    // The port is free when probed; another process may take it meanwhile,
    // so a start that does not come up is tried again on a new port.
    for (int attempt = 0; attempt < 3 && !deadline.hasExpired(); ++attempt) {
        port_ = FreeLoopbackPort();
        if (port_ == 0 || !writeConfig()) {
            error_ = "cannot prepare the configuration";
            return false;
        }
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::MergedChannels);
        // QProcess runs ngircd itself, so pid() is the server's own.
        process_->start("ngircd", {"-n", "-f", dir_.filePath("ngircd.conf")});
        if (!process_->waitForStarted(5000)) {
            error_ = "ngircd did not start: " + process_->errorString();
            process_.reset();
            return false;
        }
        while (!deadline.hasExpired() && process_->state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            if (probe.waitForConnected(200)) {
                probe.abort();
                error_.clear();
                return true;
            }
            QThread::msleep(50);
        }
        // log() reads from process_, so it has to come before stop() resets it.
        error_ = "ngircd did not accept connections: " + log();
        stop();
    }
    return false;
}

void NgircdServer::stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate(); // SIGTERM to the server's own pid
        // Blocks the test for up to five seconds, and for two more after kill().
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
    }
    process_.reset();
}

bool NgircdServer::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

qint64 NgircdServer::pid() const { return process_ ? process_->processId() : 0; }

QString NgircdServer::log() const {
    // peek() leaves the output in the buffer, so a later call can give the same text again; at
    // most 1048576 bytes come back.
    return process_ ? QString::fromLocal8Bit(process_->peek(1 << 20)) : QString();
}

} // namespace vantalo::test
