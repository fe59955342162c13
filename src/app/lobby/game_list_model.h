#pragma once
// The game list as a table model, rows in the order of the lobby's answer:
// 0 padlock, 1 flag, 2 name, 3 hoster, 4 address, 5 game identifier.
#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace vantalo {

struct GameRecord;

struct GameRow {
    std::string Name;
    std::string Hoster;
    std::string Address;
    std::string Id;
    int Flag = 49;
    bool Passworded = false;

    bool operator==(const GameRow&) const = default;
};

// A record's flag word as a picture number: a word that is not a whole
// decimal number, or a number outside 0..61, shows the unknown flag.
int GameFlagPicture(const std::string& flagWord);

class GameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        PasswordColumn = 0,
        FlagColumn,
        NameColumn,
        HosterColumn,
        AddressColumn,
        IdColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<GameRow>& Rows() const { return rows_; }
    const GameRow& Row(int row) const { return rows_[row]; }
    // Every row replaced by the records, in order: rows that show another
    // game change, rows past the new end go, new ones come at the end.
    void SetGames(const std::vector<GameRecord>& games);

private:
    std::vector<GameRow> rows_;
};

} // namespace vantalo
