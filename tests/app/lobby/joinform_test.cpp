// Joining: the direct-address dialog with its edit boxes, and joining a
// row of the game list against the local lobby service.
#include "app/lobby/game_site.h"
#include "app/lobby/join_game.h"
#include "app/lobby/joinform.h"
#include "app/lobby/um_edit.h"
#include "app/chat/mainform.h"
#include "app/platform/lobby_http_client.h"
#include "app/program/program.h"
#include "core/lobby/game_link.h"
#include "support/devlobby_server.h"
#include "support/qt_print.h"
#include "support/recording_game_launcher.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vantalo {
namespace {

using test::RecordingGameLauncher;

// Needs no lobby for the dialog tests; the tests that join a listed game set MainHttp, LobbyServer
// and Channel themselves. The callbacks read the members when called, so settings can change while
// a form is open.
class JoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetWinIni("[NetSettings]\r\nLocalAddress=192.168.1.2\r\nHostingPort=17099\r\n");
        site.Settings = [this] { return settings; };
        site.Launcher = &launcher;
        site.AddRichLine = [this](const std::string& l) { lines.push_back(l); };
        site.TimestampPrefix = [] { return std::string("[12:00] "); };
        site.IsAway = [this] { return away; };
        site.GoAway = [this](const std::string& r) {
            awayReasons.push_back(r);
            away = true;
        };
    }
    void TearDown() override { unsetenv("VANTALO_WININI"); }

    // Replaces the whole file and points the program at it again, so it also takes effect after a
    // test has aimed the variable elsewhere.
    void SetWinIni(const QByteArray& text) {
        const QString path = dir.filePath("win.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        setenv("VANTALO_WININI", path.toLocal8Bit().constData(), 1);
    }

    QTemporaryDir dir;
    SettingsValues settings;
    RecordingGameLauncher launcher;
    std::vector<std::string> lines;
    std::vector<std::string> awayReasons;
    bool away = false;
    GameSite site;
};

// The dialog builds two links from the same boxes. The one shown for copying fills in the user's
// own address and port from win.ini, for others to join; the one Go starts leaves them out, since
// the user's own game needs only what was typed.
TEST_F(JoinTest, DirectDialogShowsTheCopyLinkAndGoStartsTheTypedOne) {
    TfrmJoinGame form(site);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Vantalo - Join/Host Direct IP");
    EXPECT_EQ(form.Edit2->text(), "<default>");
    EXPECT_EQ(form.Edit5->text(), "wa://192.168.1.2:17099");
    EXPECT_TRUE(form.Edit5->isReadOnly());

    form.Button1Click();
    ASSERT_EQ(launcher.plans.size(), 1u);
    EXPECT_EQ(launcher.plans[0].url, "wa://?gameid=&scheme=");
    EXPECT_FALSE(form.isVisible());

    struct Case {
        QString host, port, id, scheme;
        std::string shown, go;
    };
    const Case cases[] = {
        {"1.2.3.4", "17012", "", "", "wa://1.2.3.4:17012", "wa://1.2.3.4:17012?gameid=&scheme="},
        {"h", "", "", "", "wa://h", "wa://h?gameid=&scheme="},
        {"", "", "5", "", "wa://192.168.1.2?gameid=5&scheme=", "wa://?gameid=5&scheme="},
        {"h", "<default>", "", "Pf", "wa://h:17099?gameid=&scheme=Pf", "wa://h?gameid=&scheme=Pf"},
    };
    // Not an .exe, so the program is run directly with the link as its only argument, without
    // Wine.
    settings.Waexe = "/opt/wa/start-game";
    for (const Case& c : cases) {
        // Go hid the dialog in the round before, so it is opened again for each row.
        form.show();
        form.Edit1->setText(c.host);
        form.Edit2->setText(c.port);
        form.Edit3->setText(c.id);
        form.Edit4->setText(c.scheme);
        EXPECT_EQ(form.Edit5->text().toStdString(), c.shown);
        form.Button1Click();
        EXPECT_EQ(launcher.plans.back(),
                  (LaunchPlan{LaunchPlan::Kind::Run, "", "/opt/wa/start-game", {c.go}}));
    }

    // Without win.ini: no host, the default port.
    SetWinIni("");
    unsetenv("VANTALO_WININI");
    // The variable now names a file that does not exist, which is a different case from an empty
    // file.
    setenv("VANTALO_WININI", dir.filePath("missing.ini").toLocal8Bit().constData(), 1);
    // Changing the boxes rebuilds the shown link, this time without win.ini.
    form.Edit1->clear();
    form.Edit2->setText("<default>");
    form.Edit3->clear();
    form.Edit4->clear();
    EXPECT_EQ(form.Edit5->text(), "wa://:17011");

    form.show();
    form.Button3Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "wa://:17011");
    form.Button2Click();
    EXPECT_FALSE(form.isVisible());
}

