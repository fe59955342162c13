#include "app/platform/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QLocalSocket>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace vantalo {

namespace {

// Where a PulseAudio server (or PipeWire's, which speaks the same) listens:
// PULSE_SERVER when it names a local socket, else the user's runtime folder.
// Empty when PULSE_SERVER names something else (a host): taken as there.
QString PulseSocket() {
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    if (!server.isEmpty()) {
        // A list of servers to try: the first is enough to know one is meant.
        const QString first = server.section(QLatin1Char(' '), 0, 0);
        if (first.startsWith(QLatin1String("unix:"))) return first.mid(5);
        if (first.startsWith(QLatin1Char('/'))) return first;
        return {};
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/pulse/native");
}

// Qt looks for sound devices once, at the first use, and does not see a
// sound server that starts later; without a device the media backend
// "plays" into nothing and only warns on standard error. So each sound asks
// again: a device Qt knows, or a sound server that answers now.
bool SoundOutputAvailable() {
    if (!QMediaDevices::audioOutputs().isEmpty()) return true;
    const QString socket = PulseSocket();
    if (socket.isEmpty()) return !qEnvironmentVariableIsEmpty("PULSE_SERVER");
    QLocalSocket probe;
    probe.connectToServer(socket);
    const bool answers = probe.waitForConnected(1000);
    probe.abort();
    return answers;
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::ensurePlayer() {
    if (player_)
        return;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error == QMediaPlayer::NoError)
                    return;
                report(text.isEmpty() ? player_->errorString() : text);
            });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::StoppedState && !failed_)
                    emit finished();
            });
}

void SoundPlayer::start(const QString& file) {
    if (!SoundOutputAvailable()) {
        outputFailed(QStringLiteral("no sound output is available (is a sound server running?)"));
        return;
    }
    outputDown_ = false;
    ensurePlayer();
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}

void SoundPlayer::stop() {
    if (!player_)
        return;
    // Cutting a sound off is no end to report: only the last one counts.
    const QSignalBlocker block(player_);
    player_->stop();
    player_->setSource(QUrl());
}

bool SoundPlayer::isPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace vantalo
