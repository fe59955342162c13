#pragma once
// The lobby's requests, each on the client of its profile: the URL from
// the core, the asynchronous GET, the answer parsed by the core. Each hands
// its continuation an Outcome whose get() gives the parsed answer or throws
// HttpError (no or a bad HTTP answer) or LobbyAnswerError (an answer that
// cannot serve); callers show failures in their own words. A continuation
// is skipped when its context object is gone.
#include "app/platform/lobby_http_client.h"
#include "core/lobby/lobby_answers.h"

#include <functional>
#include <string>
#include <vector>

namespace vantalo {

// server: the lobby server address; channel: the channel name (its key is
// derived here); texts are bytes as on the wire.

template <class T>
using LobbyDone = std::function<void(const Outcome<T>&)>;

void RequestLogon(LobbyHttpClient& logonClient, const std::string& server, QObject* context,
                  LobbyDone<LogonAnswer> done);

void RequestServerList(LobbyHttpClient& logonClient, const std::string& url, QObject* context,
                       LobbyDone<std::vector<std::string>> done);

void RequestGameList(LobbyHttpClient& mainClient, const std::string& server,
                     const std::string& channel, QObject* context,
                     LobbyDone<std::vector<GameRecord>> done);
// The timer's poll: false, and nothing asked, while the main client is busy.
bool PollGameList(LobbyHttpClient& mainClient, const std::string& server,
                  const std::string& channel, QObject* context,
                  LobbyDone<std::vector<GameRecord>> done);

void RequestChannelScheme(LobbyHttpClient& mainClient, const std::string& server,
                          const std::string& channel, QObject* context,
                          LobbyDone<std::string> done);

// The public address without a port; an answer without text is a failure.
void LookupPublicAddress(LobbyHttpClient& hostClient, const std::string& url, QObject* context,
                         LobbyDone<std::string> done);

// Registers a game under its registered name; gives the lobby's game identifier.
void CreateGame(LobbyHttpClient& hostClient, const std::string& server,
                const std::string& registeredName, const std::string& hostAddress,
                const std::string& userName, const std::string& channel, int flag,
                QObject* context, LobbyDone<std::string> done);

// timeoutSeconds below 1: the client's own.
void CloseGame(LobbyHttpClient& hostClient, const std::string& server, const std::string& gameId,
               const std::string& registeredName, QObject* context, LobbyDone<HttpAnswer> done,
               int timeoutSeconds = 0);

} // namespace vantalo
