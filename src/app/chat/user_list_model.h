#pragma once
// The user list as a table model: column 0 the flag, column 1 the rank (or
// buddy / ignored), column 2 the nick. The rows and their nick index live in
// the core's UserList; this class turns each change into model signals.
#include "core/chat/user_list.h"

#include <QAbstractTableModel>

namespace vantalo {

class UserListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FlagColumn = 0, RankColumn = 1, NameColumn = 2 };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const UserList& Users() const { return users_; }
    // The nick of a row, as the wire spells it.
    const std::string& Nick(int row) const { return users_.Row(row).Nick; }

    void Refill(std::string_view channelNicks);
    int Find(std::string_view nick) const { return users_.Find(nick); }
    int Add(std::string_view nick);
    void Remove(int row);
    void Rename(int row, std::string_view nick);
    void SetFlag(int row, int flag);
    void SetRank(int row, int rankPicture);
    void SetPictures(int row, int flag, int rankPicture);

private:
    UserList users_;
};

} // namespace vantalo
