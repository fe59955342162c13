/*
 * Runs one game link and gives the outcome as an exit code: the option is found in the arguments,
 * its text is turned into bytes and checked, the settings are read and the launcher starts the
 * game. The check comes before the settings are opened, so a text that is no game link ends early.
 * Errors of the settings store do not stop the start; they are only added to the message when it
 * fails.
 */
#include "app/program/open_link.h"

#include "app/platform/game_launcher.h"
#include "app/platform/settings_locations.h"
#include "app/platform/prompts.h"
#include "app/platform/wire.h"
#include "core/lobby/game_link.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"

#include <cstdio>

namespace vantalo {

std::optional<QString> OpenLinkArgument(const QStringList& arguments) {
    const QString option = QLatin1String(kOpenLinkOption);
    // Starts at 1 because Qt's argument list begins with the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // An option without a value gives an empty text, not nullopt, so main still takes the link
        // path and does not go on to the log-on dialog.
        if (arguments[i] == option)
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (arguments[i].startsWith(option + '='))
            return arguments[i].mid(option.size() + 1);
    }
    return std::nullopt;
}

namespace {

int Fail(Prompts& prompts, const QString& text) {
    std::fprintf(stderr, "vantalo: %s\n", qPrintable(text));
    prompts.message(nullptr, QStringLiteral("Vantalo"), text, Prompts::Icon::Error);
    return 1;
}

} // namespace

int OpenLink(const QString& link, Prompts& prompts, GameLauncher& launcher) {
    const std::string wireLink = toWire(link);
    // The link comes from anywhere; it only ever becomes one argument.
    if (!IsGameLinkText(wireLink))
        return Fail(prompts, QStringLiteral("Not a game link: \"%1\".").arg(link));

    SettingsStore store(ProgramSettingsStore());
    QString storeNote;
    for (const std::string& error : store.Open())
        storeNote += QStringLiteral(" ") + fromWire(error);
    const SettingsValues values = LoadSettings(store, WinIniPath()).values;

    // With no game program set, the game where its own installation says it is.
    const std::string game = values.Waexe.empty() ? InstalledGameProgram() : values.Waexe;
    LaunchResult result;
    if (game.empty())
        result.failure = LaunchResult::Failure::NoGameProgram;
    else
        result = launcher.StartGame(game, wireLink,
                                    ReadGameLaunchSettings(store).WineCommand);
    if (!result.ok())
        return Fail(prompts, fromWire(LaunchFailureText(result)) + storeNote);
    return 0;
}

} // namespace vantalo
