#pragma once
// A real sound server for tests: PulseAudio with one null sink, listening on
// a socket in a temporary folder, made the program's server through
// PULSE_SERVER. Start it before the first sound is played: the media
// backend picks its server once per process. Stopped (by its process id)
// when the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vantalo::test {

class SoundServer {
public:
    SoundServer() = default;
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server and waits for its socket (at most timeoutMs). False,
    // with error() telling why, when it does not come up. With a socket
    // path it listens there (the one UseNone named, for a server that
    // comes late), else in a folder of its own.
    bool start(int timeoutMs = 10000, const QString& socketPath = QString());
    // Its sounds now playing (pactl's sink inputs), -1 when pactl fails.
    int playing() const;
    QString error() const { return error_; }

    // PULSE_SERVER naming a socket where no server listens: the program then
    // has no sound output, as on a machine without a sound server.
    // Returns that socket's path.
    static QString UseNone(const QTemporaryDir& dir);

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};

} // namespace vantalo::test