// The filter acts on key presses alone. Text set by the program passes unchanged, and Backspace
// still works because it edits and adds no character.
TEST_F(JoinTest, ValidEditFiltersTypingOnly) {
    TfrmJoinGame form(site);
    form.show();
    form.Edit3->setFocus();
    QTest::keyClicks(form.Edit3, "1a2-3");
    EXPECT_EQ(form.Edit3->text(), "123");
    QTest::keyClick(form.Edit3, Qt::Key_Backspace);
    EXPECT_EQ(form.Edit3->text(), "12");
    form.Edit3->setText("abc"); // set by the program: not filtered
    EXPECT_EQ(form.Edit3->text(), "abc");
    form.Edit3->ValidateChars = false;
    QTest::keyClicks(form.Edit3, "x");
    EXPECT_EQ(form.Edit3->text(), "abcx");

    form.Edit2->clear();
    QTest::keyClicks(form.Edit2, "1dz<");
    // The port box takes more than digits: "d" and "<" pass, as both occur in "<default>", while
    // "z" is dropped.
    EXPECT_EQ(form.Edit2->text(), "1d<");
}

// The click selects the whole placeholder, so the first key typed replaces it. A real port such as
// 17 is not selected, so a click can place the cursor in it.
TEST_F(JoinTest, ClickIntoThePortFieldSelectsTheDefault) {
    TfrmJoinGame form(site);
    form.show();
    QTest::mouseClick(form.Edit2, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form.Edit2->selectedText(), "<default>");
    QTest::keyClicks(form.Edit2, "17");
    EXPECT_EQ(form.Edit2->text(), "17");
    QTest::mouseClick(form.Edit2, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(form.Edit2->selectedText().isEmpty());
}

TEST_F(JoinTest, EditAlignsWhenNotFocusedAndPaintsDisabledColour) {
    QWidget window;
    auto* edit = new TumEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->SetAlignment(Qt::AlignRight);
    edit->SetColorDisabled(Qt::yellow);
    window.show();
    // Focus is only given within the active window, and the alignment checks below depend on it.
    QApplication::setActiveWindow(&window);
    // Masks out the vertical part of the flags, which would make a plain comparison fail.
    auto aligned = [&] { return int(edit->alignment() & Qt::AlignHorizontal_Mask); };
    // Moves the focus away first, since showing the window may have given it to the first edit
    // box.
    other->setFocus();
    EXPECT_FALSE(edit->HasFocus());
    EXPECT_EQ(aligned(), int(Qt::AlignRight));
    edit->setFocus();
    ASSERT_TRUE(edit->HasFocus());
    // While it is being edited the text is left-aligned; the chosen alignment returns when the
    // focus goes.
    EXPECT_EQ(aligned(), int(Qt::AlignLeft));
    other->setFocus();
    EXPECT_FALSE(edit->HasFocus());
    EXPECT_EQ(aligned(), int(Qt::AlignRight));
    edit->setEnabled(false);
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::yellow));
    // Without a colour set, a disabled box looks like an enabled one: the default is the normal
    // base colour.
    EXPECT_EQ(TumEdit().ColorDisabled(),
              QApplication::palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(JoinTest, JoiningAListedGame) {
    // The last option makes the lobby answer 404 for a channel without a scheme, which the failing
    // join further down relies on.
    test::DevLobbyServer lobby({"--scheme", "AnythingGoes=Pf,Be", "--unknown-scheme-error"});
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    LobbyHttpClient mainHttp(LobbyHttpClient::Profile::Main);
    std::string channel = "#AnythingGoes";
    site.MainHttp = &mainHttp;
    site.LobbyServer = [&] { return lobby.address().toStdString(); };
    // Captured by reference, so assigning to channel later changes which scheme the next join asks
    // for.
    site.Channel = [&] { return channel; };
    settings.JoinGameAway = true;
    settings.JoinAwayText = "playing";
    settings.Waexe = "C:\\WA\\WormKit.exe";
    settings.colText1 = 0x000000FF; // clRed

    const ListedGame game{"Ann", "10.0.0.5:17011", "123"};
    // Joining must return while the scheme request is still running, or the window would freeze.
    // The rest happens when the reply arrives, so the checks wait until the client is idle.
    auto join = [&](const ListedGame& row) {
        JoinListedGame(site, row);
        ASSERT_TRUE(mainHttp.isBusy()) << "the scheme is asked, not waited for";
        ASSERT_TRUE(test::WaitUntil([&] { return !mainHttp.isBusy(); }));
    };
    join(game);
    EXPECT_EQ(lobby.requests().value(0).target,
              "/wormageddonweb/RequestChannelScheme.asp?Channel=AnythingGoes");
    EXPECT_EQ(awayReasons, std::vector<std::string>{"playing"});
    // The colour 0x000000FF is written as its name, clRed.
    EXPECT_EQ(lines, std::vector<std::string>{"[12:00] Joining <pcol=clRed>Ann (10.0.0.5:17011)</pcol>."});
    ASSERT_EQ(launcher.plans.size(), 1u);
    // Here the scheme comes before the game id, the reverse of the link the direct dialog builds.
    EXPECT_EQ(launcher.plans[0], (LaunchPlan{LaunchPlan::Kind::Run,
                                             "",
                                             "wine",
                                             {"C:\\WA\\WormKit.exe", "wa.exe",
                                              "wa://10.0.0.5:17011?scheme=Pf,Be&gameid=123"},
                                             true}));

    join(game); // already away: stays as it was
    EXPECT_EQ(awayReasons.size(), 1u);

    // A failing scheme request, or a row whose address would rewrite the
    // link: the program's error line, nothing else.
    lines.clear();
    launcher.plans.clear();
    // Reset so that a wrong switch to away in the failing joins would show up as a second reason.
    away = false;
    std::vector<std::string> errors;
    site.ShowError = [&](const std::string& message, const std::string& type) {
        errors.push_back(message + " [" + type + "]");
    };
    channel = "#Nowhere";
    join(game);
    channel = "#AnythingGoes";
    join({"Eve", "1.2.3.4?scheme=X&gameid=9#", "1"});
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "The server answered 404 Not Found. [TfrmdkGmList]",
                          "The game's address \"1.2.3.4?scheme=X&gameid=9#\" is not a host "
                          "address. [TfrmdkGmList]"}));
    // A failed join leaves no trace but the error: no chat line, no start, no away state.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(launcher.plans.empty());
    EXPECT_EQ(awayReasons.size(), 1u);
}

