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

} // namespace

int main(int argc, char* argv[]) {
    // Before the QApplication: --help and --version need no display.
    const vantalo::CommandLine commandLine =
        vantalo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.exitNow) {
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
        QMessageBox::critical(nullptr, QStringLiteral("Vantalo"), message);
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
