#pragma once
// Waits for the lobby's answers in tests: a request runs to its end while
// the event loop turns, and its outcome is given back (or thrown) the way a
// blocking call would.
#include "app/platform/lobby_http_client.h"
#include "support/wait_until.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vantalo::test {

// Starts an asynchronous request with a continuation of type
// std::function<void(const Outcome<T>&)> and waits for it.
template <class T, class Start>
T Await(Start start, int timeoutMs = 60000) {
    std::optional<Outcome<T>> outcome;
    start([&outcome](const Outcome<T>& o) { outcome = o; });
    if (!WaitUntil([&] { return outcome.has_value(); }, timeoutMs))
        throw std::runtime_error("the request did not end in time");
    return outcome->get();
}

inline HttpAnswer GetNow(LobbyHttpClient& client, const std::string& url,
                         LobbyHttpClient::Purpose purpose = LobbyHttpClient::Purpose::Ordinary) {
    return Await<HttpAnswer>(
        [&](HttpDone done) { client.get(url, nullptr, std::move(done), purpose); });
}

} // namespace vantalo::test
