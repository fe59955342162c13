#pragma once
// The lobby's requests, each on the client of its profile: the URL from
// the core, the blocking GET, the answer parsed by the core. Failures are
// HttpError (no or a bad HTTP answer) or LobbyAnswerError (an answer that
// cannot serve); callers show them in their own words.
#include "app/platform/lobby_http_client.h"
#include "core/lobby/lobby_answers.h"

#include <optional>
#include <string>
#include <vector>

namespace vantalo {

// server: the lobby server address; channel: the channel name (its key is
// derived here); texts are Windows-1252 bytes as everywhere in the core.

LogonAnswer RequestLogon(LobbyHttpClient& logonClient, const std::string& server);

std::vector<std::string> RequestServerList(LobbyHttpClient& logonClient, const std::string& url);

std::vector<GameRecord> RequestGameList(LobbyHttpClient& mainClient, const std::string& server,
                                        const std::string& channel);
// The timer's poll: nothing when the main client is busy with another request.
std::optional<std::vector<GameRecord>> PollGameList(LobbyHttpClient& mainClient,
                                                    const std::string& server,
                                                    const std::string& channel);

std::string RequestChannelScheme(LobbyHttpClient& mainClient, const std::string& server,
                                 const std::string& channel);

// The public address without a port; an answer without text is a failure.
std::string LookupPublicAddress(LobbyHttpClient& hostClient, const std::string& url);

// Registers a game under its registered name; gives the lobby's game identifier.
std::string CreateGame(LobbyHttpClient& hostClient, const std::string& server,
                       const std::string& registeredName, const std::string& hostAddress,
                       const std::string& userName, const std::string& channel, int flag);

void CloseGame(LobbyHttpClient& hostClient, const std::string& server, const std::string& gameId,
               const std::string& registeredName);

} // namespace vantalo
