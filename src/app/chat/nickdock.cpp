/*
 * Keeps the channel's user list on screen. NAMES replies rebuild the rows in ircNames, while WHO
 * and WHOIS replies pass through SetFlagRank, which puts a buddy or ignore mark in place of the
 * rank received. The menu handlers act on the selected row and change the buddy or ignore box and
 * the shown rank at once; after a removal they ask WHOIS for the real rank. Nicks stay in the wire
 * encoding here and become QString for the boxes and the input line.
 */
#include "app/chat/nickdock.h"

#include "app/chat/status_hints.h"
#include "app/lobby/picture_delegate.h"
#include "app/lobby/pictures.h"
#include "app/platform/list_view.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "core/irc/rizizu.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QTreeView>

namespace vantalo {

// The nicks of a list box, lower-cased, rebuilt only after the box changed:
// a WHO burst asks once per user whether the user is a buddy.
class TfrmdkNickList::NickSet {
public:
    // The connections live as long as this set (guard_), whichever of the
    // box and the set goes first.
    explicit NickSet(QListWidget& box) : box_(box) {
        QAbstractItemModel* m = box.model();
        auto dirty = [this] { dirty_ = true; };
        QObject::connect(m, &QAbstractItemModel::rowsInserted, &guard_, dirty);
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, &guard_, dirty);
        QObject::connect(m, &QAbstractItemModel::dataChanged, &guard_, dirty);
        QObject::connect(m, &QAbstractItemModel::modelReset, &guard_, dirty);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, &guard_, dirty);
    }

    // Rebuilds the set from the box when it is stale, then looks the nick up in lower case, so
    // "Anna" in the box matches "ANNA". The box stays the one source: Add and RemoveFirst change
    // it, not the set.
    bool Contains(const QString& nick) {
        if (dirty_) {
            nicks_.clear();
            for (int i = 0; i < box_.count(); ++i) nicks_.insert(box_.item(i)->text().toLower());
            dirty_ = false;
        }
        return nicks_.contains(nick.toLower());
    }
    // Removes the first entry equal to the nick, letter case ignored.
    void RemoveFirst(const QString& nick) {
        for (int i = 0; i < box_.count(); ++i)
            if (box_.item(i)->text().compare(nick, Qt::CaseInsensitive) == 0) {
                // takeItem hands the item over to the caller, so it has to be deleted here. The
                // rowsRemoved signal marks the set stale.
                delete box_.takeItem(i);
                return;
            }
    }
    // Adds without a check for duplicates: a nick added twice needs RemoveFirst twice before
    // Contains says no.
    void Add(const QString& nick) { box_.addItem(nick); }

private:
    QListWidget& box_;
    QObject guard_;
    QSet<QString> nicks_;
    bool dirty_ = true;
};

