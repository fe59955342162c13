#pragma once
// Driving the whole program as a user would, for the end-to-end tests.
#include "app/chat/user_list_model.h"
#include "app/lobby/loginform.h"
#include "core/chat/timestamp.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace vantalo::test {

// The clock of the chat's timestamps in these tests: "[21:07:45] ".
inline DateTimeParts EveningClock() {
    DateTimeParts t;
    t.hour = 21;
    t.minute = 7;
    t.second = 45;
    return t;
}

// Fills in the log-on dialog (user Tester, flag 51, rank 3), presses OK and
// waits for the lobby's answer to be handled.
inline void LogOnAsTester(TfrmLogin& login, const QString& lobby, const QString& channel) {
    login.cbServer->setEditText(lobby);
    login.eduser->setText(QStringLiteral("Tester"));
    login.cbchan->setEditText(channel);
    login.Button3Click();
    login.cbflag->setCurrentIndex(51);
    login.cbrank->setCurrentIndex(3);
    QTest::mouseClick(login.Button1, Qt::LeftButton);
    WaitUntil([&] { return !login.Busy(); }, 30000);
}

// "name flag rank" per row of the users window.
inline QStringList UserRows(const UserListModel& m) {
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows << QStringLiteral("%1 %2 %3")
                    .arg(m.index(r, UserListModel::NameColumn).data().toString())
                    .arg(m.index(r, UserListModel::FlagColumn).data(Qt::UserRole).toInt())
                    .arg(m.index(r, UserListModel::RankColumn).data(Qt::UserRole).toInt());
    return rows;
}

} // namespace vantalo::test
