#pragma once
// The chat log's find dialog: modeless, beside the main window.
#include <QDialog>

class QLineEdit;
class QCheckBox;
class QRadioButton;
class QPushButton;

namespace vantalo {

class TRichEditURL;

class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(TRichEditURL* log);

    QLineEdit* findEdit() const { return edFind_; }
    QCheckBox* wholeWordBox() const { return cbWholeWord_; }
    QCheckBox* matchCaseBox() const { return cbMatchCase_; }
    QRadioButton* upButton() const { return rbUp_; }
    QRadioButton* downButton() const { return rbDown_; }
    QPushButton* findNextButton() const { return btnFindNext_; }

    // "Find Next": searches the log with the dialog's options.
    bool FindNext();

private:
    TRichEditURL* log_;
    QLineEdit* edFind_;
    QCheckBox* cbWholeWord_;
    QCheckBox* cbMatchCase_;
    QRadioButton* rbUp_;
    QRadioButton* rbDown_;
    QPushButton* btnFindNext_;
};

} // namespace vantalo
