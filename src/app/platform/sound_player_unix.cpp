#include "app/platform/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace vantalo {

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

void SoundPlayer::report(const QString& reason) {
    // The backend may report one fault more than once; the user hears of it once.
    if (failed_)
        return;
    failed_ = true;
    if (OnError)
        OnError(QStringLiteral("Cannot play the sound file \"%1\": %2").arg(path_, reason));
}

void SoundPlayer::play(const QString& path) {
    if (path.isEmpty())
        return;
    stop();
    path_ = path;
    failed_ = false;
    QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        report(info.exists() ? QStringLiteral("the file cannot be read")
                             : QStringLiteral("the file does not exist"));
        return;
    }
    // Without a sound server the media backend "plays" into nothing and only
    // warns on standard error; the user is told here instead.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        report(QStringLiteral("no sound output is available (is a sound server running?)"));
        return;
    }
    ensurePlayer();
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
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
