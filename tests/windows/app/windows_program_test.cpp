// The Windows program from the log-on to chatting, offscreen under Wine,
// against the local lobby service and the IRC server that run on the Linux
// side of 127.0.0.1 (scripts/local-lobby gives their addresses in
// VANTALO_LOBBY and VANTALO_IRC, and a guest who lists a game and answers
// private messages). The settings go to the registry, as for a player.
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/game_list_model.h"
#include "app/program/program.h"
#include "support/program_driver.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QTest>
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace vantalo {
namespace {

using test::WaitUntil;

TEST(WindowsProgram, LogsOnJoinsTheChannelAndChats) {
    const QString lobby = qEnvironmentVariable("VANTALO_LOBBY");
    if (lobby.isEmpty())
        GTEST_SKIP() << "run by tests/windows/run_app_tests_windows.sh, which starts the local lobby";
    qunsetenv("VANTALO_CONFIG_DIR");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantalo");

    TestPrompts prompts;
    auto program = std::make_unique<TProgram>(prompts);
    program->forms().EndProgram = [] {};
    TfrmMain& main = program->frmMain();
    main.clock = test::EveningClock;
    program->Start();
    test::LogOnAsTester(program->frmLogin(), lobby, QStringLiteral("#AnythingGoes"));
    ASSERT_TRUE(main.isVisible()) << prompts.asked.size();

    auto users = [&] { return test::UserRows(main.frmdkNickList()->Model()); };
    auto hasRow = [&](const QString& start) {
        for (const QString& row : users())
            if (row.startsWith(start))
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return hasRow(QStringLiteral("Tester 51 ")) &&
                                       hasRow(QStringLiteral("Guest 11 ")); },
                          30000))
        << users().join(';').toStdString() << "\n" << main.ChatText().toStdString();
    EXPECT_EQ(main.StatusText(0), QStringLiteral("Connected."));
    // The guest's game is in the Games window.
    EXPECT_TRUE(WaitUntil([&] { return main.frmdkGmList()->Model().rowCount() == 1; }, 30000));

    // A private message to the guest, and its answer in the chat.
    main.Memo1->clear();
    QTest::keyClicks(main.Memo1, QStringLiteral("/msg Guest good evening"));
    QTest::keyClick(main.Memo1, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return main.ChatText().contains(QStringLiteral("You said: good evening")); },
                          20000))
        << main.ChatText().toStdString();

    // The log-on choices went to the registry.
    wchar_t user[64] = {};
    DWORD size = sizeof user;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Vantalo", L"Username", RRF_RT_REG_SZ, nullptr,
                           user, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(QString::fromWCharArray(user), QStringLiteral("Tester"));
    program.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantalo");
}

} // namespace
} // namespace vantalo
