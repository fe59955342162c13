#pragma once
// The about box: banner, authors, contacts and the version.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vantalo {

struct Forms;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(Forms& forms, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr; // the version line
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    Forms& forms_;
};

} // namespace vantalo
