// Renders the log-on dialog, the main window and the settings dialog
// offscreen to PNG files, after a real log-on at the local lobby:
//   scripts/local-lobby BUILD -- vantalo_screenshots OUTPUT_FOLDER
// The Windows build shows the windows on the desktop instead and takes the
// screen where each is, frame included (scripts/screenshots runs it under
// Wine, on a Wine desktop of its own).
// The lobby comes from VANTALO_LOBBY; its guest supplies a user and a game.
// Settings go to a temporary folder, so the user's own are never touched.
#include "app/chat/input_line.h"
#include "app/chat/mainform.h"
#include "app/chat/nickdock.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/loginform.h"
#include "app/platform/application.h"
#include "app/platform/prompts.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"

#include <QComboBox>
#include <QScreen>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void Settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
#ifndef _WIN32
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTemporaryDir config;
    qputenv("VANTALO_CONFIG_DIR", config.path().toLocal8Bit());
    qputenv("VANTALO_WININI", config.filePath("win.ini").toLocal8Bit());
    vantalo::VantaloApplication app(argc, argv);
    if (argc < 2 || qEnvironmentVariable("VANTALO_LOBBY").isEmpty()) {
        std::fprintf(stderr, "usage: scripts/local-lobby BUILD -- vantalo_screenshots FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    bool ok = true;
    auto save = [&](QWidget& w, const char* name) {
        Settle();
#ifdef _WIN32
        w.raise();
        w.activateWindow();
        WaitFor([] { return false; }, 1500); // painted, frame included
        const QRect r = w.frameGeometry();
        const QPixmap shot = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
#else
        const QPixmap shot = w.grab();
#endif
        if (!shot.save(out.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "vantalo_screenshots: could not write %s\n", name);
            ok = false;
        }
    };

    vantalo::QtPrompts prompts;
    vantalo::TProgram program(prompts);
    program.Start();
    vantalo::TfrmLogin& login = program.frmLogin();
    login.eduser->setText(QStringLiteral("Sheepish"));
    login.cbchan->setEditText(QStringLiteral("#AnythingGoes"));
    login.Button3Click();
    login.cbflag->setCurrentIndex(48);
    login.cbrank->setCurrentIndex(5);
    save(login, "logon.png");

    vantalo::TfrmMain& main = program.frmMain();
    login.Button1Click();
    if (!WaitFor([&] { return main.frmdkNickList()->Model().rowCount() >= 2; }))
        std::fprintf(stderr, "vantalo_screenshots: the guest did not show up\n");
    main.Memo1->setText(QStringLiteral("Hello everyone! Anyone up for a rope race?"));
    main.inputLine()->Memo1KeyDown();
    main.Memo1->setText(QStringLiteral("/me checks his ninja rope"));
    main.inputLine()->Memo1KeyDown();
    main.RefreshGames();
    WaitFor([&] { return main.frmdkGmList()->Model().rowCount() >= 1; });
    WaitFor([&] { return main.ChatText().contains(QStringLiteral("[Guest]")); }, 3000);
    // Typed lines show once they leave, after the log-on's own lines.
    WaitFor([&] { return main.ChatText().contains(QStringLiteral("ninja rope")); }, 15000);
    main.Memo1->clear();
    save(main, "main-window.png");

    vantalo::TfrmSettings& settings = *program.forms().frmSettings;
    settings.show();
    save(settings, "settings.png");
    settings.hide();

    main.irc.Quit("Vantalo screenshots");
    program.Finish();
    return ok ? 0 : 1;
}
