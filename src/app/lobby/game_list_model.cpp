/*
 * Turns the lobby's game records into table rows and answers a view's questions about them by
 * column and role. Rows come in through SetGames, which converts the records and then changes the
 * stored rows in place, telling the views about each removal, change and insertion. Flag words
 * become picture numbers at that point, so data works with a number already limited to 0..61.
 */
#include "app/lobby/game_list_model.h"

#include "app/lobby/picture_delegate.h"
#include "app/lobby/pictures.h"
#include "app/platform/plain_text.h"
#include "app/platform/wire.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/picture_names.h"

#include <charconv>
#include <iterator>

namespace vantalo {

// The whole word has to parse: "12" gives 12, while "12a" stops before the end and gives 49. So do
// "62", "-1", an empty word and a number too large for an int.
int GameFlagPicture(const std::string& flagWord) {
    int flag = -1;
    const char* end = flagWord.data() + flagWord.size();
    auto [stop, ec] = std::from_chars(flagWord.data(), end, flag);
    if (flagWord.empty() || ec != std::errc() || stop != end || flag < 0 || flag > 61) return 49;
    return flag;
}

// The rows are a flat table: a valid parent is a cell, and cells have no children.
int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const GameRow& row = rows_[index.row()];
    if (role == Qt::DecorationRole || role == kPictureRole) {
        // Stays -1 for the text columns, which then have no picture.
        int number = -1;
        if (index.column() == PasswordColumn)
            number = row.Passworded ? kGameClosedPadlock : kGameOpenPadlock;
        else if (index.column() == FlagColumn)
            number = row.Flag;
        if (number < 0) return {};
        // The delegate's role gets the bare number, the decoration role the picture itself.
        if (role == kPictureRole) return number;
        return GameListPicture(number);
    }
    if (role == Qt::AccessibleTextRole) {
        if (index.column() == PasswordColumn)
            return row.Passworded ? QStringLiteral("Locked") : QStringLiteral("Open");
        if (index.column() == FlagColumn) return QString::fromLatin1(FlagName(row.Flag));
        return {};
    }
    // The whole row for a screen reader, pictures included.
    if (role == Qt::AccessibleDescriptionRole) {
        // Given on the name column alone, so that the other cells do not repeat the row.
        if (index.column() != NameColumn) return {};
        return fromWire(GameRowText(row.Name, row.Hoster, row.Flag, row.Passworded));
    }
    if (role == Qt::UserRole) {
        if (index.column() == PasswordColumn) return row.Passworded;
        if (index.column() == FlagColumn) return row.Flag;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    QString text;
    switch (index.column()) {
    case NameColumn: text = fromWire(row.Name); break;
    case HosterColumn: text = fromWire(row.Hoster); break;
    case AddressColumn: text = fromWire(row.Address); break;
    case IdColumn: text = fromWire(row.Id); break;
    // The padlock and flag columns carry no text, so they have no tooltip either.
    default: return {};
    }
    // The lobby's fields are never mark-up, also in a tooltip.
    return role == Qt::ToolTipRole ? PlainToolTip(text) : text;
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // In the order of the Column values, since the section number is the array index.
    static const char* const captions[] = {"Passworded", "Flag", "Name", "Hoster", "IP", "GameID"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section])
                                                 : QVariant();
}

void GameListModel::SetGames(const std::vector<GameRecord>& games) {
    // Row by row, not a reset: a row that shows the same game raises nothing,
    // and views keep their selection and current row where rows stay.
    std::vector<GameRow> next;
    next.reserve(games.size());
    for (const GameRecord& g : games)
        next.push_back({g.Name, g.Nick, g.Address, g.Id, GameFlagPicture(g.Flag), g.Passworded});
    const int now = static_cast<int>(next.size());
    // Surplus rows go first, so the comparison below covers only rows that both lists have. Going
    // from 5 games to 3 removes rows 2 + 1 = 3 to 4 and leaves kept at 3.
    if (now < rowCount()) {
        beginRemoveRows({}, now, rowCount() - 1);
        rows_.resize(next.size());
        endRemoveRows();
    }
    const int kept = rowCount();
    for (int row = 0; row < kept;) {
        if (rows_[row] == next[row]) {
            ++row;
            continue;
        }
        // Neighbouring changed rows share one signal: if rows 1 and 2 of 4 differ, first is 1, row
        // stops at 3 and the signal covers 1 to 2. The loop starts on a row that differs, so the
        // range is never empty.
        const int first = row;
        for (; row < kept && !(rows_[row] == next[row]); ++row) rows_[row] = next[row];
        emit dataChanged(index(first, 0), index(row - 1, ColumnCount - 1));
    }
    if (now > kept) {
        // Both ends are inclusive: 3 rows growing to 5 announce 3 to 4. The entries of next from
        // kept on have not been used yet, so they can be moved out.
        beginInsertRows({}, kept, now - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(next.begin() + kept),
                     std::make_move_iterator(next.end()));
        endInsertRows();
    }
}

} // namespace vantalo