// ignored_ is built from links_.lbIgnore, not from the parameter, which has been moved from by
// then. This relies on links_ being declared before ignored_ in the class.
TfrmdkNickList::TfrmdkNickList(QMainWindow* dockSite, Links links)
    : TDockableForm(QStringLiteral("Users"), QStringLiteral("frmdkNickList"), dockSite),
      links_(std::move(links)), model_(this),
      ignored_(std::make_unique<NickSet>(links_.lbIgnore)) {
    if (links_.lbBuddies) buddies_ = std::make_unique<NickSet>(*links_.lbBuddies);
    lvNicks = new QTreeView(this);
    lvNicks->setObjectName(QStringLiteral("lvNicks"));
    lvNicks->setAccessibleName(QStringLiteral("User list"));
    lvNicks->setAccessibleDescription(QString::fromLatin1(kHintUsers));
    lvNicks->setModel(&model_);
    // setItemDelegate does not take ownership, so the delegate gets the view as its parent and
    // goes with it.
    lvNicks->setItemDelegate(new PictureDelegate(&NickListPicture, lvNicks));
    lvNicks->setRootIsDecorated(false);
    lvNicks->setUniformRowHeights(true);
    lvNicks->setAllColumnsShowFocus(true);
    lvNicks->setHeaderHidden(true);
    lvNicks->setSelectionMode(QAbstractItemView::SingleSelection);
    lvNicks->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvNicks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvNicks->setFont(TahomaFont(8));
    lvNicks->header()->setStretchLastSection(true);
    // The header's usual minimum could be wider than the 22 pixels of the flag column, so the
    // limit is lowered before the widths are set.
    lvNicks->header()->setMinimumSectionSize(1);
    lvNicks->setColumnWidth(UserListModel::FlagColumn, 22);
    lvNicks->setColumnWidth(UserListModel::RankColumn, 50);
    lvNicks->setContextMenuPolicy(Qt::CustomContextMenu);
    WatchListMouse(lvNicks, [this] { lvNicksDblClick(); }, [this] {
        if (links_.MouseMove) links_.MouseMove();
    });
    // Return starts a private message to the selected user.
    WatchListKeys(lvNicks, [this] { Sendprivatemessage1Click(); });
    ShowFocusFrame(lvNicks);
    SetColors(QColor(0x80, 0, 0), palette().color(QPalette::Text));
    setWidget(lvNicks);

    pmNicks_ = new QMenu(this);
    pmNicks_->setObjectName(QStringLiteral("pmNicks"));
    auto item = [this](const char* name, const char* caption, void (TfrmdkNickList::*handler)()) {
        QAction* a = pmNicks_->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Sendprivatemessage1 = item("Sendprivatemessage1", "&Private message",
                               &TfrmdkNickList::Sendprivatemessage1Click);
    Addtobuddylist1 = item("Addtobuddylist1", "&Add to Buddies", &TfrmdkNickList::Addtobuddylist1Click);
    Removefrombuddylist1 = item("Removefrombuddylist1", "&Remove from Buddies",
                                &TfrmdkNickList::Removefrombuddylist1Click);
    Ignore1 = item("Ignore1", "&Ignore", &TfrmdkNickList::Ignore1Click);
    Unignore1 = item("Unignore1", "&Unignore", &TfrmdkNickList::Unignore1Click);
    connect(lvNicks, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click selects the row under the mouse, as list views do.
        QModelIndex at = lvNicks->indexAt(pos);
        // A click below the last row gives an invalid index and leaves the selection alone; the
        // menu then acts on the row selected before, or does nothing when there is none.
        if (at.isValid()) lvNicks->setCurrentIndex(at);
        pmNicks_->popup(lvNicks->viewport()->mapToGlobal(pos));
    });

    // The main window's caption counts the users whenever a row changes.
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &TfrmdkNickList::lvNicksChanging);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &TfrmdkNickList::lvNicksChanging);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TfrmdkNickList::lvNicksChanging);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &TfrmdkNickList::lvNicksChanging);
    connect(lvNicks->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmdkNickList::lvNicksChanging);
}

// Defined here and not in the header because unique_ptr must see the complete NickSet to delete
// it.
TfrmdkNickList::~TfrmdkNickList() = default;

// Drops the old set first, which ends its connections to the old box through guard_, and then
// follows the new box. Rows already listed keep their rank pictures until the next SetFlagRank or
// menu action.
void TfrmdkNickList::AttachBuddies(QListWidget& lbBuddies) {
    buddies_.reset();
    links_.lbBuddies = &lbBuddies;
    buddies_ = std::make_unique<NickSet>(lbBuddies);
}

int TfrmdkNickList::FindListViewItem(const QString& text, int column) const {
    // Only the nick column holds text; the picture columns' texts are empty,
    // and an empty text finds nothing.
    if (column != UserListModel::NameColumn || text.isEmpty()) return -1;
    return model_.Find(toWire(text));
}

// Refills the rows from the engine's own nick list, not from the nicks in the reply.
// namesSelected_ is filled at the first reply that finds a selection and cleared with the last
// one, so it bridges refills in which the user is still absent.
void TfrmdkNickList::ircNames(std::string_view, std::string_view Channel, bool endofnames) {
    // Replies for a channel we are not in ("*", none, another one) would
    // turn the list into the rows of "unknown channel".
    if (links_.irc.FindChannel(Channel) < 0) return;
    // The selected user stays selected through a burst of replies, which
    // rebuilds the list piece by piece; one who is gone at its end is not.
    if (const int row = SelectedRow(); row >= 0 && namesSelected_.empty())
        namesSelected_ = model_.Nick(row);
    model_.Refill(links_.irc.ChannelNicks(Channel));
    if (namesSelected_.empty()) return;
    const int row = model_.Find(namesSelected_);
    if (row >= 0 && row != SelectedRow()) SelectRowQuietly(lvNicks, row, UserListModel::NameColumn);
    if (!endofnames) return;
    if (row < 0) SelectRowQuietly(lvNicks, -1, UserListModel::NameColumn);
    namesSelected_.clear();
}

