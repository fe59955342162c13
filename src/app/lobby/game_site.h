#pragma once
// What hosting and joining reach in the rest of the program: the log-on
// dialog's choices, the settings at the moment of use, the main window's
// chat log, away state, game list and HTTP client, the IRC engine and the
// game launcher. The program fills it when it creates the windows; tests
// fill it with their own parts. Unassigned callbacks are skipped or give
// empty values.
#include "core/lobby/game_launch.h"
#include "core/lobby/lobby_settings.h"
#include "core/settings/settings_values.h"

#include <functional>
#include <string>
#include <vector>

namespace vantalo {

class GameLauncher;
class LobbyHttpClient;
class TRizizu;

struct GameSite {
    // Log-on dialog.
    std::function<std::string()> LobbyServer; // server box text
    std::function<std::string()> Channel;     // cbchan
    std::function<std::string()> UserName;    // eduser
    std::function<int()> FlagNumber;          // cbflag's selection

    // Settings, read when used: the settings dialog's controls, and the
    // stored values that have no control.
    std::function<SettingsValues()> Settings;
    std::function<LobbySettings()> Lobby;
    std::function<GameLaunchSettings()> Launch;

    // Main window.
    LobbyHttpClient* MainHttp = nullptr;
    TRizizu* Irc = nullptr;
    std::function<void(const std::string& markup)> AddRichLine;
    std::function<std::string()> TimestampPrefix;
    std::function<bool()> IsAway;
    std::function<void(const std::string& reason)> GoAway;
    std::function<void()> RefreshGames;         // tmrGamesTimer
    std::function<void(bool on)> SetGamesTimer; // tmrGames on or off
    // The program's error line: message and the type that failed.
    std::function<void(const std::string& message, const std::string& typeName)> ShowError;

    // Platform.
    GameLauncher* Launcher = nullptr;
    std::function<std::vector<std::string>()> ProcessList; // unset: /proc

    // Convenience readers for the callbacks above.
    std::string server() const { return LobbyServer ? LobbyServer() : std::string(); }
    std::string channel() const { return Channel ? Channel() : std::string(); }
    std::string userName() const { return UserName ? UserName() : std::string(); }
    int flag() const { return FlagNumber ? FlagNumber() : 0; }
    SettingsValues settings() const { return Settings ? Settings() : SettingsValues(); }
    LobbySettings lobby() const { return Lobby ? Lobby() : LobbySettings(); }
    GameLaunchSettings launch() const { return Launch ? Launch() : GameLaunchSettings(); }
    std::string timestampPrefix() const {
        return TimestampPrefix ? TimestampPrefix() : std::string();
    }
    bool away() const { return IsAway && IsAway(); }
    void addLine(const std::string& markup) const {
        if (AddRichLine)
            AddRichLine(markup);
    }
    void goAway(const std::string& reason) const {
        if (GoAway)
            GoAway(reason);
    }
    // Without a ShowError the message becomes a plain chat line.
    void showError(const std::string& message, const std::string& typeName) const {
        if (ShowError)
            ShowError(message, typeName);
        else
            addLine(timestampPrefix() + "Vantalo error: " + message + " [" + typeName + "]");
    }
    void refreshGames() const {
        if (RefreshGames)
            RefreshGames();
    }
    void setGamesTimer(bool on) const {
        if (SetGamesTimer)
            SetGamesTimer(on);
    }
    // Hands the link to the game program of the settings; a launch that
    // fails becomes a chat line saying why and what to do. False then.
    bool startGame(const std::string& link) const;
};

} // namespace vantalo
