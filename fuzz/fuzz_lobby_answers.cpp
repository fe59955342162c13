// Lobby answers come from outside: every parser takes any bytes without
// failing other than by its documented error.
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    // Only LobbyAnswerError counts as a proper refusal; another exception type leaves the function
    // and ends the run. An answer that is returned must name both a server and a host.
    try {
        vantalo::LogonAnswer answer = vantalo::ParseLogonAnswer(body);
        if (answer.Server.empty() || answer.Host.empty()) std::abort();
    } catch (const vantalo::LobbyAnswerError&) {
    }
    (void)vantalo::ParseSchemeAnswer(body);
    for (const auto& game : vantalo::ParseGameList(body))
        if (game.Name.find_first_of(" \t\r\n") != std::string::npos) std::abort();
    (void)vantalo::GameIdFromSetGameId(body);
    (void)vantalo::ParsePublicAddress(body);
    (void)vantalo::ParseServerList(body);
    std::string encoded = vantalo::EncodeQueryValue(body);
    // The length is given because the set holds a NUL: as a plain C string it would end after the
    // space, and CR and LF would go unchecked.
    if (encoded.find_first_of(std::string_view("&=#?+ \0\r\n", 9)) != std::string::npos)
        std::abort();
    return 0;
}
