/*
 * Ties each lobby request to its URL, its client and its parser. A function builds the address,
 * passes it to the client's queue and wraps the caller's continuation with Parsed(), so the parser
 * runs when the outcome arrives and the caller receives a typed result. No state is kept here;
 * order, time-outs and redirects are the client's business.
 */
#include "app/platform/lobby_requests.h"

#include "core/lobby/lobby_urls.h"

namespace vantalo {

namespace {

// Copies the bytes unchanged, without any text decoding.
std::string Body(const HttpAnswer& answer) { return answer.body.toStdString(); }

// The client's continuation that parses the answer and hands the outcome on.
template <class T, class Parse>
HttpDone Parsed(LobbyDone<T> done, Parse parse) {
    // The parser runs inside Then(), so what it throws belongs to the outcome handed on. With an
    // empty done the answer is not even parsed.
    return [done = std::move(done), parse](const HttpOutcome& outcome) {
        if (done) done(outcome.Then(parse));
    };
}

} // namespace

void RequestLogon(LobbyHttpClient& logonClient, const std::string& server, QObject* context,
                  LobbyDone<LogonAnswer> done) {
    logonClient.get(LogonUrl(server), context, Parsed(std::move(done), [](const HttpAnswer& a) {
                        return ParseLogonAnswer(Body(a));
                    }));
}

// Takes a complete address from the caller, where the log-on request builds its own from the
// server.
void RequestServerList(LobbyHttpClient& logonClient, const std::string& url, QObject* context,
                       LobbyDone<std::vector<std::string>> done) {
    logonClient.get(url, context, Parsed(std::move(done), [](const HttpAnswer& a) {
                        return ParseServerList(Body(a));
                    }));
}

void RequestGameList(LobbyHttpClient& mainClient, const std::string& server,
                     const std::string& channel, QObject* context,
                     LobbyDone<std::vector<GameRecord>> done) {
    mainClient.get(GameListUrl(server, ChannelKey(channel)), context,
                   Parsed(std::move(done),
                          [](const HttpAnswer& a) { return ParseGameList(Body(a)); }));
}

// When this returns false, done is dropped and will not be called, so the caller has to ask again
// at its next tick.
bool PollGameList(LobbyHttpClient& mainClient, const std::string& server,
                  const std::string& channel, QObject* context,
                  LobbyDone<std::vector<GameRecord>> done) {
    return mainClient.getUnlessBusy(
        GameListUrl(server, ChannelKey(channel)), context,
        Parsed(std::move(done), [](const HttpAnswer& a) { return ParseGameList(Body(a)); }));
}

void RequestChannelScheme(LobbyHttpClient& mainClient, const std::string& server,
                          const std::string& channel, QObject* context,
                          LobbyDone<std::string> done) {
    mainClient.get(ChannelSchemeUrl(server, ChannelKey(channel)), context,
                   Parsed(std::move(done),
                          [](const HttpAnswer& a) { return ParseSchemeAnswer(Body(a)); }));
}

void LookupPublicAddress(LobbyHttpClient& hostClient, const std::string& url, QObject* context,
                         LobbyDone<std::string> done) {
    hostClient.get(url, context, Parsed(std::move(done), [](const HttpAnswer& a) {
                       std::string address = ParsePublicAddress(Body(a));
                       // Turns an empty result into a failure, so a caller that gets an address
                       // can rely on it having text.
                       if (address.empty())
                           throw LobbyAnswerError("The address lookup gave no address.");
                       return address;
                   }));
}

// The game identifier comes from the SetGameId header, not the body, so a 302 answer serves as
// well as a 200. Without that header the parser is given an empty string.
void CreateGame(LobbyHttpClient& hostClient, const std::string& server,
                const std::string& registeredName, const std::string& hostAddress,
                const std::string& userName, const std::string& channel, int flag,
                QObject* context, LobbyDone<std::string> done) {
    // The CreateGame purpose also turns off redirects on this client for good: a later address
    // lookup or close request on it fails if the server redirects it.
    hostClient.get(CreateGameUrl(server, registeredName, hostAddress, userName,
                                 ChannelKey(channel), flag),
                   context, Parsed(std::move(done), [](const HttpAnswer& a) {
                       return GameIdFromSetGameId(a.header("SetGameId").toStdString());
                   }),
                   LobbyHttpClient::Purpose::CreateGame);
}

void CloseGame(LobbyHttpClient& hostClient, const std::string& server, const std::string& gameId,
               const std::string& registeredName, QObject* context, LobbyDone<HttpAnswer> done,
               int timeoutSeconds) {
    // The raw answer is the result, so done goes to the client without Parsed(). Any answer the
    // client does not report as an error counts as success, whatever its body says. The time-out
    // starts when the request is sent, not while it waits behind others.
    hostClient.get(CloseGameUrl(server, gameId, registeredName), context, std::move(done),
                   LobbyHttpClient::Purpose::Ordinary, timeoutSeconds);
}

} // namespace vantalo
