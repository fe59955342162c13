// Vantalo: chat for the WormNET lobby.
#include "app/platform/app_pictures.h"
#include "app/platform/application.h"
#include "app/platform/game_launcher.h"
#include "app/platform/prompts.h"
#include "app/program/command_line.h"
#include "app/program/open_link.h"
#include "app/program/program.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Qt ends a program it cannot give a display with abort(); say why on
// standard error and end with 1 instead, like any other failed start.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "vantalo: %s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vantalo: cannot start without a display (is DISPLAY or "
                             "WAYLAND_DISPLAY set?)\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
}

#ifdef _WIN32
// A GUI program has no console of its own: --help and --version write to the
// console of the command prompt that started it, unless the output is
// already going somewhere (a pipe, a file).
void UseParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        std::cout.clear();
        std::cerr.clear();
    }
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    // Before the QApplication: --help and --version need no display.
    const vantalo::CommandLine commandLine =
        vantalo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.exitNow) {
#ifdef _WIN32
        UseParentConsole();
#endif
        (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.output << std::flush;
        return commandLine.exitCode;
    }

    const QtMessageHandler previous = qInstallMessageHandler(StartUpMessages);
    vantalo::VantaloApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Vantalo"));
    QApplication::setWindowIcon(vantalo::AppIcon());
    // Quitting is explicit: the log-on dialog's close or the main window's
    // close sequence.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the main window exists, failures get the plain error box.
    app.SetFallbackHook([](const QString& message, const QString&) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantalo"), message,
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });

    vantalo::QtPrompts prompts;
    // A game link from the desktop: start the game and end, no log-on.
    if (const auto link = vantalo::OpenLinkArgument(QApplication::arguments())) {
        vantalo::DesktopGameLauncher launcher;
        return vantalo::OpenLink(*link, prompts, launcher);
    }
    vantalo::TProgram program(prompts);
    program.Start();
    const int code = app.exec();
    program.Finish();
    return code;
}
