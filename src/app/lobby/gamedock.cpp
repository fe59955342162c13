/*
 * Shows the lobby's game list in a dockable window with a popup menu. The timer and the user's
 * update both lead to refresh, which requests the list for the current server and channel; the
 * answer goes to ShowGames, which settles the selection and current row before the model changes.
 * Joining and viewing details act on the selected row. The window reaches the rest of the program
 * through the callbacks in links_, each tested before it is called because it may be unset.
 */
#include "app/lobby/gamedock.h"

#include "app/chat/status_hints.h"
#include "app/lobby/picture_delegate.h"
#include "app/lobby/pictures.h"
#include "app/platform/lobby_http_client.h"
#include "app/platform/lobby_requests.h"
#include "app/platform/list_view.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "core/chat/irc_format.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTreeView>

namespace vantalo {

TfrmdkGmList::TfrmdkGmList(QMainWindow* dockSite, Links links)
    : TDockableForm(QStringLiteral("Games"), QStringLiteral("frmdkGmList"), dockSite),
      links_(std::move(links)), model_(this) {
    lvGames = new QTreeView(this);
    lvGames->setObjectName(QStringLiteral("lvGames"));
    lvGames->setAccessibleName(QStringLiteral("Game list"));
    lvGames->setAccessibleDescription(QString::fromLatin1(kHintGames));
    lvGames->setModel(&model_);
    // The delegate draws with the same picture lookup that the model uses for its decoration role.
    lvGames->setItemDelegate(new PictureDelegate(&GameListPicture, lvGames));
    lvGames->setRootIsDecorated(false);
    // Lets the view measure one row for all of them, which holds only while every row has the same
    // height.
    lvGames->setUniformRowHeights(true);
    lvGames->setAllColumnsShowFocus(true);
    // Hidden, but its sections still set the column widths below.
    lvGames->setHeaderHidden(true);
    lvGames->setSelectionMode(QAbstractItemView::SingleSelection);
    lvGames->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvGames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvGames->setFont(TahomaFont(8));
    QHeaderView* header = lvGames->header();
    header->setStretchLastSection(false);
    // Set before the fixed widths: a larger minimum from the style could widen the 17 and 20 pixel
    // columns.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(GameListModel::PasswordColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(GameListModel::FlagColumn, QHeaderView::Fixed);
    header->resizeSection(GameListModel::PasswordColumn, 17);
    header->resizeSection(GameListModel::FlagColumn, 20);
    header->setSectionResizeMode(GameListModel::NameColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(GameListModel::HosterColumn, QHeaderView::ResizeToContents);
    // Address and game identifier are carried for joining and the details,
    // never shown.
    lvGames->setColumnHidden(GameListModel::AddressColumn, true);
    lvGames->setColumnHidden(GameListModel::IdColumn, true);
    lvGames->setContextMenuPolicy(Qt::CustomContextMenu);
    WatchListMouse(lvGames, [this] { Jointhisgame1Click(); }, [this] {
        if (links_.MouseMove) links_.MouseMove();
    });
    // Return joins the selected game, as a double click does.
    WatchListKeys(lvGames, [this] { Jointhisgame1Click(); });
    ShowFocusFrame(lvGames);
    // Starting colours; a later SetColors call replaces them.
    SetColors(QColor(0x80, 0, 0), palette().color(QPalette::Text));
    setWidget(lvGames);

    pmGamePop = new QMenu(this);
    pmGamePop->setObjectName(QStringLiteral("pmGamePop"));
    // The handlers take no arguments, so the checked flag that triggered sends is dropped.
    auto item = [this](const char* name, const char* caption, void (TfrmdkGmList::*handler)()) {
        QAction* a = pmGamePop->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Jointhisgame1 = item("Jointhisgame1", "&Join this game", &TfrmdkGmList::Jointhisgame1Click);
    Viewdetails1 = item("Viewdetails1", "View &details", &TfrmdkGmList::Viewdetails1Click);
    pmGamePop->addSeparator();
    Update2 = item("Update2", "&Update", &TfrmdkGmList::Update2Click);
    pmGamePop->addSeparator();
    Host1 = item("Host1", "&Host", &TfrmdkGmList::Host1Click);
    connect(lvGames, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QModelIndex at = lvGames->indexAt(pos);
        // The row under the pointer is selected first, so that the menu acts on the game that was
        // clicked. A click on empty space leaves the selection as it was.
        if (at.isValid()) lvGames->setCurrentIndex(at);
        pmGamePop->popup(lvGames->viewport()->mapToGlobal(pos));
    });
}

TfrmdkGmList::~TfrmdkGmList() = default;

// A poll neither looks at refreshWaiting_ nor sets it, so it goes ahead while a requested refresh
// is still waiting.
void TfrmdkGmList::tmrGamesTimer() { refresh(true); }

void TfrmdkGmList::Refresh() { refresh(false); }

void TfrmdkGmList::refresh(bool poll) {
    // One refresh waiting is enough: it reads the list as it is when it goes.
    if (!poll && refreshWaiting_) return;
    const std::string server = links_.Server ? toWire(links_.Server()) : std::string();
    const std::string channel = links_.Channel ? toWire(links_.Channel()) : std::string();
    auto shown = [this](const Outcome<std::vector<GameRecord>>& games) {
        // The outcome is opened inside the try: if get throws one of these errors, ShowGames is
        // not reached and the rows, selection and current row stay as they are.
        try {
            ShowGames(games.get());
        } catch (const HttpError&) {
            // An unreachable lobby keeps the last rows; nothing to tell the user.
        } catch (const LobbyAnswerError&) {
        }
    };
    if (poll) {
        PollGameList(links_.http, server, channel, this, shown);
        return;
    }
    // Set before the request goes out, so that even an answer arriving during the call would find
    // the flag to clear. Set afterwards, it would then stay on and block further refreshes.
    refreshWaiting_ = true;
    RequestGameList(links_.http, server, channel, this,
                    [this, shown](const Outcome<std::vector<GameRecord>>& games) {
                        // Cleared before the answer is shown, so a failed request, or an exception
                        // while showing it, does not block the next refresh.
                        refreshWaiting_ = false;
                        shown(games);
                    });
}

void TfrmdkGmList::ShowGames(const std::vector<GameRecord>& games) {
    // The selection keeps its row number, whatever game now sits there: the
    // rows change in place, so a row that stays stays selected and nothing
    // is selected again (which would move a screen reader into the list).
    // Only a selected or current row that goes is let go first, before the
    // list would move the current row onto a neighbour.
    const int count = static_cast<int>(games.size());
    QItemSelectionModel* selection = lvGames->selectionModel();
    // With nothing selected SelectedRow is -1, which is below any count, so an empty list needs no
    // case of its own.
    if (SelectedRow() >= count) selection->clearSelection();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && current.row() >= count) {
        // With 3 games left and the current row at 5, a focused list moves its current row to 2,
        // so keyboard use continues from there. NoUpdate keeps that row from being selected, so
        // Return does not join a game the user did not choose. Without focus, or with no rows
        // left, there is simply no current row.
        if (lvGames->hasFocus() && count > 0)
            selection->setCurrentIndex(model_.index(count - 1, GameListModel::NameColumn),
                                       QItemSelectionModel::NoUpdate);
        else
            selection->clearCurrentIndex();
    }
    model_.SetGames(games);
}

// The view allows a single selected row, so the first is the only one; -1 means none.
int TfrmdkGmList::SelectedRow() const {
    const QModelIndexList rows = lvGames->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmdkGmList::SelectRow(int row) {
    SelectRowQuietly(lvGames, row, GameListModel::NameColumn);
}

// Reached from the menu, Return and the mouse; without a selected row it does nothing.
void TfrmdkGmList::Jointhisgame1Click() {
    const int row = SelectedRow();
    if (row < 0 || !links_.JoinGame) return;
    links_.JoinGame(model_.Row(row));
}

void TfrmdkGmList::Viewdetails1Click() {
    const int row = SelectedRow();
    if (row < 0 || !links_.AddRichLine) return;
    // A copy, so all the lines describe one game even if a callback leads to new rows in the
    // model.
    const GameRow game = model_.Row(row);
    // Timestamp and colour are read once, so the three lines carry the same ones. An unset
    // callback leaves its part empty.
    const std::string ts = links_.TimestampPrefix ? links_.TimestampPrefix() : std::string();
    const std::string c = links_.Text1Color ? links_.Text1Color() : std::string();
    links_.AddRichLine(ts + "<b>Details for <pcol=" + c + ">" + EndFormatCodes(game.Name) +
                       "</pcol> by <pcol=" + c + ">" + EndFormatCodes(game.Hoster) + "</pcol>:</b>");
    links_.AddRichLine(ts + "Hostname: <pcol=" + c + ">" + game.Address + "</pcol>");
    links_.AddRichLine(ts + "Game ID: <pcol=" + c + ">" + game.Id + "</pcol>");
}

// Goes through Refresh, so choosing it again while an answer is awaited sends no second request.
void TfrmdkGmList::Update2Click() { Refresh(); }

void TfrmdkGmList::Host1Click() {
    if (links_.Host) links_.Host();
}

// Needs lvGames, so the constructor calls it only once the view exists.
void TfrmdkGmList::SetColors(const QColor& background, const QColor& text) {
    SetListColors(lvGames, background, text);
}

} // namespace vantalo