void TfrmdkNickList::ircWho(std::string_view Channel, std::string_view Nickname, std::string_view,
                            std::string_view, std::string_view Name, std::string_view,
                            std::string_view, std::string_view, bool EndOfWho) {
    if (EndOfWho) return;
    // Exactly the log-on dialog's channel, letter case counting.
    if (Channel != CurrentChannelWire()) return;
    const FlagRank fr = FlagRankFromWho(Name);
    SetFlagRank(fr.Flag, fr.Rank, Nickname);
}

void TfrmdkNickList::Whois311(std::string_view line) {
    const WhoisUser user = FlagRankFromWhois(line);
    SetFlagRank(user.Pictures.Flag, user.Pictures.Rank, user.Nick);
}

// Common end of the WHO and WHOIS paths. Nicks that are not listed are ignored, and the numbers
// are clamped before RankShown is asked, so its buddy and ignore marks do not go through the
// clamping.
void TfrmdkNickList::SetFlagRank(int flag, int rankPicture, std::string_view nickname) {
    const int row = model_.Find(nickname);
    if (row < 0) return;
    const FlagRank shown = ClampFlagRank(flag, rankPicture);
    model_.SetPictures(row, shown.Flag, RankShown(nickname, shown.Rank));
}

// The buddy box is asked first, so a nick on both lists shows as a buddy. buddies_ is null until a
// buddy box is attached; ignored_ exists from the constructor on.
int TfrmdkNickList::RankShown(std::string_view nick, int rankPicture) const {
    const QString name = fromWire(nick);
    if (buddies_ && buddies_->Contains(name)) return kUserBuddy;
    if (ignored_->Contains(name)) return kUserIgnored;
    return rankPicture;
}

void TfrmdkNickList::ClearUsers() { model_.Refill({}); }

void TfrmdkNickList::AddUser(std::string_view nick) {
    model_.Add(nick);
    // After a join the pictures may come with a WHO reply before the WHOIS
    // has its turn in the send queue.
    AskWhois(nick, true);
}

void TfrmdkNickList::AskWhois(std::string_view nick, bool unlessPicturesKnown) {
    // Asked when its turn in the send queue comes: a burst of joins must not
    // become a burst of WHOIS lines for users who left meanwhile. Only a
    // WHOIS that goes out counts as ours.
    TAutomaticLines automatic(links_.irc, [alive = std::weak_ptr<bool>(alive_), this,
                                           nick = std::string(nick), unlessPicturesKnown] {
        // This check runs later, when the line's turn comes, so the nick was copied out of the
        // caller's view. alive is tested before anything reached through this, since the window
        // may be gone by then.
        if (alive.expired() || model_.Find(nick) < 0) return false;
        if (unlessPicturesKnown && !PicturesUnknown(nick)) return false;
        ++ownWhoisPending_;
        return true;
    });
    links_.irc.Whois(nick);
}

bool TfrmdkNickList::PicturesUnknown(std::string_view nick) const {
    const int row = model_.Find(nick);
    if (row < 0) return false;
    const UserRow& user = model_.Users().Row(row);
    return user.Flag == kUserNoFlag && user.Rank == kUserNoRank;
}

// Counts instead of comparing nicks: with two lines sent and unanswered, the next two calls return
// true and the third returns false.
bool TfrmdkNickList::OwnWhoisEnded() {
    if (ownWhoisPending_ == 0) return false;
    --ownWhoisPending_;
    return true;
}

void TfrmdkNickList::RemoveUser(std::string_view nick) {
    const int row = model_.Find(nick);
    if (row >= 0) model_.Remove(row);
    speakers_.Left(nick, WireEncoding());
}

