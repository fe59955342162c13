/*
 * Joins a listed game in two stages: the channel's scheme is requested from the lobby, then the
 * answer's handler builds the link and starts the game. In between it may set the user away, and
 * it writes the chat line. A throw in the handler ends as an error line.
 */
#include "app/lobby/join_game.h"

#include "app/lobby/game_site.h"
#include "app/platform/lobby_requests.h"
#include "core/lobby/game_link.h"
#include "core/lobby/hosting_lines.h"
#include "core/lobby/lobby_answers.h"

#include <exception>

namespace vantalo {

namespace {

void Join(const GameSite& site, const ListedGame& game, const std::string& scheme) {
    // Built before anything shows, so a row that cannot be joined changes nothing.
    const std::string link = JoiningLink(game.address, scheme, game.id);

    const SettingsValues settings = site.settings();
    if (settings.JoinGameAway && !site.away())
        site.goAway(settings.JoinAwayText);
    site.addLine(site.timestampPrefix() +
                 JoiningLine(static_cast<TColor>(settings.colText1), game.hoster, game.address));
    site.startGame(link);
}

} // namespace

void JoinListedGame(const GameSite& site, const ListedGame& game, QObject* context) {
    if (!site.MainHttp) {
        site.showError("No lobby connection for joining.", "TfrmdkGmList");
        return;
    }
    // The site outlives every window that joins through it.
    RequestChannelScheme(*site.MainHttp, site.server(), site.channel(), context,
                         [&site, game](const Outcome<std::string>& scheme) {
                             // `game` was captured by value because the caller's row may be gone
                             // when the answer arrives. get() throws for a failed request, so Join
                             // runs only with a scheme.
                             try {
                                 Join(site, game, scheme.get());
                             } catch (const std::exception& e) {
                                 site.showError(e.what(), "TfrmdkGmList");
                             }
                         });
}

} // namespace vantalo
