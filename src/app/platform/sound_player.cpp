/*
 * Checks that a file exists and is readable before the platform's start() gets it, and passes
 * failures on to OnError at most once per sound, with path_ naming the file.
 */
#include "app/platform/sound_player.h"

#include <QFileInfo>

namespace vantalo {

void SoundPlayer::report(const QString& reason) {
    // The backend may report one fault more than once; the user hears of it once.
    if (failed_)
        return;
    failed_ = true;
    if (OnError)
        OnError(QStringLiteral("Cannot play the sound file \"%1\": %2").arg(path_, reason));
}

void SoundPlayer::outputFailed(const QString& reason) {
    // The user already knows, but failed_ is still set so that a later report() for this sound
    // stays silent.
    if (outputDown_) {
        failed_ = true;
        return;
    }
    outputDown_ = true;
    report(reason);
}

void SoundPlayer::play(const QString& path) {
    if (path.isEmpty())
        return;
    stop();
    path_ = path;
    failed_ = false;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        report(info.exists() ? QStringLiteral("the file cannot be read")
                             : QStringLiteral("the file does not exist"));
        return;
    }
    start(info.absoluteFilePath());
}

} // namespace vantalo
