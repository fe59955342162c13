#pragma once
// Joining a game of the game list: asks for the channel scheme, goes away if
// the settings say so, writes the chat line and hands the game the link.
#include <string>

namespace vantalo {

struct GameSite;

struct ListedGame {
    std::string hoster;
    std::string address; // as the hoster registered it, maybe with ":port"
    std::string id;
};

// Throws when the scheme request fails (HttpError) or the row's address
// cannot go into a link (GameLinkError); nothing else happens then. The
// caller lets the error reach the program-wide error hook.
void JoinListedGame(const GameSite& site, const ListedGame& game);

} // namespace vantalo
