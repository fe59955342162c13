#pragma once
// The "Games" tool window: the games of the channel as the lobby lists them,
// refreshed by the main window's poll. From here the user joins a game,
// prints its details, refreshes at once or opens the host dialog.
#include "app/docking/docking.h"
#include "app/lobby/game_list_model.h"

#include <QColor>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QTreeView;

namespace vantalo {

class LobbyHttpClient;

class TfrmdkGmList : public TDockableForm {
    Q_OBJECT
public:
    // What the window works with, all owned elsewhere and outliving it.
    struct Links {
        LobbyHttpClient& http; // the main window's client
        // The log-on dialog's lobby server address and channel.
        std::function<QString()> Server;
        std::function<QString()> Channel;
        // The chat log and the pieces of a details line.
        std::function<void(const std::string&)> AddRichLine;
        std::function<std::string()> TimestampPrefix;
        std::function<std::string()> Text1Color; // MarkupColor of "Text 1"
        // Joining a game (the selected row) and the host dialog.
        std::function<void(const GameRow&)> JoinGame;
        std::function<void()> Host;
        // The main window's status hint for the list (lbGamesMouseMove).
        std::function<void()> MouseMove;
    };

    TfrmdkGmList(QMainWindow* dockSite, Links links);
    ~TfrmdkGmList() override;

    QTreeView* lvGames = nullptr;
    GameListModel& Model() { return model_; }
    const GameListModel& Model() const { return model_; }
    QMenu* pmGamePop = nullptr;

    // A tick of tmrGames: skipped while the main client is busy with another
    // request (a channel scheme, say).
    void tmrGamesTimer();
    // A refresh asked for directly (end of the MOTD, "Update", back from
    // away, hosting): queued behind a running request of the client; the
    // rows change when the answer is in.
    void Refresh();
    // Whether a refresh asked for directly waits for its answer.
    bool RefreshWaiting() const { return refreshWaiting_; }

    // Menu and list handlers.
    void Jointhisgame1Click();
    void Viewdetails1Click();
    void Update2Click();
    void Host1Click();

    // Background and text colours of the list.
    void SetColors(const QColor& background, const QColor& text);

    // The selected row, or -1; select a row (-1: none).
    int SelectedRow() const;
    void SelectRow(int row);

    QAction* Jointhisgame1 = nullptr;
    QAction* Viewdetails1 = nullptr;
    QAction* Update2 = nullptr;
    QAction* Host1 = nullptr;

private:
    void refresh(bool poll);
    void ShowGames(const std::vector<GameRecord>& games);

    Links links_;
    bool refreshWaiting_ = false;
    GameListModel model_;
};

} // namespace vantalo
