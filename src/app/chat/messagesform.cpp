#include "app/chat/messagesform.h"

#include "app/platform/screen_fit.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantalo {

TfrmMessages::TfrmMessages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMessages"));
    setWindowTitle(QStringLiteral("Vantalo - Away log"));
    setFixedSize(425, 215);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Away log"));
    Memo1->setReadOnly(true);
    // Each logged line stays on one row; long ones are reached with the horizontal scroll bar.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = Memo1->palette();
    // The button colour behind the text marks the box as not editable.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    Memo1->setPalette(p);
    layout->addWidget(Memo1, 1);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
}

// The text is taken literally, so mark-up characters in a message show as typed.
void TfrmMessages::AddLine(const QString& line) { Memo1->appendPlainText(line); }

void TfrmMessages::Clear() { Memo1->clear(); }

QStringList TfrmMessages::Lines() const {
    const QString text = Memo1->toPlainText();
    // Splitting an empty text would give one empty entry, so an empty log is answered with an
    // empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfrmMessages::ShowLog() {
    const bool opening = !isVisible();
    if (opening) {
        CenterAndFitWindow(this);
    }
    show();
    raise();
    // It opens at the oldest line, at the start where who and when stand;
    // the cursor is at the end of the newest line otherwise, and showing
    // scrolls to it. Open already, it stays where the reader is.
    if (opening) {
        Memo1->moveCursor(QTextCursor::Start);
        Memo1->horizontalScrollBar()->setValue(0);
        Memo1->verticalScrollBar()->setValue(0);
    }
}

} // namespace vantalo
