#pragma once
// Joining a game of the game list: asks for the channel scheme, goes away if
// the settings say so, writes the chat line and hands the game the link.
#include <string>

class QObject;

namespace vantalo {

struct GameSite;

struct ListedGame {
    std::string hoster;
    std::string address; // as the hoster registered it, maybe with ":port"
    std::string id;
};

// The scheme comes in as the event loop turns; the rest follows then,
// unless `context` is gone. A failed scheme request (HttpError) or a row
// whose address cannot go into a link (GameLinkError) becomes the site's
// error line, and nothing else happens.
void JoinListedGame(const GameSite& site, const ListedGame& game, QObject* context = nullptr);

} // namespace vantalo
