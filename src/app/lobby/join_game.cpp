#include "app/lobby/join_game.h"

#include "app/lobby/game_site.h"
#include "app/platform/lobby_http_client.h"
#include "core/lobby/game_link.h"
#include "core/lobby/hosting_lines.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"

namespace vantalo {

void JoinListedGame(const GameSite& site, const ListedGame& game) {
    if (!site.MainHttp)
        throw HttpError(HttpError::Kind::Connection, "No lobby connection for joining.");
    const std::string scheme = ParseSchemeAnswer(
        site.MainHttp->get(ChannelSchemeUrl(site.server(), ChannelKey(site.channel())))
            .body.toStdString());
    // Built before anything shows, so a row that cannot be joined changes nothing.
    const std::string link = JoiningLink(game.address, scheme, game.id);

    const SettingsValues settings = site.settings();
    if (settings.JoinGameAway && !site.away())
        site.goAway(settings.JoinAwayText);
    site.addLine(site.timestampPrefix() + JoiningLine(static_cast<TColor>(settings.colText1), game.hoster, game.address));
    site.startGame(link);
}

} // namespace vantalo
