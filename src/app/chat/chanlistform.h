#pragma once
// The channel list: rows from the server's LIST replies, and a way to join one.
#include <QDialog>

#include <string>

class QPushButton;
class QTreeWidget;

namespace vantalo {

struct Forms;

class TfrmChanList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChanList(Forms& forms, QWidget* parent = nullptr);

    QTreeWidget* lvChans = nullptr;
    QPushButton* Button1 = nullptr; // Join
    QPushButton* Button2 = nullptr; // Close
    // Leave the current channel before joining the chosen one.
    bool PartBeforeJoin = true;

    void Clear();
    // One "322" reply: channel, user count, topic (wire text).
    void AddRow(const std::string& channel, const std::string& users, const std::string& topic);

    void Button1Click();
    void Button2Click();

private:
    Forms& forms_;
};

} // namespace vantalo
