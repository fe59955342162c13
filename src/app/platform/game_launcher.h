#pragma once
// Hands a game link to the game: the desktop's "wa:" handler, or the game
// program with an argument list (never a shell).
#include "core/lobby/game_launch.h"

#include <string>

namespace vantalo {

class GameLauncher {
  public:
    virtual ~GameLauncher() = default;
    // Fire and forget: a launch that fails shows nothing.
    virtual void Launch(const LaunchPlan& plan) = 0;

    // Decides with DecideLaunch and launches.
    void StartGame(const std::string& gameProgram, const std::string& link,
                   const std::string& wineCommand) {
        Launch(DecideLaunch(gameProgram, link, wineCommand));
    }
};

// QDesktopServices::openUrl and QProcess::startDetached.
class DesktopGameLauncher : public GameLauncher {
  public:
    void Launch(const LaunchPlan& plan) override;
};

} // namespace vantalo
