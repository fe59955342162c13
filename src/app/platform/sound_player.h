#pragma once
// The program's one sound player: one sound at a time, a new sound cuts off
// the one playing. A file that cannot be opened or played is reported
// through OnError and nothing else happens. When the sound output fails
// (no sound server, no device) that is reported once; each later sound
// tries the output again, silently, so one that appears later is used,
// and a failure after a sound played again is reported again.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QMediaPlayer;
class QAudioOutput;
class QTimer;

namespace vantalo {

class SoundPlayer : public QObject {
    Q_OBJECT
  public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts playing the file and returns at once. An empty path plays nothing.
    void play(const QString& path);
    void stop();
    bool isPlaying() const;

    // The message of a sound that could not be opened or played.
    std::function<void(const QString& message)> OnError;

  signals:
    // The sound played to its end. Not sent on errors, nor when a sound is
    // cut off by the next one or by stop().
    void finished();

  private:
    // The platform's half: plays a readable file (absolute path), reporting
    // through report() or outputFailed().
    void start(const QString& file);
    void ensurePlayer();
    // This sound cannot play: one message, however often the backend says so.
    void report(const QString& reason);
    // No sound output: the message once, until a sound plays again.
    void outputFailed(const QString& reason);

#ifdef _WIN32
    // PlaySound plays wave files on its own; the end is known from the
    // file's length.
    QTimer* end_ = nullptr;
#else
    QMediaPlayer* player_ = nullptr; // made on first use: starting the media backend is slow
    QAudioOutput* output_ = nullptr;
#endif
    QString path_;
    bool failed_ = false;     // this sound was reported
    bool outputDown_ = false; // the output failure was reported
};

} // namespace vantalo
