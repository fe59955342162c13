#include "app/platform/game_launcher.h"

#include "app/platform/wire.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace vantalo {

void DesktopGameLauncher::Launch(const LaunchPlan& plan) {
    if (plan.kind == LaunchPlan::Kind::OpenUrl) {
        QDesktopServices::openUrl(QUrl(fromWire(plan.url), QUrl::TolerantMode));
        return;
    }
    QStringList args;
    for (const std::string& a : plan.args)
        args << fromWire(a);
    QProcess::startDetached(fromWire(plan.program), args);
}

} // namespace vantalo
