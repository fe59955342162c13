// Text in any script through the whole program, offscreen, against the local
// lobby service and a real IRC server: another user writes UTF-8 and
// Windows-1251, the chat and the saved log show it, and what the user types
// goes out in the chosen code page, or as UTF-8 where that cannot carry it.
#include "app/chat/mainform.h"
#include "app/chat/rich_edit_url.h"
#include "app/lobby/loginform.h"
#include "app/platform/wire.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "support/devlobby_server.h"
#include "support/irc_peer.h"
#include "support/ngircd_server.h"
#include "support/program_driver.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>

namespace vantalo {
namespace {

using test::IrcPeer;
using test::WaitUntil;

const QString kChannel = QStringLiteral("#AnythingGoes");
const QString TS = QStringLiteral("[21:07:45] ");
const QString kIrcPassword = QStringLiteral("lobbyword");

// "Привет, мир" and "Вася" in Windows-1251.
const std::string kHelloWorld1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0";
const std::string kVasya1251 = "\xC2\xE0\xF1\xFF";

class TextE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        // The game's settings as a Russian desktop writes them.
        Write("win.ini", "[NetSettings]\r\nPlayerName=" + kVasya1251 + "\r\nHostingPort=17012\r\n");
        Write("Vantalo.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vantalo]\r\n"
                             "\"TextEncoding\"=\"windows-1251\"\r\n");
        ASSERT_TRUE(irc.start()) << irc.error().toStdString();
        lobby = std::make_unique<test::DevLobbyServer>(
            QStringList{"--irc-host", "127.0.0.1", "--irc-port", QString::number(irc.port()),
                        "--irc-pass", kIrcPassword});
        ASSERT_TRUE(lobby->running()) << lobby->error().toStdString();
    }
    void TearDown() override {
        program.reset();
        SetWireEncoding(kDefaultTextEncoding);
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }
    void Write(const QString& name, const std::string& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    TfrmMain& main() { return program->frmMain(); }
    QStringList ChatLines() { return main().ChatText().split('\n'); }
    bool WaitChat(const QString& line) {
        return WaitUntil([&] { return ChatLines().contains(line); });
    }
    void TypePasted(const QString& text) {
        main().Memo1->setText(text); // keys are ASCII: the text comes as a paste
        QTest::keyClick(main().Memo1, Qt::Key_Return);
    }
    // The saved log as a real RTF reader (GNU UnRTF) reads it, as plain text.
    QString ReadBackRtf(const QString& path) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
        if (!unrtf.waitForFinished(20000) || unrtf.exitCode() != 0) {
            ADD_FAILURE() << "unrtf: " << unrtf.errorString().toStdString()
                          << unrtf.readAllStandardError().toStdString();
            return {};
        }
        QTextDocument html;
        html.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
        return html.toPlainText();
    }

    QTemporaryDir dir;
    test::NgircdServer irc{[] {
        test::NgircdServer::Options o;
        o.password = kIrcPassword;
        return o;
    }()};
    std::unique_ptr<test::DevLobbyServer> lobby;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(TextE2eTest, Utf8AndCodePageTextShowsSavesAndGoesOutRight) {
    program = std::make_unique<TProgram>(prompts);
    program->forms().EndProgram = [] {};
    program->forms().OpenUrl = [](const std::string&) {};
    main().clock = test::EveningClock;
    program->Start();
    TfrmLogin& login = program->frmLogin();
    ASSERT_TRUE(WaitUntil([&] { return !login.eduser->text().isEmpty(); }));
    // win.ini's player name, in the stored setting's code page.
    EXPECT_EQ(login.eduser->text(), QString::fromUtf8("Вася"));
    EXPECT_EQ(program->forms().frmSettings->cbTextEncoding->currentText(), QStringLiteral("windows-1251"));

    test::LogOnAsTester(login, lobby->address(), kChannel);
    ASSERT_TRUE(main().isVisible());
    ASSERT_TRUE(WaitUntil([&] { return main().windowTitle() == "Vantalo - " + kChannel + " (1)"; }))
        << main().windowTitle().toStdString() << main().ChatText().toStdString();

    IrcPeer bob(irc, "Bob");
    bob.irc.IrcOptions.Password = kIrcPassword.toStdString();
    ASSERT_TRUE(bob.ConnectAndWait());
    ASSERT_TRUE(bob.JoinAndWait(kChannel.toStdString()));
    ASSERT_TRUE(WaitChat(TS + "Join: Bob."));

    // Another client writes UTF-8, an older one the Cyrillic code page.
    bob.irc.PrivateMessage(kChannel.toStdString(),
                           "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 \xF0\x9F\x98\x80");
    const QString polish = TS + QString::fromUtf8("[Bob] Zażółć gęślą 😀");
    ASSERT_TRUE(WaitChat(polish)) << main().ChatText().toStdString();
    bob.irc.PrivateMessage(kChannel.toStdString(), kHelloWorld1251);
    const QString russian = TS + QString::fromUtf8("[Bob] Привет, мир");
    ASSERT_TRUE(WaitChat(russian)) << main().ChatText().toStdString();

    // Typed Cyrillic goes out as Windows-1251 bytes and shows as typed.
    TypePasted(QString::fromUtf8("Привет, мир"));
    ASSERT_TRUE(bob.SawStart("OnChannelMessage|#AnythingGoes|" + kHelloWorld1251 + "|Tester|"))
        << ::testing::PrintToString(bob.log.lines);
    EXPECT_TRUE(ChatLines().contains(TS + QString::fromUtf8("[Tester] Привет, мир")));
    // A character Windows-1251 lacks sends the line as UTF-8, never a "?".
    TypePasted(QString::fromUtf8("Привет, Łódź"));
    ASSERT_TRUE(bob.SawStart("OnChannelMessage|#AnythingGoes|"
                             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xC5\x81\xC3\xB3\x64\xC5\xBA|Tester|"))
        << ::testing::PrintToString(bob.log.lines);
    const QString mixed = TS + QString::fromUtf8("[Tester] Привет, Łódź");
    EXPECT_TRUE(ChatLines().contains(mixed)) << main().ChatText().toStdString();

    // The saved log keeps every script, as a real RTF reader reads it.
    const QString path = dir.filePath("chat.rtf");
    main().rechat->SaveToFile(path);
    const QStringList saved = ReadBackRtf(path).split('\n');
    for (const QString& line : {polish, russian, TS + QString::fromUtf8("[Tester] Привет, мир"), mixed})
        EXPECT_TRUE(saved.contains(line)) << line.toStdString() << "\n" << saved.join('\n').toStdString();
}

} // namespace
} // namespace vantalo
