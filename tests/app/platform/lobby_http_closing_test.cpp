// Quitting the program while a lobby request waits ends the request with
// an error instead of leaving it half done. (A file of its own: once the
// application has been told to quit, no later event loop runs here.)
#include "app/platform/lobby_http_client.h"
#include "support/devlobby_server.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantalo;

TEST(LobbyHttpClosing, QuitDuringARequestEndsItWithAnError) {
    test::DevLobbyServer lobby;
    ASSERT_TRUE(lobby.running()) << lobby.error().toStdString();
    LobbyHttpClient main(LobbyHttpClient::Profile::Main);
    std::optional<HttpError::Kind> waiting;
    QTimer::singleShot(100, [&] {
        // A user's action waiting for the hanging request, then the quit.
        QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
        try {
            main.get(lobby.url("/__body").toStdString());
        } catch (const HttpError& e) {
            waiting = e.kind();
        }
    });
    try {
        main.get(lobby.url("/__hang").toStdString());
        ADD_FAILURE() << "no failure";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Closing);
    }
    EXPECT_EQ(waiting, HttpError::Kind::Closing);
    EXPECT_FALSE(main.isBusy());
}
