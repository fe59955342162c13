// Sounds without a sound server: one error line (the chat line) for the
// failing output, not one per sound, and a server that starts later is
// used by the next sound; a missing file is its own line each time.
#include "app/platform/sound_player.h"
#include "support/sound_server.h"
#include "support/wait_until.h"
#include "support/wave_file.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

TEST(SoundPlayer, OneLineWhileThereIsNoSoundServerAndALateServerIsUsed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Whatever the machine has, this process finds no server.
    const QString socket = test::SoundServer::UseNone(dir);
    const QString wav = dir.filePath(QStringLiteral("ding.wav"));
    test::WriteWav(wav.toStdString(), 3000);

    SoundPlayer player;
    QStringList errors;
    player.OnError = [&](const QString& message) { errors.append(message); };
    QSignalSpy ended(&player, &SoundPlayer::finished);
    for (int i = 0; i < 3; ++i) player.play(wav);
    QTest::qWait(500);
    const QString noOutput = QStringLiteral("Cannot play the sound file \"%1\": no sound output is "
                                            "available (is a sound server running?)")
                                 .arg(wav);
    ASSERT_EQ(errors, QStringList{noOutput});
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(player.isPlaying());
    const QString missing = dir.filePath(QStringLiteral("missing.wav"));
    player.play(missing);
    player.play(missing);
    EXPECT_EQ(errors.size(), 3) << "each missing file is its own line";

    // The server comes where the desktop's would be: the next sound plays on it.
    auto server = std::make_unique<test::SoundServer>();
    ASSERT_TRUE(server->start(10000, socket)) << server->error().toStdString();
    ASSERT_EQ(server->playing(), 0);
    player.play(wav);
    EXPECT_TRUE(test::WaitUntil([&] { return server->playing() == 1; }, 5000))
        << "the sound did not reach the server";
    EXPECT_EQ(errors.size(), 3) << errors.join("; ").toStdString();

    // It goes away: once more one line, whatever number of sounds follow.
    player.stop();
    server.reset();
    for (int i = 0; i < 3; ++i) player.play(wav);
    QTest::qWait(300);
    EXPECT_EQ(errors.size(), 4) << errors.join("; ").toStdString();
    EXPECT_EQ(errors.back(), noOutput);
}

} // namespace
} // namespace vantalo
