// What assistive technology hears of every window the program shows: each
// control a user can reach or read has a name, asked of Qt's accessibility
// layer as a screen reader asks it.
#include "app/chat/chanlistform.h"
#include "app/chat/find_dialog.h"
#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/chat/nickdock.h"
#include "app/chat/rich_edit_url.h"
#include "app/chat/status_hints.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/lobby/loginform.h"
#include "app/program/program.h"
#include "app/settings/aboutform.h"
#include "app/settings/preferform.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace vantalo {
namespace {

QAccessibleInterface* Accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString Describe(QObject* o) {
    return QStringLiteral("%1 (%2)").arg(o->objectName(),
                                         QString::fromLatin1(o->metaObject()->className()));
}

// Whether a screen reader user meets the widget: it takes the focus, or it
// shows a picture or text, or it is a list, a menu bar or a tool window.
// Plain containers are left out, and so are a list's header (read as the
// list's column headers) and a combo box's own line edit (read as the box).
bool NeedsName(QWidget* w) {
    if (w->isWindow() && !qobject_cast<QDockWidget*>(w)) return false;
    if (qobject_cast<QHeaderView*>(w) || qobject_cast<QComboBox*>(w->parentWidget())) return false;
    if (auto* label = qobject_cast<QLabel*>(w))
        return !label->pixmap().isNull() || !label->text().isEmpty();
    if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QMenuBar*>(w) ||
        qobject_cast<QDockWidget*>(w))
        return true;
    return w->focusPolicy() != Qt::NoFocus;
}

// A name, or (how Qt names a combo box on this desktop, whose name is its
// value) a label that the widget is labelled by.
bool Named(QWidget* w) {
    QAccessibleInterface* iface = Accessible(w);
    if (!iface) return false;
    if (!iface->text(QAccessible::Name).trimmed().isEmpty()) return true;
    if (!qobject_cast<QComboBox*>(w) || w->accessibleName().isEmpty()) return false;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (!label->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

// Offenders among the visible widgets of a window, with every page of its
// tab widgets shown in turn, and every item of its menus (hidden ones too:
// the context menus).
void CollectUnnamed(QWidget* window, std::set<QString>& out) {
    auto walk = [&] {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisibleTo(window) && NeedsName(w) && !Named(w)) out.insert(Describe(w));
    };
    walk();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            walk();
        }
        tabs->setCurrentIndex(was);
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QAccessibleInterface* iface = Accessible(menu);
        for (int i = 0; iface && i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            if (item->role() == QAccessible::Separator) continue;
            if (item->text(QAccessible::Name).trimmed().isEmpty())
                out.insert(QStringLiteral("item %1 of %2").arg(i).arg(Describe(menu)));
        }
    }
}

class AccessibleNames : public ::testing::Test {
protected:
    AccessibleNames() {
        qputenv("VANTALO_CONFIG_DIR", dir.path().toLocal8Bit());
        qputenv("VANTALO_WININI", dir.filePath("win.ini").toLocal8Bit());
        program = std::make_unique<TProgram>(prompts);
        program->forms().OpenUrl = [](const std::string&) {};
    }
    ~AccessibleNames() override {
        program.reset();
        qunsetenv("VANTALO_CONFIG_DIR");
        qunsetenv("VANTALO_WININI");
    }

    QTemporaryDir dir;
    TestPrompts prompts;
    std::unique_ptr<TProgram> program;
};

TEST_F(AccessibleNames, EveryControlOfEveryWindowHasAName) {
    Forms& f = program->forms();
    TfrmMain& main = program->frmMain();
    const struct {
        const char* window;
        std::function<QWidget*()> show;
    } windows[] = {
        {"log-on dialog",
         [&]() -> QWidget* {
             program->Start();
             f.frmLogin->Button3->click(); // the flag and rank too
             return f.frmLogin;
         }},
        {"main window",
         [&]() -> QWidget* {
             main.show();
             return &main;
         }},
        {"settings dialog", [&]() -> QWidget* { f.frmSettings->show(); return f.frmSettings; }},
        {"host dialog", [&]() -> QWidget* { f.frmHost->show(); return f.frmHost; }},
        {"join dialog", [&]() -> QWidget* { f.frmJoinGame->show(); return f.frmJoinGame; }},
        {"channel list", [&]() -> QWidget* { f.frmChanList->show(); return f.frmChanList; }},
        {"away log", [&]() -> QWidget* { f.frmMessages->show(); return f.frmMessages; }},
        {"about box", [&]() -> QWidget* { f.frmAbout->show(); return f.frmAbout; }},
        {"find dialog", [&]() -> QWidget* { return main.rechat->ShowFindDialog(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        QWidget* window = w.show();
        ASSERT_TRUE(window->isVisible());
        std::set<QString> unnamed;
        CollectUnnamed(window, unnamed);
        QStringList list(unnamed.begin(), unnamed.end());
        EXPECT_TRUE(unnamed.empty()) << "without a name: " << list.join(", ").toStdString();
        if (window != &main && window != f.frmLogin) window->hide();
    }

    // Where the status bar has a hint for a part, the part says it too.
    const struct {
        QWidget* part;
        const char* hint;
    } hinted[] = {
        {main.Memo1, kHintInput},
        {main.rechat, kHintChat},
        {main.frmdkNickList()->lvNicks, kHintUsers},
        {main.frmdkGmList()->lvGames, kHintGames},
    };
    for (const auto& h : hinted)
        EXPECT_EQ(Accessible(h.part)->text(QAccessible::Description), h.hint)
            << Describe(h.part).toStdString();
}

// The rank picker shows insignia only, yet says which rank is chosen; the
// flag picker says its country.
TEST_F(AccessibleNames, TheLogOnPickersSayTheirChoice) {
    program->Start();
    TfrmLogin& login = program->frmLogin();
    login.Button3->click();
    login.cbflag->setCurrentIndex(55);
    login.cbrank->setCurrentIndex(7);
    EXPECT_EQ(Accessible(login.cbflag)->text(QAccessible::Value), "Moldova");
    EXPECT_EQ(Accessible(login.cbrank)->text(QAccessible::Value), "Two stars");
    EXPECT_EQ(login.cbrank->accessibleName(), "Rank");

    // The box paints no text: it looks as a box of pictures alone does.
    QComboBox plain(&login);
    plain.setGeometry(login.cbrank->geometry());
    plain.setIconSize(login.cbrank->iconSize());
    plain.setStyleSheet(login.cbrank->styleSheet());
    plain.addItem(login.cbrank->itemIcon(7), QString());
    plain.show();
    EXPECT_EQ(login.cbrank->grab().toImage(), plain.grab().toImage());
}

} // namespace
} // namespace vantalo
