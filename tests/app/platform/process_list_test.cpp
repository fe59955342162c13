// The process list as /proc shows it, for a native process and for the
// shape a game under Wine has.
#include "app/platform/process_list.h"
#include "core/lobby/game_launch.h"
#include "support/wait_until.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace vantalo {
namespace {

namespace fs = std::filesystem;

TEST(ProcessList, FindsARunningGameProgramAndLosesItWhenItEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("WA.exe");
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess game;
    game.start(program, {"30"});
    ASSERT_TRUE(game.waitForStarted());

    const auto list = GetProcessList();
    EXPECT_NE(std::find(list.begin(), list.end(), program.toStdString()), list.end());
    EXPECT_TRUE(IsProcessRunning(list, kGameProcessName, false));

    ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
    ASSERT_TRUE(game.waitForFinished());
    EXPECT_FALSE(IsProcessRunning(GetProcessList(), kGameProcessName, false));
}

TEST(ProcessList, WineShapeAndUnreadableEntries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    auto write = [](const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    };
    // A game under Wine: the loader as executable, the Windows program in
    // the command line and the command name.
    fs::create_directories(root / "4242");
    fs::create_symlink("/usr/bin/wine64-preloader", root / "4242" / "exe");
    write(root / "4242" / "cmdline", std::string("C:\\Games\\WA\\WA.exe\0wa://x\0", 25));
    write(root / "4242" / "comm", "WA.exe\n");
    // A game that has ended but was not collected by its parent yet.
    fs::create_directories(root / "99");
    write(root / "99" / "comm", "wa.exe\n");
    write(root / "99" / "stat", "99 (wa.exe) Z 1 99 99 0 -1");
    // A process of another user: nothing readable.
    fs::create_directories(root / "7");
    // Not a process.
    fs::create_directories(root / "self");
    write(root / "uptime", "1 2\n");

    const auto list = GetProcessList(root.string());
    EXPECT_EQ(list, (std::vector<std::string>{"/usr/bin/wine64-preloader", "C:\\Games\\WA\\WA.exe",
                                              "WA.exe"}));
    EXPECT_TRUE(IsProcessRunning(list, kGameProcessName, false));
    EXPECT_TRUE(GetProcessList((root / "missing").string()).empty());
}

} // namespace
} // namespace vantalo