void TfrmdkNickList::RenameUser(std::string_view oldNick, std::string_view newNick) {
    const int row = model_.Find(oldNick);
    if (row >= 0) model_.Rename(row, newNick);
    speakers_.Renamed(oldNick, newNick, WireEncoding());
}

void TfrmdkNickList::Spoke(std::string_view nick) { speakers_.Spoke(nick, WireEncoding()); }

std::vector<std::string> TfrmdkNickList::CompletionNicks() const {
    std::vector<std::string> listed;
    listed.reserve(static_cast<std::size_t>(model_.Users().Count()));
    for (const UserRow& row : model_.Users().Rows()) listed.push_back(row.Nick);
    return CompletionCandidates(listed, speakers_.Nicks(), WireEncoding());
}

// Asks with the text from CurrentChannelWire, the same one ircWho later compares the replies with.
void TfrmdkNickList::tmrWhoCompatTimer() {
    TAutomaticLines automatic(links_.irc);
    links_.irc.Quote("WHO " + CurrentChannelWire());
}

int TfrmdkNickList::SelectedRow() const {
    const QModelIndexList rows = lvNicks->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmdkNickList::SelectRow(int row) { SelectRowQuietly(lvNicks, row, UserListModel::NameColumn); }

std::string TfrmdkNickList::SelectedNick() const {
    const int row = SelectedRow();
    return row < 0 ? std::string() : model_.Nick(row);
}

std::string TfrmdkNickList::CurrentChannelWire() const {
    return links_.CurrentChannel ? toWire(links_.CurrentChannel()) : std::string();
}

// Replaces whatever stands in the input line with a prefix such as "/msg anna ", puts the cursor
// behind the blank without selecting anything, and moves the focus there so that typing goes on
// with the message.
void TfrmdkNickList::Sendprivatemessage1Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    links_.Memo1.setText(QStringLiteral("/msg ") + fromWire(model_.Nick(row)) + QLatin1Char(' '));
    links_.Memo1.end(false);
    links_.Memo1.setFocus();
}

void TfrmdkNickList::Addtobuddylist1Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (buddies_) buddies_->Add(fromWire(model_.Nick(row)));
    model_.SetRank(row, kUserBuddy);
}

// The box entry has to go before the WHOIS answer arrives, or RankShown would put the buddy mark
// back. AskWhois gets false because the row may still hold its flag: PicturesUnknown would then
// say no and the question would be dropped.
void TfrmdkNickList::Removefrombuddylist1Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    const std::string nick = model_.Nick(row);
    if (buddies_) buddies_->RemoveFirst(fromWire(nick));
    model_.SetRank(row, kUserNoRank);
    // The answer brings the rank picture back.
    AskWhois(nick, false);
}

void TfrmdkNickList::Ignore1Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    ignored_->Add(fromWire(model_.Nick(row)));
    model_.SetRank(row, kUserIgnored);
}

// Keeps the same order as Removefrombuddylist1Click. A user who is also a buddy gets the buddy
// mark from RankShown when the answer comes.
void TfrmdkNickList::Unignore1Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    const std::string nick = model_.Nick(row);
    ignored_->RemoveFirst(fromWire(nick));
    model_.SetRank(row, kUserNoRank);
    AskWhois(nick, false);
}

void TfrmdkNickList::lvNicksDblClick() {
    if (SelectedRow() >= 0)
        Sendprivatemessage1Click();
    else
        links_.Memo1.clear();
}

// Takes the number from the model's rows, so channel "#a" with 12 users ends the caption in "#a
// (12)". Without a SetMainCaption callback nothing happens; a missing CurrentChannel only leaves
// the name blank.
void TfrmdkNickList::lvNicksChanging() {
    if (!links_.SetMainCaption) return;
    const QString channel = links_.CurrentChannel ? links_.CurrentChannel() : QString();
    links_.SetMainCaption(QStringLiteral("Vantalo - ") + channel + QStringLiteral(" (") +
                          QString::number(model_.rowCount()) + QLatin1Char(')'));
}

void TfrmdkNickList::SetColors(const QColor& background, const QColor& text) {
    SetListColors(lvNicks, background, text);
}

} // namespace vantalo
