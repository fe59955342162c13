/*
 * Turns a game link into a plan for starting the game, words a failed start for the chat and
 * searches a process list for a name. Nothing here starts a process: callers pass in paths, the
 * link and the list, and get values back. ReadGameLaunchSettings yields the Wine command that
 * DecideLaunch can take. FileNamePart serves both the plan and the process search, so both split
 * paths alike.
 */
#include "core/lobby/game_launch.h"

#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"
#include "core/text/name_value.h"

namespace vantalo {

namespace {

// The size test comes first because the subtraction is unsigned: for "a" and ".exe" it would wrap
// and substr would throw.
bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && SameTextAscii(s.substr(s.size() - tail.size()), tail);
}

} // namespace

GameLaunchSettings ReadGameLaunchSettings(const SettingsStore& store) {
    GameLaunchSettings s;
    const RegEntry* e = store.Find(kSettingsKey, GameLaunchSettings::kWineCommandName);
    // A value that fails this test leaves the default from the member initializer in place.
    // Expandable text is taken as stored, with no variables expanded here.
    if (e && (e->type == kRegSz || e->type == kRegExpandSz) && !e->bytes.empty())
        s.WineCommand = e->bytes;
    return s;
}

std::string_view FileNamePart(std::string_view path) {
    // Both separators count on every platform, since a Windows path may also be handled under
    // Wine. The result points into path's text and must not outlive it.
    size_t sep = path.find_last_of("/\\");
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

LaunchPlan DecideLaunch(std::string_view gameProgram, std::string_view link,
                        std::string_view wineCommand, bool exeThroughWine) {
    LaunchPlan plan;
    if (gameProgram.empty()) {
        plan.kind = LaunchPlan::Kind::OpenUrl;
        plan.url = link;
        return plan;
    }
    // WormKit loads the game itself and takes the game's file name first.
    std::vector<std::string> params;
    if (SameTextAscii(FileNamePart(gameProgram), "wormkit.exe"))
        params.emplace_back("wa.exe");
    params.emplace_back(link);

    plan.kind = LaunchPlan::Kind::Run;
    // With "/g/WormKit.exe", an empty wineCommand and exeThroughWine true, the program is "wine"
    // and the arguments are "/g/WormKit.exe", "wa.exe" and the link. The game's path must precede
    // params, as Wine runs its first argument.
    if (exeThroughWine && EndsWithNoCase(gameProgram, ".exe")) {
        plan.program = wineCommand.empty() ? GameLaunchSettings::kDefaultWineCommand
                                           : std::string(wineCommand);
        plan.args.emplace_back(gameProgram);
        plan.wine = true;
    } else {
        plan.program = gameProgram;
    }
    plan.args.insert(plan.args.end(), params.begin(), params.end());
    return plan;
}

std::string LaunchFailureText(const LaunchResult& result) {
    using F = LaunchResult::Failure;
    const std::string head = "Could not start the game: ";
    const std::string quoted = "\"" + result.subject + "\"";
    const std::string setProgram = "Options > Settings... > Games";
    switch (result.failure) {
    case F::None:
        return {};
    case F::NoLinkHandler:
        return head + "no program on this desktop opens wa:// links. Set the game program (WA.exe) "
                      "in " + setProgram + ", or register a wa:// handler (see the README).";
    case F::LinkNotOpened:
        return head + "the desktop could not open " + quoted + ". Set the game program (WA.exe) in " +
               setProgram + ".";
    case F::ProgramMissing:
        return head + "the game program " + quoted + " does not exist. Set its path in " +
               setProgram + ".";
    case F::ProgramNotExecutable:
#ifdef _WIN32
        // Windows runs a file by its kind, not by a permission.
        return head + "the game program " + quoted + " is not a program. Choose the game's "
               "WA.exe in " + setProgram + ".";
#else
        return head + "the game program " + quoted + " is not executable. Make it executable "
               "(chmod +x) or choose another in " + setProgram + ".";
#endif
    case F::WineMissing:
        return head + "the Wine command " + quoted + " was not found. Install Wine, or set "
               "WineCommand in Vantalo.reg to the program that runs Windows programs.";
    case F::NoGameProgram:
        return head + "no game program is set. Set the game program (WA.exe) in " + setProgram +
               ".";
    case F::NotStarted:
        return head + quoted + " could not be run. Check the game program in " + setProgram + ".";
    }
    // Reached only when failure holds a value outside the enumerators, since every case above
    // returns.
    return {};
}

bool IsProcessRunning(const std::vector<std::string>& processes, std::string_view name,
                      bool wholePath) {
    for (const std::string& p : processes) {
        std::string_view entry = wholePath ? std::string_view(p) : FileNamePart(p);
        // In the list, "C:\g\WA.exe" matches "wa.exe" only when wholePath is false.
        if (SameTextAscii(entry, name))
            return true;
    }
    return false;
}

} // namespace vantalo
