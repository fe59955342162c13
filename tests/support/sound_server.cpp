/*
 * Runs pulseaudio as a child process, polls until its socket file appears and only then points
 * PULSE_SERVER at it. The pactl that counts the sounds inherits that variable, so the count is
 * about this server only after a successful start. A start that fails leaves the variable as it
 * was.
 */
#include "support/sound_server.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace vantalo::test {

bool SoundServer::start(int timeoutMs, const QString& socketPath) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    const QString socket =
        socketPath.isEmpty() ? dir_.filePath(QStringLiteral("native")) : socketPath;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Its state and cookie stay in the temporary folder, not the user's.
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    process_.setProcessEnvironment(env);
    // Merged so that the error text below carries whatever the server wrote, on either channel.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // -n leaves out the default startup script, so the null sink and the socket come from the
    // modules named here; the idle time of -1 keeps the server up while no client is connected.
    process_.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("-F"), QStringLiteral("/dev/null"),
                    QStringLiteral("--load=module-null-sink sink_name=vantalo_test"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                        socket});
    if (!process_.waitForStarted(timeoutMs)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFileInfo::exists(socket)) {
        // A server that has already ended will make no socket, so the wait stops early instead of
        // using up the time.
        if (deadline.hasExpired() || process_.state() != QProcess::Running) {
            error_ = QStringLiteral("pulseaudio did not listen: ") +
                     QString::fromLocal8Bit(process_.readAll());
            return false;
        }
        QThread::msleep(20);
    }
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    return true;
}

SoundServer::~SoundServer() {
    // Also the way out when start was never called or the program could not be launched.
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(2000);
}

// Nothing is created at the path, so connecting fails until a server is started there with start's
// socketPath.
QString SoundServer::UseNone(const QTemporaryDir& dir) {
    const QString socket = dir.filePath(QStringLiteral("no-server"));
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    return socket;
}

int SoundServer::playing() const {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                         QStringLiteral("sink-inputs")});
    // Also -1 when pactl is not installed, since the wait then fails.
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return -1;
    const QList<QByteArray> lines = pactl.readAllStandardOutput().split('\n');
    // The output ends in a line break, so split leaves an empty last piece: two sounds give three
    // pieces, of which two count, and no output gives 0.
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const QByteArray& line) { return !line.trimmed().isEmpty(); }));
}

} // namespace vantalo::test
