#include "app/platform/lobby_requests.h"

#include "core/lobby/lobby_urls.h"

namespace vantalo {

namespace {

std::string Body(const HttpAnswer& answer) { return answer.body.toStdString(); }

} // namespace

LogonAnswer RequestLogon(LobbyHttpClient& logonClient, const std::string& server) {
    return ParseLogonAnswer(Body(logonClient.get(LogonUrl(server))));
}

std::vector<std::string> RequestServerList(LobbyHttpClient& logonClient, const std::string& url) {
    return ParseServerList(Body(logonClient.get(url)));
}

std::vector<GameRecord> RequestGameList(LobbyHttpClient& mainClient, const std::string& server,
                                        const std::string& channel) {
    return ParseGameList(Body(mainClient.get(GameListUrl(server, ChannelKey(channel)))));
}

std::optional<std::vector<GameRecord>> PollGameList(LobbyHttpClient& mainClient,
                                                    const std::string& server,
                                                    const std::string& channel) {
    std::optional<HttpAnswer> answer =
        mainClient.getUnlessBusy(GameListUrl(server, ChannelKey(channel)));
    if (!answer) return std::nullopt;
    return ParseGameList(Body(*answer));
}

std::string RequestChannelScheme(LobbyHttpClient& mainClient, const std::string& server,
                                 const std::string& channel) {
    return ParseSchemeAnswer(Body(mainClient.get(ChannelSchemeUrl(server, ChannelKey(channel)))));
}

std::string LookupPublicAddress(LobbyHttpClient& hostClient, const std::string& url) {
    std::string address = ParsePublicAddress(Body(hostClient.get(url)));
    if (address.empty()) throw LobbyAnswerError("The address lookup gave no address.");
    return address;
}

std::string CreateGame(LobbyHttpClient& hostClient, const std::string& server,
                       const std::string& registeredName, const std::string& hostAddress,
                       const std::string& userName, const std::string& channel, int flag) {
    HttpAnswer answer =
        hostClient.get(CreateGameUrl(server, registeredName, hostAddress, userName,
                                     ChannelKey(channel), flag),
                       LobbyHttpClient::Purpose::CreateGame);
    return GameIdFromSetGameId(answer.header("SetGameId").toStdString());
}

void CloseGame(LobbyHttpClient& hostClient, const std::string& server, const std::string& gameId,
               const std::string& registeredName) {
    hostClient.get(CloseGameUrl(server, gameId, registeredName));
}

} // namespace vantalo
