#pragma once
// The "Users" tool window: one row per user of the channel with flag, rank
// and nick, filled from NAMES and given pictures by WHO and WHOIS replies.
// Its context menu starts private messages and keeps the buddy and ignore
// lists.
#include "app/chat/user_list_model.h"
#include "app/docking/docking.h"
#include "core/chat/nick_completion.h"

#include <QColor>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QTreeView;

namespace vantalo {

class TRizizu;

class TfrmdkNickList : public TDockableForm {
    Q_OBJECT
public:
    // What the window works with, all owned elsewhere and outliving it.
    struct Links {
        TRizizu& irc;
        // The settings dialog's buddy list (saved). The settings dialog comes
        // into being after the main window, which hands it over later
        // (AttachBuddies); until then nobody counts as a buddy.
        QListWidget* lbBuddies;
        QListWidget& lbIgnore;  // the main window's ignore list
        QLineEdit& Memo1;       // the input line
        // The channel of the log-on dialog (its channel box's text).
        std::function<QString()> CurrentChannel;
        // Sets the main window's caption.
        std::function<void(const QString&)> SetMainCaption;
        // The main window's status hint for the list (lbnicksMouseMove).
        std::function<void()> MouseMove;
    };

    TfrmdkNickList(QMainWindow* dockSite, Links links);
    ~TfrmdkNickList() override;

    void AttachBuddies(QListWidget& lbBuddies);

    QTreeView* lvNicks = nullptr;
    UserListModel& Model() { return model_; }
    const UserListModel& Model() const { return model_; }
    QMenu* PopupMenu() const { return pmNicks_; }

    // The first row whose text in the column equals the text without regard
    // to case, or -1. Column 2 is the nick; columns 0 and 1 hold no text.
    // An empty text finds nothing.
    int FindListViewItem(const QString& text, int column = UserListModel::NameColumn) const;
    bool HasUser(std::string_view nick) const { return model_.Find(nick) >= 0; }

    // Engine events (OnNames, OnWho) and the "311" raw reply.
    void ircNames(std::string_view Commanicks, std::string_view Channel, bool endofnames);
    void ircWho(std::string_view Channel, std::string_view Nickname, std::string_view Username,
                std::string_view Hostname, std::string_view Name, std::string_view Servername,
                std::string_view status, std::string_view other, bool EndOfWho);
    void Whois311(std::string_view line);
    // A WHOIS ended or was refused: true when it was one this list asked.
    bool OwnWhoisEnded();
    // Shows flag and rank pictures on the user's row (a buddy shows the buddy
    // word, else an ignored user the ignored word).
    void SetFlagRank(int flag, int rankPicture, std::string_view nickname);

    // The list side of joins, parts, quits, kicks and nick changes.
    void AddUser(std::string_view nick); // also asks WHOIS for the pictures
    void RemoveUser(std::string_view nick);
    // The link is gone: nobody is listed until the next NAMES reply.
    void ClearUsers();
    void RenameUser(std::string_view oldNick, std::string_view newNick);

    // Tab in the input line: a user spoke in the channel; the nicks Tab
    // offers (UTF-8), who spoke last first, then the list's order.
    void Spoke(std::string_view nick);
    std::vector<std::string> CompletionNicks() const;

    // tmrWhoCompat's tick: flags and ranks of the whole channel again.
    void tmrWhoCompatTimer();

    // Menu and list handlers.
    void Sendprivatemessage1Click();
    void Addtobuddylist1Click();
    void Removefrombuddylist1Click();
    void Ignore1Click();
    void Unignore1Click();
    void lvNicksDblClick();

    // Background and text colours of the list.
    void SetColors(const QColor& background, const QColor& text);

    // The selected row, or -1.
    int SelectedRow() const;
    std::string SelectedNick() const;
    // Selects a row (-1: none) without taking the focus into the list.
    void SelectRow(int row);

    QAction* Sendprivatemessage1 = nullptr;
    QAction* Addtobuddylist1 = nullptr;
    QAction* Removefrombuddylist1 = nullptr;
    QAction* Ignore1 = nullptr;
    QAction* Unignore1 = nullptr;

private:
    class NickSet;
    void lvNicksChanging();
    int RankShown(std::string_view nick, int rankPicture) const;
    std::string CurrentChannelWire() const;
    // WHOIS through the send queue's automatic lines, for a user still
    // listed when its turn comes.
    void AskWhois(std::string_view nick, bool unlessPicturesKnown);
    // The user is listed and no WHO or WHOIS reply gave pictures yet.
    bool PicturesUnknown(std::string_view nick) const;

    Links links_;
    UserListModel model_;
    int ownWhoisPending_ = 0; // WHOIS this list sent, not yet answered in full
    std::string namesSelected_; // the user selected when a NAMES burst began
    QMenu* pmNicks_ = nullptr;
    std::unique_ptr<NickSet> buddies_;
    std::unique_ptr<NickSet> ignored_;
    TRecentSpeakers speakers_;
    // Expires with this window: the WHOIS lines it queued then go unsent.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vantalo
