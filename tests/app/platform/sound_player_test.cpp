// With no sound server, a sound that cannot play is reported once through
// OnError (the chat line), never only on standard error.
#include "app/platform/sound_player.h"
#include "support/sound_server.h"
#include "support/wave_file.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

TEST(SoundPlayer, WithoutASoundServerASoundIsAnErrorLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Whatever the machine has, this process finds no server.
    test::SoundServer::UseNone(dir);
    const QString wav = dir.filePath(QStringLiteral("ding.wav"));
    test::WriteWav(wav.toStdString(), 300);

    SoundPlayer player;
    QStringList errors;
    player.OnError = [&](const QString& message) { errors.append(message); };
    QSignalSpy ended(&player, &SoundPlayer::finished);
    player.play(wav);
    player.play(wav);
    QTest::qWait(500);
    ASSERT_EQ(errors.size(), 2) << errors.join("; ").toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("Cannot play the sound file \"%1\": no sound output is "
                                        "available (is a sound server running?)")
                             .arg(wav));
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace vantalo
