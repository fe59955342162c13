#pragma once
// How a game link reaches the game, and how the game's process is found
// again among the running processes.
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

class SettingsStore;

// Settings of the launcher that have no control in the windows.
struct GameLaunchSettings {
    static constexpr const char* kWineCommandName = "WineCommand";
    static constexpr const char* kDefaultWineCommand = "wine";

    // The program that runs a Windows .exe here.
    std::string WineCommand = kDefaultWineCommand;
};

// WineCommand from the program's key, the default when it is missing, empty
// or not text.
GameLaunchSettings ReadGameLaunchSettings(const SettingsStore& store);

// What to do with a link: hand it to the desktop, or run a program with an
// argument list (never through a shell).
struct LaunchPlan {
    enum class Kind { OpenUrl, Run };
    Kind kind = Kind::OpenUrl;
    std::string url;               // OpenUrl: the link
    std::string program;           // Run
    std::vector<std::string> args; // Run
    bool wine = false;             // Run: program is the Wine command, args[0] the game

    bool operator==(const LaunchPlan&) const = default;
};

// gameProgram is the "Use W:A exe to open games" path (may be empty):
// empty -> open the link; file name "wormkit.exe" (any case) -> run it with
// "wa.exe" and the link; another path -> run it with the link. A path
// ending in ".exe" (any case) runs through wineCommand, unless exeThroughWine
// is false (on Windows, where it runs itself).
LaunchPlan DecideLaunch(std::string_view gameProgram, std::string_view link,
                        std::string_view wineCommand, bool exeThroughWine = true);

// Why a launch failed; `subject` names the program, command or link.
struct LaunchResult {
    enum class Failure {
        None,
        NoLinkHandler,        // no program on the desktop opens "wa://" links
        LinkNotOpened,        // the desktop refused the link
        ProgramMissing,       // the game program does not exist
        ProgramNotExecutable, // it exists but cannot be run
        WineMissing,          // the Wine command is not installed
        NotStarted,           // starting the program failed
        NoGameProgram,        // a link from outside, and no game program is set
    };
    Failure failure = Failure::None;
    std::string subject;

    bool ok() const { return failure == Failure::None; }
};

// The chat text for a failed launch: what went wrong and what to do.
std::string LaunchFailureText(const LaunchResult& result);

// The text after the last "/" or "\" (the whole text when there is none).
std::string_view FileNamePart(std::string_view path);

// The game's process name.
inline constexpr std::string_view kGameProcessName = "wa.exe";

// Whether a process list holds name, letter case (A-Z) ignored, compared
// with each entry whole or with its file-name part only.
bool IsProcessRunning(const std::vector<std::string>& processes, std::string_view name,
                      bool wholePath);

} // namespace vantalo
