#pragma once
// The host dialog: registers a game with the lobby, announces it in the
// channel, starts the game as host, and removes the game from the lobby
// again when the game has ended, at the latest two minutes after hosting.
#include "app/platform/lobby_http_client.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantalo {

struct GameSite;

class TfrmHost : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 289;
    static constexpr int kClientHeight = 103;
    static constexpr int kTimeoutMs = 120000; // Timer1
    static constexpr int kWatchMs = 2000;     // Timer2
    // Quitting must not wait the whole HTTP time-out for the close request.
    static constexpr int kQuitCloseSeconds = 3;

    explicit TfrmHost(GameSite& site, QWidget* parent = nullptr);
    ~TfrmHost() override;

    QLabel* Label1 = nullptr;
    QLineEdit* edName = nullptr;
    QPushButton* Button1 = nullptr; // Go
    QPushButton* Button2 = nullptr; // Close
    LobbyHttpClient http{LobbyHttpClient::Profile::Host};
    QTimer Timer1; // hosting time-out
    QTimer Timer2; // game watch

    // How long the watch waits for the game to appear among the processes
    // (Wine can take long to start it) before it counts as not started.
    int AppearLimitMs = 60000;

    // The game hosted last; kept after it is closed.
    std::string HostedGameName;
    std::string HostedGameId;

    // Go: hosting. The lobby's answers come in as the event loop turns;
    // Busy() holds until the last step is done.
    void Button1Click();
    void Button2Click(); // Close: hides the dialog
    // The close step; removedLine, when given, tells the user after the
    // lobby removed the game. `then` runs when the step is done.
    void Timer1Timer(std::string_view removedLine = {}, std::function<void()> then = {});
    void Timer2Timer(); // the game watch

    // For the main window's close sequence, before the QUIT: removes the
    // hosted game from the lobby if it is still listed, so no game stays
    // behind that nobody hosts. `then` runs once the lobby has answered,
    // kQuitCloseSeconds at most after this call (at once with no game).
    void CloseHostedGame(std::function<void()> then = {});
    // The watch has seen the game running since the last Go.
    bool GameSeen() const { return seen_; }
    // A game created by the last Go has not been closed yet.
    bool GameListed() const { return listed_; }
    // Go (or a close step) is waiting for the lobby.
    bool Busy() const { return busy_ > 0; }

    std::vector<std::string> GetProcessList() const;
    bool IsProcessRunning(const std::string& name, bool wholePath) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    class BusyScope;
    struct Run;
    void FormShow();
    void Host();
    void HostWithScheme(const std::shared_ptr<Run>& run);
    void HostAt(const std::shared_ptr<Run>& run, std::string address);
    void StartHostedGame(const std::shared_ptr<Run>& run);
    // Asks the lobby to remove the last game; `done` gets whether it did.
    void SendClose(std::function<void(bool removed)> done, int timeoutSeconds = 0);

    GameSite& site_;
    int busy_ = 0;
    bool listed_ = false;
    bool seen_ = false;
    int waitedMs_ = 0;
};

} // namespace vantalo
