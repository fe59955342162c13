/*
 * Presents the users held in users_ to Qt views as a flat table of flag, rank and name, and turns
 * each change to that list into the signals views need. Reads go through data(), which takes a row
 * from users_ on every call, so no second copy has to be kept in step. Changes to the number of
 * rows are wrapped in a begin/end pair, while changes within a row are made first and then
 * announced with dataChanged.
 */
#include "app/chat/user_list_model.h"

#include "app/lobby/picture_delegate.h"
#include "app/lobby/pictures.h"
#include "app/platform/plain_text.h"
#include "app/platform/wire.h"
#include "core/lobby/picture_names.h"

#include <algorithm>
#include <vector>

namespace vantalo {

namespace {

// Compares the fields that data() reads. A field newly shown there must be added here too, or
// Refill() will leave its changes unreported.
bool Same(const UserRow& a, const UserRow& b) {
    return a.Nick == b.Nick && a.Flag == b.Flag && a.Rank == b.Rank;
}

} // namespace

int UserListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : users_.Count();
}

int UserListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant UserListModel::data(const QModelIndex& index, int role) const {
    // Checked before Row() is called, so an index past the end gives an empty value.
    if (!index.isValid() || index.row() >= users_.Count()) return {};
    const UserRow& row = users_.Row(index.row());
    switch (index.column()) {
    case FlagColumn:
        if (role == Qt::DecorationRole) return NickListPicture(row.Flag);
        if (role == kPictureRole) return row.Flag;
        if (role == Qt::AccessibleTextRole) return QString::fromLatin1(FlagName(row.Flag));
        if (role == Qt::UserRole) return row.Flag;
        break;
    case RankColumn:
        if (role == Qt::DecorationRole) return NickListPicture(row.Rank);
        if (role == kPictureRole) return row.Rank;
        if (role == Qt::AccessibleTextRole) return QString::fromLatin1(RankPictureName(row.Rank));
        if (role == Qt::UserRole) return row.Rank;
        break;
    case NameColumn:
        if (role == Qt::DisplayRole) return fromWire(row.Nick);
        if (role == Qt::ToolTipRole) return PlainToolTip(fromWire(row.Nick));
        // The whole row for a screen reader, pictures included.
        if (role == Qt::AccessibleDescriptionRole) return fromWire(UserRowText(row));
        break;
    }
    return {};
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const captions[] = {"Flag", "Rank", "Name"};
    return section >= 0 && section < 3 ? QString::fromLatin1(captions[section]) : QVariant();
}

void UserListModel::Refill(std::string_view channelNicks) {
    UserList::RefillPlan plan = users_.PlanRefill(channelNicks);
    const int keep = plan.Keep;
    // Both numbers are read before the plan is moved into ApplyRefill().
    const int added = static_cast<int>(plan.Nicks.size());
    if (keep == users_.Count() && keep > 0) {
        // The rows stay; only new users go to the end.
        if (added > 0) beginInsertRows({}, keep, keep + added - 1);
        users_.ApplyRefill(std::move(plan));
        if (added > 0) endInsertRows();
        return;
    }
    // A new list: row by row, not a reset, so views keep their selection
    // and current row where rows stay, and only rows that show another user
    // or other pictures report a change.
    const int old = users_.Count();
    // ApplyRefill() changes users_, so the old rows are copied first for the comparison below.
    std::vector<UserRow> before;
    before.reserve(static_cast<std::size_t>(old));
    for (int row = 0; row < old; ++row) before.push_back(users_.Row(row));
    const int now = added;
    if (now < old) {
        // Rows go from the end, whoever left: if A, B, C becomes A, C, row 2 is removed and row 1
        // is then reported as changed from B to C.
        beginRemoveRows({}, now, old - 1);
        users_.ApplyRefill(std::move(plan));
        endRemoveRows();
    } else if (now > old) {
        beginInsertRows({}, old, now - 1);
        users_.ApplyRefill(std::move(plan));
        endInsertRows();
    } else {
        users_.ApplyRefill(std::move(plan));
    }
    // Rows past this were already announced as inserted or removed.
    const int kept = std::min(old, now);
    for (int row = 0; row < kept;) {
        if (Same(before[static_cast<std::size_t>(row)], users_.Row(row))) {
            ++row;
            continue;
        }
        // Neighbouring changed rows share one signal: if rows 2, 3 and 4 differ, the loop stops at
        // 5 and reports 2 to 4.
        const int first = row;
        while (row < kept && !Same(before[static_cast<std::size_t>(row)], users_.Row(row))) ++row;
        emit dataChanged(index(first, FlagColumn), index(row - 1, NameColumn));
    }
}

int UserListModel::Add(std::string_view nick) {
    // The new user goes to the end, so the count before adding is the new row's number.
    const int row = users_.Count();
    beginInsertRows({}, row, row);
    users_.Add(nick);
    endInsertRows();
    return row;
}

// The row must exist, as it is passed on unchecked.
void UserListModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    users_.Remove(row);
    endRemoveRows();
}

void UserListModel::Rename(int row, std::string_view nick) {
    users_.Rename(row, nick);
    // The nick's text, tooltip and description all belong to the name column, so the pictures need
    // no repaint.
    emit dataChanged(index(row, NameColumn), index(row, NameColumn));
}

void UserListModel::SetFlag(int row, int flag) {
    users_.SetFlag(row, flag);
    emit dataChanged(index(row, FlagColumn), index(row, NameColumn));
}

void UserListModel::SetRank(int row, int rankPicture) {
    users_.SetRank(row, rankPicture);
    emit dataChanged(index(row, RankColumn), index(row, NameColumn));
}

// Both pictures are set before the single signal, so views don't read a row with only one of them
// updated.
void UserListModel::SetPictures(int row, int flag, int rankPicture) {
    users_.SetFlag(row, flag);
    users_.SetRank(row, rankPicture);
    // The name column's row description says the pictures too.
    emit dataChanged(index(row, FlagColumn), index(row, NameColumn));
}

} // namespace vantalo
