#include "app/platform/game_launcher.h"

#include "app/platform/scheme_handler.h"
#include "app/platform/wire.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>

namespace vantalo {

namespace {

using Failure = LaunchResult::Failure;

LaunchResult Fail(Failure failure, const std::string& subject) {
    return {failure, subject};
}

// A file name with a folder in it, not a command to look up on the PATH.
bool IsPathName(const QString& name) {
#ifdef _WIN32
    return name.contains('/') || name.contains('\\') || name.contains(':');
#else
    return name.contains('/');
#endif
}

// A command given by name is looked up on the PATH, like a shell would.
bool CommandExists(const QString& command) {
    if (IsPathName(command)) {
        const QFileInfo file(command);
        return file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(command).isEmpty();
}

// "C:\..." names a file inside Wine's own drives, where letter case does
// not matter: Wine itself is the judge of those.
bool IsWindowsPath(const std::string& path) {
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

} // namespace

LaunchResult DesktopGameLauncher::Launch(const LaunchPlan& plan) {
    if (plan.kind == LaunchPlan::Kind::OpenUrl) {
        // Our own handler would only come back here without a game program.
        const QString handler = SchemeHandler(QStringLiteral("wa"));
        if (handler.isEmpty() || IsOwnLinkHandler(handler))
            return Fail(Failure::NoLinkHandler, plan.url);
        if (!OpenWithShell(plan.url))
            return Fail(Failure::LinkNotOpened, plan.url);
        return {};
    }

    const QString program = fromWire(plan.program);
    if (plan.wine) {
        if (!CommandExists(program))
            return Fail(Failure::WineMissing, plan.program);
        // Wine needs the Windows program only to be there.
        const std::string& game = plan.args.at(0);
        if (!IsWindowsPath(game) && !QFileInfo(fromWire(game)).isFile())
            return Fail(Failure::ProgramMissing, game);
    } else if (IsPathName(program)) {
        const QFileInfo file(program);
        if (!file.exists())
            return Fail(Failure::ProgramMissing, plan.program);
        if (!file.isFile() || !file.isExecutable())
            return Fail(Failure::ProgramNotExecutable, plan.program);
    } else if (!CommandExists(program)) {
        return Fail(Failure::ProgramMissing, plan.program);
    }

    QStringList args;
    for (const std::string& a : plan.args)
        args << fromWire(a);
    if (!QProcess::startDetached(program, args))
        return Fail(Failure::NotStarted, plan.wine ? plan.args[0] : plan.program);
    return {};
}

} // namespace vantalo
