#pragma once
// Hands a game link to the game: the desktop's "wa:" handler, or the game
// program with an argument list (never a shell).
#include "core/lobby/game_launch.h"

#include <string>

namespace vantalo {

class GameLauncher {
  public:
    virtual ~GameLauncher() = default;
    // Says why the game could not be started; what the game does after
    // starting is not followed.
    virtual LaunchResult Launch(const LaunchPlan& plan) = 0;

    // Decides with DecideLaunch and launches.
    LaunchResult StartGame(const std::string& gameProgram, const std::string& link,
                           const std::string& wineCommand) {
#ifdef _WIN32
        (void)wineCommand; // the game is a program of this system
        return Launch(DecideLaunch(gameProgram, link, {}, false));
#else
        return Launch(DecideLaunch(gameProgram, link, wineCommand));
#endif
    }
};

// The shell's "open" for links (OpenWithShell) and QProcess::startDetached,
// after checking that there is something to start.
class DesktopGameLauncher : public GameLauncher {
  public:
    LaunchResult Launch(const LaunchPlan& plan) override;
};

} // namespace vantalo
