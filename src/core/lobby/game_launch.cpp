#include "core/lobby/game_launch.h"

#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"
#include "core/text/name_value.h"

namespace vantalo {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && SameTextAscii(s.substr(s.size() - tail.size()), tail);
}

} // namespace

GameLaunchSettings ReadGameLaunchSettings(const SettingsStore& store) {
    GameLaunchSettings s;
    const RegEntry* e = store.Find(kSettingsKey, GameLaunchSettings::kWineCommandName);
    if (e && (e->type == kRegSz || e->type == kRegExpandSz) && !e->bytes.empty())
        s.WineCommand = e->bytes;
    return s;
}

std::string_view FileNamePart(std::string_view path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

LaunchPlan DecideLaunch(std::string_view gameProgram, std::string_view link,
                        std::string_view wineCommand) {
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
    if (EndsWithNoCase(gameProgram, ".exe")) {
        plan.program = wineCommand.empty() ? GameLaunchSettings::kDefaultWineCommand
                                           : std::string(wineCommand);
        plan.args.emplace_back(gameProgram);
    } else {
        plan.program = gameProgram;
    }
    plan.args.insert(plan.args.end(), params.begin(), params.end());
    return plan;
}

bool IsProcessRunning(const std::vector<std::string>& processes, std::string_view name,
                      bool wholePath) {
    for (const std::string& p : processes) {
        std::string_view entry = wholePath ? std::string_view(p) : FileNamePart(p);
        if (SameTextAscii(entry, name))
            return true;
    }
    return false;
}

} // namespace vantalo
