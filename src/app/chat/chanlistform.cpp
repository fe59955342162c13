/*
 * Shows the server's channels in a three-column list and joins the one chosen. AddRow fills the
 * list one reply at a time and Clear empties it. The Join button and a double click both end in
 * Button1Click, which may leave the current channel first, then joins, records the new channel in
 * the login form and closes the dialog. That form holds the current channel, so it has to be read
 * before it is overwritten.
 */
#include "app/chat/chanlistform.h"

#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "app/program/forms.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

namespace vantalo {

TfrmChanList::TfrmChanList(Forms& forms, QWidget* parent) : QDialog(parent), forms_(forms) {
    setObjectName(QStringLiteral("frmChanList"));
    setWindowTitle(QStringLiteral("Vantalo - Channel List"));
    setFont(TahomaFont(8));
    setFixedSize(425, 240);

    lvChans = new QTreeWidget(this);
    lvChans->setObjectName(QStringLiteral("lvChans"));
    lvChans->setAccessibleName(QStringLiteral("Channels"));
    lvChans->setGeometry(8, 8, 409, 192);
    lvChans->setRootIsDecorated(false);
    lvChans->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvChans->setSelectionMode(QAbstractItemView::SingleSelection);
    lvChans->setHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Users"),
                              QStringLiteral("Topic")});
    const int widths[] = {130, 40, 230};
    // The widths add up to 400 of the list's 409 pixels. The sections are fixed and the last one
    // is not stretched, so they stay that way.
    for (int i = 0; i < 3; ++i) lvChans->setColumnWidth(i, widths[i]);
    lvChans->header()->setStretchLastSection(false);
    lvChans->header()->setSectionResizeMode(QHeaderView::Fixed);

    Button1 = new QPushButton(QStringLiteral("Join"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setGeometry(262, 208, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // A dialog's auto-default button takes over the Enter key when it has focus. With that off
    // here, Enter keeps meaning Join.
    Button2->setAutoDefault(false);
    Button2->setGeometry(342, 208, 75, 25);

    connect(Button1, &QPushButton::clicked, this, &TfrmChanList::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmChanList::Button2Click);
    // A double click first makes the row current and selected, so the handler finds it as it would
    // for the button.
    connect(lvChans, &QTreeWidget::itemDoubleClicked, this, [this] { Button1Click(); });
}

void TfrmChanList::Clear() { lvChans->clear(); }

void TfrmChanList::AddRow(const std::string& channel, const std::string& users,
                          const std::string& topic) {
    // Giving the tree as parent appends the row and hands over ownership, so clear() deletes it.
    auto* row = new QTreeWidgetItem(lvChans);
    row->setText(0, fromWire(channel));
    // The name as the server sent it: shown text need not encode back to it.
    row->setData(0, Qt::UserRole, QByteArray::fromStdString(channel));
    row->setText(1, fromWire(users));
    row->setText(2, fromWire(topic));
}

void TfrmChanList::Button1Click() {
    QTreeWidgetItem* row = lvChans->currentItem();
    // A row can be current without being selected, for example after a Ctrl click took the
    // selection away. Then nothing is joined and the dialog stays open.
    if (!row || !row->isSelected()) {
        QApplication::beep();
        return;
    }
    const std::string channel = row->data(0, Qt::UserRole).toByteArray().toStdString();
    TfrmMain& main = *forms_.frmMain;
    // Channel() still names the old channel here; after SetChannel below it would be the new one.
    if (PartBeforeJoin) main.irc.Part(forms_.frmLogin->Channel());
    // The server should see the part before the join.
    QThread::msleep(100);
    main.irc.Join(channel);
    main.setWindowTitle(QStringLiteral("Vantalo - ") + fromWire(channel));
    // This makes it the current channel.
    forms_.frmLogin->SetChannel(channel);
    close();
}

void TfrmChanList::Button2Click() { close(); }

} // namespace vantalo