// The fields are percent-encoded when they go into the link. A space, quote, slash or "&" inside
// one therefore stays part of its value, and the game still gets three arguments.
TEST_F(JoinTest, HostileLobbyFieldsReachTheGameAsOneEncodedArgument) {
    // A lobby whose channel scheme and game identifiers try to add words,
    // switches and query fields to the game's command line.
    struct Case {
        const char* scheme;
        const char* gameId;
        const char* link;
    };
    // In the first row the scheme's own "&gameid=12" becomes %26gameid%3D12, so the only real "&"
    // is the one before the true id. The comma in "Pf,Be" stays as it is. The second row does the
    // same with the id, where "#" becomes %23.
    const Case cases[] = {
        {"Pf,Be \"quoted word\" /getmap C:\\evil.png&gameid=12&scheme=Evil", "12",
         "wa://10.0.0.5:17011?scheme=Pf,Be%20%22quoted%20word%22%20%2Fgetmap%20C%3A%5Cevil.png"
         "%26gameid%3D12%26scheme%3DEvil&gameid=12"},
        {"Pf,Be", "7 /host\"&scheme=X#", "wa://10.0.0.5:17011?scheme=Pf,Be&gameid=7%20%2Fhost%22"
                                       "%26scheme%3DX%23"},
    };
    LobbyHttpClient mainHttp(LobbyHttpClient::Profile::Main);
    site.MainHttp = &mainHttp;
    site.Channel = [] { return std::string("#Evil"); };
    settings.Waexe = "C:\\WA\\WormKit.exe";
    for (const Case& c : cases) {
        // A lobby gets its scheme when it starts, so each row needs a new one. The address
        // callback is set again too, because it refers to this round's lobby.
        test::DevLobbyServer lobby({"--scheme", QStringLiteral("Evil=") + QString::fromLatin1(c.scheme)});
        ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
        site.LobbyServer = [&] { return lobby.address().toStdString(); };
        launcher.plans.clear();
        JoinListedGame(site, {"Ann", "10.0.0.5:17011", c.gameId});
        // The start follows the scheme reply, so the test waits for the plan before it looks at
        // the arguments.
        ASSERT_TRUE(test::WaitUntil([&] { return !launcher.plans.empty(); })) << c.scheme;
        EXPECT_EQ(launcher.plans[0].args,
                  (std::vector<std::string>{"C:\\WA\\WormKit.exe", "wa.exe", c.link}))
            << c.scheme;
    }
}

} // namespace
} // namespace vantalo
