#pragma once
// The away log: one plain line per highlight or private message received
// while away. Shown without blocking the main window; it can stay open
// while lines are added.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vantalo {

class TfrmMessages : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMessages(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr; // "Close"

    void AddLine(const QString& line);
    void Clear();
    QStringList Lines() const;
    // Shows the dialog centred on the screen, without blocking.
    void ShowLog();
};

} // namespace vantalo
