/*
 * Hands a game link to the launcher, using the settings as they are at that moment, and reports a
 * failed launch in the chat.
 */
#include "app/lobby/game_site.h"

#include "app/platform/game_launcher.h"

namespace vantalo {

bool GameSite::startGame(const std::string& link) const {
    // Without a launcher the start counts as done, so the caller carries on.
    if (!Launcher)
        return true;
    const LaunchResult result = Launcher->StartGame(settings().Waexe, link, launch().WineCommand);
    if (result.ok())
        return true;
    addLine(timestampPrefix() + LaunchFailureText(result));
    return false;
}

} // namespace vantalo
