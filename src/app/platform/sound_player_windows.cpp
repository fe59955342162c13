/*
 * Plays wave files through PlaySoundW, with a single-shot timer, set to the length worked out from
 * the file's header, marking the end. That timer is also the playing state: isPlaying() and stop()
 * look only at it, and finished() comes from its timeout. The length is read first, so a file that
 * is not a wave is reported as such even when there is no output device.
 */
#include "app/platform/sound_player.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QTimer>

#include <windows.h>
#include <mmsystem.h>

namespace vantalo {

namespace {

// The playing time of a RIFF wave file in milliseconds; -1 when it is not one.
qint64 WaveMilliseconds(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    while (true) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() < 12)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // RIFF chunks are padded to an even length: one of 17 bytes takes up 18.
            if (size % 2)
                f.read(1);
        } else if (chunk.startsWith("data")) {
            // 352800 bytes at 176400 bytes a second give 2000 ms. The size is widened first, since
            // times 1000 it would overflow 32 bits from about 4.3 MB. A zero rate also means no
            // "fmt " chunk came before the data.
            return byteRate == 0 ? -1 : qint64(size) * 1000 / byteRate;
        } else if (!f.seek(f.pos() + size + (size % 2))) {
            return -1;
        }
    }
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
    stop();
}

void SoundPlayer::ensurePlayer() {
    if (end_)
        return;
    end_ = new QTimer(this);
    end_->setSingleShot(true);
    connect(end_, &QTimer::timeout, this, [this] { emit finished(); });
}

void SoundPlayer::start(const QString& file) {
    const qint64 ms = WaveMilliseconds(file);
    if (ms < 0) {
        report(QStringLiteral("it is not a wave file (.wav)"));
        return;
    }
    if (waveOutGetNumDevs() == 0) {
        outputFailed(QStringLiteral("no sound output is available"));
        return;
    }
    const std::wstring native = QDir::toNativeSeparators(file).toStdWString();
    if (!PlaySoundW(native.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT)) {
        report(QStringLiteral("Windows could not play it"));
        return;
    }
    outputDown_ = false;
    ensurePlayer();
    end_->start(int(qMin<qint64>(ms, 24 * 3600 * 1000)));
}

void SoundPlayer::stop() {
    if (!end_ || !end_->isActive())
        return;
    end_->stop();
    PlaySoundW(nullptr, nullptr, 0);
}

bool SoundPlayer::isPlaying() const {
    return end_ && end_->isActive();
}

} // namespace vantalo
