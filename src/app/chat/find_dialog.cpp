/*
 * A modeless search box for one chat log. The button's state follows the text field, and each
 * press gathers the field, the direction and the two options afresh and hands them to the log's
 * FDFind, which does the searching.
 */
#include "app/chat/find_dialog.h"

#include "app/chat/rich_edit_url.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantalo {

// The log's window becomes the parent, so the dialog stays above it and is destroyed with it;
// without a log there is no parent and FindNext returns false.
FindDialog::FindDialog(TRichEditURL* log) : QDialog(log ? log->window() : nullptr), log_(log) {
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    edFind_ = new QLineEdit(this);
    label->setBuddy(edFind_);
    cbWholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    cbMatchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    rbUp_ = new QRadioButton(QStringLiteral("&Up"), direction);
    rbDown_ = new QRadioButton(QStringLiteral("&Down"), direction);
    // Both buttons share the group box as parent, which makes them exclude each other; one is
    // checked here so that a direction is always chosen.
    rbDown_->setChecked(true);
    auto* dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(rbUp_);
    dirLayout->addWidget(rbDown_);

    btnFindNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
    btnFindNext_->setDefault(true);
    // The field starts empty, and textChanged fires only on a later change, so the first state is
    // set by hand.
    btnFindNext_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edFind_, 0, 1, 1, 2);
    grid->addWidget(btnFindNext_, 0, 3);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(cbWholeWord_);
    boxes->addWidget(cbMatchCase_);
    grid->addLayout(boxes, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    grid->addWidget(cancel, 1, 3, Qt::AlignTop);

    connect(edFind_, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnFindNext_->setEnabled(!t.isEmpty()); });
    connect(btnFindNext_, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

bool FindDialog::FindNext() {
    if (!log_ || edFind_->text().isEmpty()) return false;
    unsigned options = 0;
    if (cbWholeWord_->isChecked()) options |= foWholeWord;
    if (cbMatchCase_->isChecked()) options |= foMatchCase;
    // Direction travels apart from the option bits: Down with both boxes ticked passes true and
    // foWholeWord | foMatchCase.
    return log_->FDFind(edFind_->text(), rbDown_->isChecked(), options);
}

} // namespace vantalo
